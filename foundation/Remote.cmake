# Remote configuration and the game's remote settings, lifecycle services, engine helpers,
# geolocation and the stand-ins of the advertising, analytics and meta-game services.
list(APPEND FOUNDATION_SOURCES
  Ads/AdsPlayableController.cpp
  Ads/Service/Config/AdPlacements.cpp
  Analytics/AnalyticsInstaller.cpp
  Analytics/FirebaseService.cpp
  Analytics/GameAnalytics.cpp
  Analytics/UAOptimizationAnalytics.cpp
  AppVersionComparer/AppVersionComparerService.cpp
  AppVersionComparer/Installer/AppVersionComparerInstaller.cpp
  Common/Utils.cpp
  Core/AppEventsBroadcaster.cpp
  Core/Controllers/AppController.cpp
  Core/Controllers/QualityController.cpp
  Core/EmailManager.cpp
  Core/GeoLocation/GeoData.cpp
  Core/GeoLocation/GeolocationChecker.cpp
  Core/GeoLocation/GeolocationSettings.cpp
  Installers/GeolocationInstaller.cpp
  Installers/IntegrationInstaller.cpp
  IsDeviceWeakChecker.cpp
  QuillonCommon/Common/Controller/GameController.cpp
  QuillonCommon/Common/Extensions/DateTimeExtensions.cpp
  QuillonCommon/Common/Extensions/EngineExtensions.cpp
  QuillonCommon/Common/Geolocation/GeolocationManager.cpp
  QuillonCommon/Common/Installers/CommonInstaller.cpp
  QuillonCommon/Common/Installers/VibrationInstaller.cpp
  RemoteConfig/BaseRemoteConfig.cpp
  RemoteConfig/GameAdsRemoteConfig.cpp
  RemoteConfig/GameRemoteConfig.cpp
  RemoteConfig/RateUsRemoteConfig.cpp
  RemoteConfig/RemoteConfigInstaller.cpp
  RemoteConfig/ServiceRemoteConfig.cpp
  SceneObjectExtensions.cpp
  Utility/QuaternionExtensions.cpp
  Vibration/VibrationController.cpp)
list(APPEND FOUNDATION_DEPS platform_assets platform_di platform_json platform_physics platform_prefs platform_reflect platform_sdk
  platform_tasks platform_tween platform_web)

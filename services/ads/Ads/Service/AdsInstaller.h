// SPDX-License-Identifier: MIT
// The installers that compose the ads framework for the game.
//
// AdsInstaller (an installer of the game scene's context, before the scene's own installer):
// starts the framework afresh for this game scene, copies the advertising remote settings into
// the framework's configuration through an AdsRemoteConfigAdapter (bound in the context, so it
// stays subscribed for the scene's life, which is the run's), binds the availability service,
// and installs MoPubAdsInstaller.
//
// MoPubAdsInstaller: writes the ad-unit ids of the ads settings into the ad-unit key storage,
// and binds the mediation build's display service (initialized as soon as it is made) and event
// service.
#pragma once

#include "foundation/RemoteConfig/GameAdsRemoteConfig.h"
#include "platform/Component.h"
#include "platform/Installer.h"
#include "platform/TypeOf.h"
#include "services/ads/Ads/Service/AdsSettings.h"

namespace Ads::Service {

class AdsInstaller : public platform::Installer {
 public:
  /// The advertising remote record; absent, the one bound in the parent contexts.
  RemoteConfig::GameAdsRemoteConfig* adsRemoteConfig = nullptr;

  void InstallBindings() override;
  void InstallAdsConfig();
  static void Describe(platform::ClassBuilder<AdsInstaller>& c);
};

class MoPubAdsInstaller : public platform::Installer {
 public:
  /// The ads settings the ids are read from; the settings file when not given.
  explicit MoPubAdsInstaller(AdsSettings settings) : settings_(std::move(settings)) {}
  MoPubAdsInstaller() : MoPubAdsInstaller(AdsSettings::Load()) {}

  /// The ad-unit ids, one per platform and kind (empty: not set in the settings).
  const std::string& AndroidBannerPhoneUnit() const { return settings_.androidBannerPhoneUnit; }
  const std::string& AndroidInterUnits() const { return settings_.androidInterUnits; }
  const std::string& AndroidRewardedUnits() const { return settings_.androidRewardedUnits; }
  const std::string& IosBannerPhoneUnit() const { return settings_.iosBannerPhoneUnit; }
  const std::string& IosInterUnits() const { return settings_.iosInterUnits; }
  const std::string& IosRewardedUnits() const { return settings_.iosRewardedUnits; }

  void InstallBindings() override;
  /// Writes this build's (the Android) phone-banner, interstitial and rewarded ids into the key
  /// storage; an id that is not set leaves the storage's value.
  void InstallKeys();

 private:
  AdsSettings settings_;
};

/// The other mediation build's installer: binds nothing.
class IronSourceAdsInstaller : public platform::Installer {
 public:
  void InstallBindings() override {}
};

/// A scene component without behaviour; kept so scenes that list it still load.
class MoPubAdsKeyToggle : public platform::Component {
 public:
  static void Describe(platform::ClassBuilder<MoPubAdsKeyToggle>& c) {
    c.Name("Ads.Service.MoPubAdsKeyToggle", "Game");
  }
};

}  // namespace Ads::Service

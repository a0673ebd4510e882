// SPDX-License-Identifier: MIT
#include "services/ads/Ads/Service/AdsInstaller.h"

#include <memory>

#include "platform/DiContainer.h"
#include "services/ads/Ads/Service/AdsRemoteConfigAdapter.h"
#include "services/adsframework/Ads/Service/Accessibility/IAdsAvailableService.h"
#include "services/adsframework/Ads/Service/Display/InternalAdsDisplayService.h"
#include "services/adsframework/Ads/Service/Model/AdsModelInstaller.h"
#include "services/adsframework/Ads/Service/Utils/AdsTimeTracker.h"
#include "services/adsframework/Ads/Service/Web/NetworkConnectionTracker.h"
#include "services/analytics/Analytics/IAnalytics.h"
#include "services/consent/GDPR/GdprAdsDataSharingConsent.h"
#include "services/mediation/Ads/Service/MoPubAdapter/MoPubAdapterFactory.h"
#include "services/mediation/Ads/Service/MoPubAdapter/MoPubAdsAnalyticsService.h"
#include "services/mediation/Ads/Service/MoPubAdapter/MoPubAdsDisplayService.h"
#include "services/mediation/Ads/Service/MoPubAdapter/MoPubAdsKeyStorage.h"

namespace Ads::Service {
namespace {

// The framework keeps process-wide state (the display logic's adapter and sink, the
// connectivity loop, the mediation adapter, the show stamps). A game scene starts it afresh, as
// a fresh process would: in one process the game may be started more than once (each start with
// an engine of its own), and nothing of an earlier start may answer into this one.
void StartFrameworkAfresh() {
  Display::InternalAdsDisplayService::Reset();
  Web::NetworkConnectionTracker::Reset();
  MoPubAdapter::MoPubAdapterFactory::Reset();
  Utils::AdsTimeTracker::Reset();
}

}  // namespace

void AdsInstaller::InstallBindings() {
  StartFrameworkAfresh();
  // The project's analytics installs the framework's event sink when it is made; it must be in
  // place before the display logic takes the sink on its first use.
  Container().TryResolve<::Analytics::IAnalyticsService>();
  InstallAdsConfig();
  Container().Bind<Accessibility::IAdsAvailableService>().To<Accessibility::AdsAvailableService>().AsSingle();
  Container().Bind<AdsSettings>().FromInstance(std::make_unique<AdsSettings>(AdsSettings::Load()));
  // The data-sharing choice comes from the consent module once the player has answered.
  Container().Bind<IAdsDataSharingConsent>().To<GDPR::GdprAdsDataSharingConsent>().AsSingle();
  Container().Install<MoPubAdsInstaller>(Container().Resolve<AdsSettings>());
}

void AdsInstaller::InstallAdsConfig() {
  auto* remote =
      adsRemoteConfig != nullptr ? adsRemoteConfig : Container().TryResolve<RemoteConfig::GameAdsRemoteConfig>();
  auto adapter = std::make_unique<AdsRemoteConfigAdapter>(remote);
  Model::AdsModelInstaller::InstallConfig(adapter->Init());
  Container().Bind<AdsRemoteConfigAdapter>().FromInstance(std::move(adapter));
}

void AdsInstaller::Describe(platform::ClassBuilder<AdsInstaller>& c) { c.Name("Ads.Service.AdsInstaller", "Game"); }

void MoPubAdsInstaller::InstallKeys() {
  using MoPubAdapter::MoPubAdsKeyStorage;
  if (!AndroidBannerPhoneUnit().empty()) MoPubAdsKeyStorage::SetBannerPhoneUnits(AndroidBannerPhoneUnit());
  if (!AndroidInterUnits().empty()) MoPubAdsKeyStorage::SetInterUnits(AndroidInterUnits());
  if (!AndroidRewardedUnits().empty()) MoPubAdsKeyStorage::SetRewardedUnits(AndroidRewardedUnits());
}

void MoPubAdsInstaller::InstallBindings() {
  InstallKeys();
  Container()
      .Bind<Display::IAdsDisplayService>()
      .To<MoPubAdapter::MoPubAdsDisplayService>()
      .FromMethod([](platform::DiContainer&) {
        auto service = std::make_unique<MoPubAdapter::MoPubAdsDisplayService>();
        service->Initialize();
        return service;
      })
      .AsSingle();
  Container().Bind<Analytics::IAdsAnalyticsService>().To<MoPubAdapter::MoPubAdsAnalyticsService>().AsSingle();
}

}  // namespace Ads::Service

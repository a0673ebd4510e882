// SPDX-License-Identifier: MIT
#include "ui/Ads/Service/AdsDebugInstaller.h"

#include <memory>

#include "foundation/RemoteConfig/GameAdsRemoteConfig.h"
#include "platform/DiContainer.h"
#include "services/adsframework/Ads/Service/Accessibility/IAdsAvailableService.h"
#include "services/adsframework/Ads/Service/Config/AdsConfig.h"
#include "services/adsframework/Ads/Service/Display/IAdsDisplayService.h"
#include "services/adsframework/Ads/Service/Model/AdsModelInstaller.h"
#include "services/mediation/Ads/Service/MoPubAdapter/MoPubAdsDisplayService.h"

namespace Ads::Service {

// Binds the two services that AdsDebugController is constructed with, and first copies the remote
// advertising settings into the framework's configuration when the container can resolve them.
// Without those settings no configuration is installed here, but both services are bound all the
// same.
void AdsDebugInstaller::InstallBindings() {
  platform::DiContainer& container = Container();
  if (const auto* remote = container.TryResolve<RemoteConfig::GameAdsRemoteConfig>()) {
    // Starts from the empty configuration, so a setting not assigned below keeps the value
    // CreateEmpty gave it.
    auto config = Config::AdsConfig::CreateEmpty();
    config->isRewardedEnable = remote->rewardedEnabled;
    config->isInterEnabled = remote->interEnabled;
    config->isBannerEnabled = remote->bannerEnabled;
    config->interTimeoutAfterInter = remote->interTimeoutAfterInter;
    config->interTimeoutAfterReward = remote->interTimeoutAfterReward;
    config->interTimeoutAfterOpenApp = remote->interTimeoutAfterOpenApp;
    config->RewardedPlacements = remote->RewardedPlacements;
    config->InterPlacements = remote->InterPlacements;
    config->BannerPlacements = remote->BannerPlacements;
    // The configuration is handed over by the move, so config must not be used after this call.
    Model::AdsModelInstaller::InstallConfig(std::move(config));
  }
  container.Bind<Accessibility::IAdsAvailableService>().To<Accessibility::AdsAvailableService>().AsSingle();
  container.Bind<Display::IAdsDisplayService>().To<MoPubAdapter::MoPubAdsDisplayService>().AsSingle();
}

}  // namespace Ads::Service

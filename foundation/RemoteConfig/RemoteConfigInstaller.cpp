// SPDX-License-Identifier: MIT
#include "RemoteConfig/RemoteConfigInstaller.h"

#include "RemoteConfig/GameAdsRemoteConfig.h"
#include "RemoteConfig/GameRemoteConfig.h"
#include "RemoteConfig/RateUsRemoteConfig.h"
#include "RemoteConfig/ServiceRemoteConfig.h"

namespace RemoteConfig {

void RemoteConfigInstaller::InstallBindings() {
  BindRemoteConfig<GameAdsRemoteConfig>(Container(), GameAdsRemoteConfig::ResourcePath);
  Container().Bind<IRemoteConfigProvider>().To<ServiceRemoteConfig>().AsSingle();
  BindRemoteConfig<RateUsRemoteConfig>(Container(), RateUsRemoteConfig::ResourcePath);
  BindRemoteConfig<GameRemoteConfig>(Container(), GameRemoteConfig::ResourcePath);
}

}  // namespace RemoteConfig

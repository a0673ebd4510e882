// SPDX-License-Identifier: MIT
#include "foundation/RemoteConfig/RemoteConfigInstaller.h"

#include "foundation/RemoteConfig/GameAdsRemoteConfig.h"
#include "foundation/RemoteConfig/GameRemoteConfig.h"
#include "foundation/RemoteConfig/RateUsRemoteConfig.h"
#include "foundation/RemoteConfig/ServiceRemoteConfig.h"

namespace RemoteConfig {

// Binds three settings assets and the one provider they share, so that asking the container for an
// asset also starts its remote update.
void RemoteConfigInstaller::InstallBindings() {
  BindRemoteConfig<GameAdsRemoteConfig>(Container(), GameAdsRemoteConfig::ResourcePath);
  // This may follow the first asset's binding because the asset's factory runs on first use.
  Container().Bind<IRemoteConfigProvider>().To<ServiceRemoteConfig>().AsSingle();
  BindRemoteConfig<RateUsRemoteConfig>(Container(), RateUsRemoteConfig::ResourcePath);
  BindRemoteConfig<GameRemoteConfig>(Container(), GameRemoteConfig::ResourcePath);
}

}  // namespace RemoteConfig

// SPDX-License-Identifier: MIT
// Binds the remote-configuration assets and their provider, each a single of the context:
// GameAdsRemoteConfig from "Common/GameAdsRemoteSO", IRemoteConfigProvider to
// ServiceRemoteConfig, RateUsRemoteConfig from "Common/RateUsSO", GameRemoteConfig from
// "Common/GameRemoteSO". An asset is made on first use as a copy of the settings asset of that
// resource path, then injected, which starts its fetch. The provider needs FirebaseService
// (IntegrationInstaller) in the context.
#pragma once

#include <memory>
#include <string>

#include "foundation/RemoteConfig/BaseRemoteConfig.h"
#include "platform/Assets.h"
#include "platform/DiContainer.h"
#include "platform/Installer.h"
#include "platform/TypedJson.h"

namespace RemoteConfig {

class RemoteConfigInstaller : public platform::Installer {
 public:
  void InstallBindings() override;

  /// Binds T as a single made on first use from a copy of the settings asset at the resource
  /// path, injected by the container (so its fetch starts with the bound provider).
  template <class T>
  static void BindRemoteConfig(platform::DiContainer& container, std::string resourcePath) {
    container.Bind<T>()
        .FromMethod([path = std::move(resourcePath)](platform::DiContainer& c) {
          const std::shared_ptr<T> authored = platform::Resources::Load<T>(path);
          auto copy = std::make_unique<T>();
          platform::TypedJson::FillJson(platform::TypedJson::ToJson(*authored), *copy);
          c.Inject(*copy);
          return copy;
        })
        .AsSingle();
  }
};

}  // namespace RemoteConfig

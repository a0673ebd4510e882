// SPDX-License-Identifier: MIT
// Binds the app-version comparison as a single of its context. It needs GameAdsRemoteConfig
// (RemoteConfigInstaller) in the same context or a parent.
#pragma once

#include "platform/MonoInstaller.h"
#include "platform/TypeOf.h"

namespace AppVersionComparer::Installer {

class AppVersionComparerInstaller : public platform::MonoInstaller {
 public:
  void InstallBindings() override;
  static void Describe(platform::ClassBuilder<AppVersionComparerInstaller>& c) {
    c.Name("AppVersionComparer.Installer.AppVersionComparerInstaller", "Game");
  }
};

}  // namespace AppVersionComparer::Installer

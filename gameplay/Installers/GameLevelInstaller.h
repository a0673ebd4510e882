// SPDX-License-Identifier: MIT
// The installer of every level scene's context: the interstitial entry, and when the level
// scene was opened by itself (without the splash and game scenes) the services the game scene
// would otherwise give it.
#pragma once

#include "platform/Installer.h"
#include "platform/TypeOf.h"

namespace Installers {

class GameLevelInstaller : public platform::Installer {
 public:
  /// Started from the splash scene: IInterstialProvider is the game scene's
  /// AdsPlayableController. Otherwise: a DummyInterstitialProvider and a level-own
  /// InGameShopModel.
  void InstallBindings() override;
  static void Describe(platform::ClassBuilder<GameLevelInstaller>& c);
};

}  // namespace Installers

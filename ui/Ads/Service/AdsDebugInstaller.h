// SPDX-License-Identifier: MIT
// The installer of the advertisement check scene: the framework's availability rules and the
// mediation display service (whose creation installs the mediation adapter), and, when the
// project has the remote advertising settings, the framework's configuration taken from them
// (kinds enabled, interstitial time-outs and the remote placement lists).
#pragma once

#include "platform/Installer.h"
#include "platform/TypeOf.h"

namespace Ads::Service {

class AdsDebugInstaller : public platform::Installer {
 public:
  void InstallBindings() override;

  static void Describe(platform::ClassBuilder<AdsDebugInstaller>& c) {
    c.Name("Ads.Service.AdsDebugInstaller", "Game");
  }
};

}  // namespace Ads::Service

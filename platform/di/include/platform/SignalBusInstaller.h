// SPDX-License-Identifier: MIT
// Binds the signal bus in the context that runs it, as a single. Installers then declare their
// signals on it: Container().Resolve<SignalBus>().DeclareSignal<...>().
#pragma once

#include "platform/DiContainer.h"
#include "platform/Installer.h"
#include "platform/SignalBus.h"

namespace platform {

class SignalBusInstaller final : public Installer {
 public:
  void InstallBindings() override { Container().Bind<SignalBus>().AsSingle(); }
  /// Runs the installer inside the one installing `container`; returns the bus.
  static SignalBus& Install(DiContainer& container) {
    container.Install<SignalBusInstaller>();
    return container.Resolve<SignalBus>();
  }
};

}  // namespace platform

// SPDX-License-Identifier: MIT
// Installs the signal bus into its context and declares the game's signals on it. It belongs in
// the project context, so that senders and handlers in different scenes share one bus.
#pragma once

#include "platform/Installer.h"

namespace Installers {

class SignalInstaller : public platform::Installer {
 public:
  void InstallBindings() override;
};

}  // namespace Installers

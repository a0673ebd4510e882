// SPDX-License-Identifier: MIT
// Binds the common framework's GameController: a single on a new object, made only when asked
// for (nothing in the game asks).
#pragma once

#include "platform/MonoInstaller.h"

namespace QuillonCommon::Common::Installers {

class CommonInstaller : public platform::MonoInstaller {
 public:
  void InstallBindings() override;
};

}  // namespace QuillonCommon::Common::Installers

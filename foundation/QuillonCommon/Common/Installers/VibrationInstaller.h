// SPDX-License-Identifier: MIT
// Binds the common framework's VibrationController as a single made at once.
#pragma once

#include "platform/MonoInstaller.h"

namespace QuillonCommon::Common::Installers {

class VibrationInstaller : public platform::MonoInstaller {
 public:
  void InstallBindings() override;
};

}  // namespace QuillonCommon::Common::Installers

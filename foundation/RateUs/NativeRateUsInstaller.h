// SPDX-License-Identifier: MIT
// Binds the review prompt as a single under the prompt's interfaces, made when first asked for
// (it needs the profile, which a container without the game's saves does not have).
#pragma once

#include "foundation/RateUs/AndroidNativeRateUsService.h"
#include "platform/DiContainer.h"
#include "platform/Installer.h"

namespace RateUs {

class NativeRateUsInstaller : public platform::Installer {
 public:
  void InstallBindings() override {
    Container().Bind<AndroidNativeRateUsService>().AlsoAs<IRateUsService, RateUsService>().AsSingle();
  }
};

}  // namespace RateUs

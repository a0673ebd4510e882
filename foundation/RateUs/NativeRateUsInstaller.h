// SPDX-License-Identifier: MIT
// Binds the review prompt as a single under its interfaces (the prompt and the container's
// initialise hook).
#pragma once

#include "foundation/RateUs/AndroidNativeRateUsService.h"
#include "platform/DiContainer.h"
#include "platform/Installer.h"

namespace RateUs {

class NativeRateUsInstaller : public platform::Installer {
 public:
  void InstallBindings() override {
    Container()
        .BindInterfacesAndSelfTo<AndroidNativeRateUsService>()
        .AlsoAs<IRateUsService, RateUsService>()
        .AsSingle();
  }
};

}  // namespace RateUs

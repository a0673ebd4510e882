// SPDX-License-Identifier: MIT
// Binds the review prompt under its interfaces as a single.
#pragma once

#include "foundation/RateUs/AndroidNativeRateUsService.h"
#include "platform/DiContainer.h"
#include "platform/Installer.h"

namespace RateUs {

class NativeRateUsInstaller : public platform::Installer {
 public:
  void InstallBindings() override { Container().Bind<IRateUsService>().To<AndroidNativeRateUsService>().AsSingle(); }
};

}  // namespace RateUs

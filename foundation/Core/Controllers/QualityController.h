// SPDX-License-Identifier: MIT
// Picks the target frame rate from the device: 30 on a weak device, 60 otherwise.
#pragma once

#include "platform/IInitializable.h"

namespace Core::Controllers {

class QualityController : public platform::IInitializable {
 public:
  static constexpr int WeakDeviceFrameRate = 30;
  static constexpr int FrameRate = 60;

  /// Runs UpdateTargetFrameRate.
  void Initialize() override { UpdateTargetFrameRate(); }
  void UpdateTargetFrameRate();
};

}  // namespace Core::Controllers

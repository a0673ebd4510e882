// SPDX-License-Identifier: MIT
// The store's in-app review prompt, as the main screen asks for it.
#pragma once

#include "platform/Task.h"

namespace RateUs {

class IRateUsService {
 public:
  virtual ~IRateUsService() = default;
  /// Runs the review flow when the level rule allows it; true when the flow ran and ended
  /// without error.
  virtual platform::Task<bool> TryShowNativeDialog() = 0;
  /// Runs the review flow without the level rule; true when it ended without error.
  virtual platform::Task<bool> ForceRequestShow() = 0;
};

}  // namespace RateUs

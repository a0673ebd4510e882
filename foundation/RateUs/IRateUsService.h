// SPDX-License-Identifier: MIT
// The store's in-app review prompt, as the main screen asks for it.
#pragma once

#include "platform/Task.h"

namespace RateUs {

class IRateUsService {
 public:
  virtual ~IRateUsService() = default;
  /// True when the review flow ran and ended without error.
  virtual platform::Task<bool> TryShowNativeDialog() = 0;
};

}  // namespace RateUs

// SPDX-License-Identifier: MIT
// Colour helpers.
#pragma once

#include "platform/Color.h"

namespace Utility {

class ColorExtensions {
 public:
  /// The colour with its alpha replaced.
  static platform::Color SetAlpha(const platform::Color& color, float a) { return color.WithAlpha(a); }
};

}  // namespace Utility

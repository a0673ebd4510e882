// SPDX-License-Identifier: MIT
#include "platform/HapticPattern.h"

namespace platform {

// Maps each haptic pattern to a fixed name, as used in the haptics call log; the strings are
// literals, so callers need not free or copy them.
const char* ToString(HapticPattern pattern) noexcept {
  switch (pattern) {
    case HapticPattern::Selection:
      return "Selection";
    case HapticPattern::Success:
      return "Success";
    case HapticPattern::Warning:
      return "Warning";
    case HapticPattern::Failure:
      return "Failure";
    case HapticPattern::LightImpact:
      return "LightImpact";
    case HapticPattern::MediumImpact:
      return "MediumImpact";
    case HapticPattern::HeavyImpact:
      return "HeavyImpact";
    case HapticPattern::None:
      return "None";
  }
  // Reached only for a value outside the listed patterns, such as one cast from an integer.
  return "Unknown";
}

}  // namespace platform

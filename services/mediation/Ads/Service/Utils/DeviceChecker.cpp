// SPDX-License-Identifier: MIT
#include "services/mediation/Ads/Service/Utils/DeviceChecker.h"

#include <cmath>

#include "platform/Screen.h"

namespace Ads::Service::Utils {

// Decides between tablet and phone by the screen's diagonal in inches. The version without
// parameters only feeds in the current screen, so the rule itself can be tried with any numbers.
bool DeviceChecker::IsTablet() {
  return IsTablet(platform::Screen::Width(), platform::Screen::Height(), platform::Screen::Dpi());
}

bool DeviceChecker::IsTablet(int widthPixels, int heightPixels, float dotsPerInch) {
  // A negative or non-finite density is as unknown as 0.
  if (!(dotsPerInch > 0.f) || !std::isfinite(dotsPerInch)) return false;
  // Widened before squaring, so large sides cannot overflow int. For example, 1536 by 2048 pixels
  // give a diagonal of 2560, and at 264 dots per inch about 9.7 inches: a tablet.
  const double w = widthPixels;
  const double h = heightPixels;
  const double diagonal = std::sqrt(w * w + h * h) / static_cast<double>(dotsPerInch);
  return diagonal > 6.0;
}

}  // namespace Ads::Service::Utils

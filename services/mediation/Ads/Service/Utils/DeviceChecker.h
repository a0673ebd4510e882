// SPDX-License-Identifier: MIT
// The tablet test: a screen diagonal above 6 inches.
#pragma once

namespace Ads::Service::Utils {

class DeviceChecker {
 public:
  /// From the screen's pixels and dots per inch; an unknown density (0) answers false (phone);
  /// exactly 6.0 inches is a phone.
  static bool IsTablet();
  static bool IsTablet(int widthPixels, int heightPixels, float dotsPerInch);
};

}  // namespace Ads::Service::Utils

// SPDX-License-Identifier: MIT
// The network bits of an analytics mask; -1 (every bit) means every network.
#pragma once

namespace Analytics::Mask {

enum class AnalyticNetworks : int {
  Amplitude = 1,
  AppMetrica = 2,
  AppsFlyer = 4,
  Facebook = 8,
  Firebase = 16,
};

constexpr AnalyticNetworks operator|(AnalyticNetworks a, AnalyticNetworks b) {
  return static_cast<AnalyticNetworks>(static_cast<int>(a) | static_cast<int>(b));
}

class AnalyticMask {
 public:
  static constexpr bool ContainsAnalytics(int mask, AnalyticNetworks network) {
    return (mask & static_cast<int>(network)) == static_cast<int>(network);
  }
  static constexpr int IncludeAnalytics(AnalyticNetworks networks) { return static_cast<int>(networks); }
  /// Every other network.
  static constexpr int ExcludeAnalytics(AnalyticNetworks networks) { return ~static_cast<int>(networks); }
};

}  // namespace Analytics::Mask

// SPDX-License-Identifier: MIT
// What the host has allowed: running the ad SDK, and the last data-sharing choice.
#pragma once

namespace Ads::Service::Utils {

class AdsPermissionTracker {
 public:
  /// Set by RunSDK; only then does a regained connection restart the SDK.
  static bool IsServiceRunnable();
  /// The last choice passed to ShareData (kept for the host).
  static bool IsConsentReceive();
  static void SetServiceRunnableStatus(bool status);
  static void SetServiceConsentStatus(bool status);
};

}  // namespace Ads::Service::Utils

// SPDX-License-Identifier: MIT
// The ads framework's small host interfaces: the marker of its bindable services, the
// data-sharing choice and the permission to start the ad SDK.
#pragma once

namespace Ads::Service {

/// Marks the framework's services that a host binds in its container. No operations.
class IAdsService {
 public:
  virtual ~IAdsService() = default;
};

/// Takes the user's data-sharing choice for advertising.
class IDataSharable {
 public:
  virtual ~IDataSharable() = default;
  /// `status` is true when the user allows sharing data for advertising.
  virtual void ShareData(bool status) = 0;
};

/// Takes the host's permission to start the ad SDK.
class IRunnable {
 public:
  virtual ~IRunnable() = default;
  virtual void RunSDK() = 0;
};

}  // namespace Ads::Service

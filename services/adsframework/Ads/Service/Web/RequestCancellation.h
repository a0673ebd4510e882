// SPDX-License-Identifier: MIT
// The process-wide cancellation root of the framework's web work.
#pragma once

#include "platform/CancellationToken.h"

namespace Ads::Service::Web {

class RequestCancellation {
 public:
  /// The root's token (the root is made on first use).
  static platform::CancellationToken Token();
  /// Cancels the root and makes a new one for later users: stops the connectivity loop (a host
  /// that shuts the framework down, tests).
  static void CancelAndRenew();
};

}  // namespace Ads::Service::Web

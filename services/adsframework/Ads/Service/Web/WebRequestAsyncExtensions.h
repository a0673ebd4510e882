// SPDX-License-Identifier: MIT
// A web request's operation as an awaitable result.
#pragma once

#include "platform/CancellationToken.h"
#include "platform/Task.h"
#include "platform/WebRequest.h"

namespace Ads::Service::Web {

class WebRequestAsyncExtensions {
 public:
  /// Sends `request` and ends with whether the server answered: true for any HTTP status, false
  /// when no answer came (refused, unreachable, unresolved, broken, timed out or aborted). When
  /// `token` is cancelled first, the request is aborted and the task ends Canceled. The caller
  /// keeps the request alive until the task ends; a request destroyed before then stops its
  /// transfer, and the task never ends (whatever awaits it is freed).
  static platform::Task<bool> AwaitRequest(platform::WebRequest& request, platform::CancellationToken token);
};

}  // namespace Ads::Service::Web

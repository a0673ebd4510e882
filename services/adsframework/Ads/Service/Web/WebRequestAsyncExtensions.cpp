// SPDX-License-Identifier: MIT
#include "services/adsframework/Ads/Service/Web/WebRequestAsyncExtensions.h"

#include "platform/CancellationRegistration.h"
#include "platform/OperationCanceledException.h"

namespace Ads::Service::Web {

platform::Task<bool> WebRequestAsyncExtensions::AwaitRequest(platform::WebRequest& request,
                                                             platform::CancellationToken token) {
  token.ThrowIfCancellationRequested();
  const auto registration = token.Register([&request] { request.Abort(); });
  const auto result = co_await request.SendAsync();
  if (result == platform::WebRequestResult::Aborted && token.IsCancellationRequested())
    throw platform::OperationCanceledException(token);
  // Any HTTP answer, whatever its status, shows the network is there; no answer shows it is not.
  co_return result == platform::WebRequestResult::Success || result == platform::WebRequestResult::ProtocolError;
}

}  // namespace Ads::Service::Web

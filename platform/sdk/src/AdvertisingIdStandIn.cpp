// SPDX-License-Identifier: MIT
#include "AdvertisingIdStandIn.h"

#include "ScriptedAnswer.h"

namespace platform::detail {

// Logs the request, then either refuses it with false or accepts it with true and passes the
// scripted identifier, tracking flag and error to the callback later.
bool AdvertisingIdStandIn::RequestAdvertisingIdentifierAsync(Callback callback) {
  RequireMainThread("RequestAdvertisingIdentifierAsync");
  log_->Record("advertisingId", "RequestAdvertisingIdentifierAsync", {{"supported", settings_.supported}});
  if (!settings_.supported) return false;
  // A request without a callback still counts as accepted, but no answer is scheduled.
  if (!callback) return true;
  AnswerAfter(settings_.answerAfterMs, [callback = std::move(callback), answer = settings_] {
    callback(answer.id, answer.trackingEnabled, answer.error);
  });
  return true;
}

}  // namespace platform::detail

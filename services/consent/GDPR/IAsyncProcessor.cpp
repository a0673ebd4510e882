// SPDX-License-Identifier: MIT
#include "services/consent/GDPR/IAsyncProcessor.h"

#include <utility>

#include "platform/Forget.h"

namespace GDPR {

// Hands a non-empty routine to the platform's run-and-forget helper; an empty one is ignored.
void FireAndForgetProcessor::StartAsync(Routine routine) {
  if (routine) platform::RunAndForget(std::move(routine));
}

}  // namespace GDPR

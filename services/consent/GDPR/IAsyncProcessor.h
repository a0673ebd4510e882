// SPDX-License-Identifier: MIT
// Runs a frame-stepped routine on the main thread (a coroutine that awaits frames and
// operations). The scene component hosting the consent windows runs them for the life of its
// object; FireAndForgetProcessor runs them with no owner.
#pragma once

#include <functional>

#include "platform/Task.h"

namespace GDPR {

class IAsyncProcessor {
 public:
  using Routine = std::function<platform::Task<void>()>;
  virtual ~IAsyncProcessor() = default;
  /// Starts `routine` now; it runs on across frames without anyone waiting for it.
  virtual void StartAsync(Routine routine) = 0;
};

/// Starts each routine at once and lets it run to its end; a failure is written to the log.
class FireAndForgetProcessor final : public IAsyncProcessor {
 public:
  void StartAsync(Routine routine) override;
};

}  // namespace GDPR

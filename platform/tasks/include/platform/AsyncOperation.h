// SPDX-License-Identifier: MIT
// An engine operation that runs over several frames: a scene load or unload, a web request.
// The system that runs it (the driver: the scene manager, the web client) reports progress and
// finishes it; the game reads it, holds a scene load's activation back, and listens for its
// end. Shared ownership: the driver keeps one reference while it works, callers keep theirs.
// Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Event.h"

namespace platform {

class AsyncOperation {
 public:
  using CompletedHandler = std::function<void(AsyncOperation&)>;

  AsyncOperation() = default;
  AsyncOperation(const AsyncOperation&) = delete;
  AsyncOperation& operator=(const AsyncOperation&) = delete;
  virtual ~AsyncOperation() = default;

  /// 0..1; 1 once done (a failed operation keeps the progress it had).
  float Progress() const noexcept { return progress_; }
  bool IsDone() const noexcept { return done_; }
  /// True when the operation ended in failure; Error() then says why.
  bool HasFailed() const noexcept { return !error_.empty(); }
  /// Why the operation failed ("Scene 'X' cannot be loaded: ..."); empty when it did not.
  const std::string& Error() const noexcept { return error_; }

  /// Whether a loaded scene may become active. While false, the driver holds a scene load at
  /// progress 0.9 and does not finish it. True by default.
  bool AllowSceneActivation() const noexcept { return allowSceneActivation_; }
  void SetAllowSceneActivation(bool allow) noexcept { allowSceneActivation_ = allow; }

  /// Calls `handler` when the operation is done; at once when it already is (then nothing stays
  /// subscribed and 0 is returned). Handlers run in the order they were added; one that throws
  /// is logged and the others still run.
  SubscriptionId AddCompleted(CompletedHandler handler);
  bool RemoveCompleted(SubscriptionId id);

  // Driver side.
  /// Sets the progress, clamped to 0..1. Ignored once done.
  void SetProgress(float progress) noexcept;
  /// Marks the operation done (progress 1) and raises the completed handlers. Only the first
  /// call counts.
  void Finish();
  /// Marks the operation done and failed with `error` (not empty), keeping its progress, and
  /// raises the completed handlers. Ignored once done.
  void Fail(std::string error);

 private:
  void Complete();
  void RunHandler(CompletedHandler& handler);

  float progress_ = 0.f;
  bool done_ = false;
  bool allowSceneActivation_ = true;
  std::string error_;
  SubscriptionId nextId_ = 1;
  std::vector<std::pair<SubscriptionId, CompletedHandler>> handlers_;
};

}  // namespace platform

// SPDX-License-Identifier: MIT
// Awaiting tweens as tasks. A tween's task completes only if the tween completes; a killed tween
// leaves it pending. Main thread.
#pragma once

#include <functional>

#include "platform/Task.h"
#include "platform/Tween.h"

namespace Core::ExtendedTasks {

class TweenExtensions {
 public:
  /// Replaces the tween's completion callbacks with one that completes the task with the tween
  /// and then calls `callback` (when given).
  static platform::Task<platform::Tween> OnCompleteAwaitable(platform::Tween tween,
                                                             std::function<void()> callback = {});
  /// Adds a completion handler (the tween's other handlers stay) that removes itself and
  /// completes the task with the tween: `co_await TweenExtensions::GetAwaiter(tween);`.
  static platform::Task<platform::Tween> GetAwaiter(platform::Tween tween);
};

}  // namespace Core::ExtendedTasks

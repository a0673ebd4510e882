// SPDX-License-Identifier: MIT
#include "foundation/Core/ExtendedTasks/TweenExtensions.h"

#include <memory>

#include "platform/TaskCompletionSource.h"

namespace Core::ExtendedTasks {

// Turns a tween's completion into a task that carries the tween. In both methods the handler holds
// a copy of the completion source, so the task can still be completed after the method has
// returned.
platform::Task<platform::Tween> TweenExtensions::OnCompleteAwaitable(platform::Tween tween,
                                                                     std::function<void()> callback) {
  platform::TaskCompletionSource<platform::Tween> source;
  tween.OnComplete([source, tween, callback = std::move(callback)]() mutable {
    source.TrySetResult(tween);
    if (callback) callback();
  });
  return source.GetTask();
}

platform::Task<platform::Tween> TweenExtensions::GetAwaiter(platform::Tween tween) {
  platform::TaskCompletionSource<platform::Tween> source;
  // The handler needs its own id to remove itself, but the id exists only once AddOnComplete
  // returns, so a shared cell is captured first and filled afterwards.
  auto handler = std::make_shared<platform::SubscriptionId>(0);
  *handler = tween.AddOnComplete([source, tween, handler]() mutable {
    tween.RemoveOnComplete(*handler);
    source.TrySetResult(tween);
  });
  return source.GetTask();
}

}  // namespace Core::ExtendedTasks

// SPDX-License-Identifier: MIT
// A wait on a task that a token can end early: for the waits that take no token themselves (a
// scene load, a web answer, another flow). The task is observed, not taken: it runs on to its
// own end, and only the wait is given up.
//
//   co_await platform::WithCancellation(sceneLoader.LoadSceneAsync(...), flows_.Token());
#pragma once

#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/CancellationRegistration.h"
#include "platform/CancellationToken.h"
#include "platform/OperationCanceledException.h"
#include "platform/Task.h"

namespace platform {

/// Ends as `task` ends (its result copied, its exception passed on), or Canceled as soon as
/// `token` is cancelled, whichever comes first: at once when the token already is; the awaiting
/// coroutines resume inside the Cancel call. When `task` is abandoned (it can never end), the
/// returned task is abandoned too. Main thread.
template <class T>
Task<T> WithCancellation(const Task<T>& task, CancellationToken token) {
  struct Link {
    detail::TaskProducer<T> producer;
    CancellationToken token;
    CancellationRegistration registration;
  };
  auto link = std::make_shared<Link>();
  link->token = token;
  auto result = detail::TaskAccess::Make<T>(link->producer.State());
  // The token sees the link weakly: a link whose task ended leaves nothing on a long-lived token.
  std::weak_ptr<Link> weak = link;
  link->registration = token.Register([weak] {
    if (auto held = weak.lock())
      held->producer.SetException(std::make_exception_ptr(OperationCanceledException(held->token)));
  });
  // The task's callback holds the link; it is dropped unrun when the task is abandoned, which
  // drops the producer and so abandons the returned task.
  task.OnCompleted([link](const Task<T>& ended) {
    link->registration.Dispose();
    if (ended.IsCompletedSuccessfully()) {
      if constexpr (std::is_void_v<T>)
        link->producer.SetResult();
      else
        link->producer.SetResult(ended.Result());
    } else {
      link->producer.SetException(ended.Exception());
    }
  });
  return result;
}

}  // namespace platform

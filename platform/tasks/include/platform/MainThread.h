// SPDX-License-Identifier: MIT
// Which thread is the main thread, and an awaitable that moves a coroutine onto it.
#pragma once

#include <coroutine>
#include <memory>
#include <type_traits>

#include "platform/detail/TaskState.h"

namespace platform {

/// True on the thread that started the process (the one that runs the engine's frames).
bool IsMainThread() noexcept;

namespace detail {
/// Resumes a frame once, on the main thread at the next drain of the main-thread queue. If the
/// queued call is dropped unrun (engine shutdown), a frame of ours is destroyed instead.
void ResumeOnMainThread(std::coroutine_handle<> frame, bool owned);
}  // namespace detail

class MainThreadAwaiter {
 public:
  bool await_ready() const noexcept { return IsMainThread(); }
  template <class P>
  void await_suspend(std::coroutine_handle<P> frame) const {
    detail::ResumeOnMainThread(frame, std::is_base_of_v<detail::OwnedFramePromise, P>);
  }
  void await_resume() const noexcept {}
};

/// `co_await SwitchToMainThread();` continues on the main thread: at once when already there,
/// otherwise at the next drain of the main-thread queue. For work started on a worker thread.
inline MainThreadAwaiter SwitchToMainThread() noexcept { return {}; }

}  // namespace platform

// SPDX-License-Identifier: MIT
#include "platform/MainThread.h"

#include <thread>
#include <utility>

#include "platform/MainThreadQueue.h"

namespace platform {
namespace {
// Initialised before main() runs, so on the thread that starts the process.
const std::thread::id g_mainThread = std::this_thread::get_id();

// A frame that the main-thread queue will resume; freed if the queued call never runs.
class QueuedResume {
 public:
  QueuedResume(std::coroutine_handle<> frame, bool owned) : frame_(frame), owned_(owned) {}
  QueuedResume(const QueuedResume&) = delete;
  QueuedResume& operator=(const QueuedResume&) = delete;
  ~QueuedResume() {
    if (frame_ && owned_) detail::DestroyFrame(frame_);
  }
  void Resume() { detail::ResumeChain(std::exchange(frame_, {})); }

 private:
  std::coroutine_handle<> frame_;
  bool owned_;
};
}  // namespace

bool IsMainThread() noexcept { return std::this_thread::get_id() == g_mainThread; }

void detail::ResumeOnMainThread(std::coroutine_handle<> frame, bool owned) {
  auto queued = std::make_shared<QueuedResume>(frame, owned);
  MainThreadQueue::Instance().Post([queued] { queued->Resume(); });
}

}  // namespace platform

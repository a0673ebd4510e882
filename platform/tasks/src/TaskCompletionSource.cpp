// SPDX-License-Identifier: MIT
#include "platform/TaskCompletionSource.h"

#include "platform/MainThread.h"
#include "platform/MainThreadQueue.h"

namespace platform::detail {
namespace {
// Work posted to the main thread that must not vanish silently: if the queue drops it unrun,
// `onDropped` runs instead.
class PostedWork {
 public:
  PostedWork(std::function<void()> work, std::function<void()> onDropped)
      : work_(std::move(work)), onDropped_(std::move(onDropped)) {}
  PostedWork(const PostedWork&) = delete;
  PostedWork& operator=(const PostedWork&) = delete;
  ~PostedWork() {
    if (!ran_ && onDropped_) onDropped_();
  }
  void Run() {
    ran_ = true;
    work_();
  }

 private:
  std::function<void()> work_;
  std::function<void()> onDropped_;
  bool ran_ = false;
};
}  // namespace

void RunOnMainThread(std::function<void()> work, std::function<void()> onDropped) {
  if (IsMainThread()) {
    work();
    return;
  }
  auto posted = std::make_shared<PostedWork>(std::move(work), std::move(onDropped));
  MainThreadQueue::Instance().Post([posted] { posted->Run(); });
}

void AbandonOnMainThread(std::shared_ptr<TaskStateBase> state) {
  if (!state || state->IsCompleted()) return;
  if (IsMainThread()) {
    state->Abandon();
    return;
  }
  // Abandoning destroys coroutine frames, which belong to the main thread. Run or dropped, the
  // posted work abandons the task on the thread that drains or clears the queue.
  auto abandon = [state] { state->Abandon(); };
  auto posted = std::make_shared<PostedWork>(abandon, abandon);
  MainThreadQueue::Instance().Post([posted] { posted->Run(); });
}

}  // namespace platform::detail

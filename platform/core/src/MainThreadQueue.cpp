// SPDX-License-Identifier: MIT
#include "platform/MainThreadQueue.h"

#include <exception>

#include "platform/Log.h"
#include "platform/Time.h"

namespace platform {

// Holds work in a mutex-guarded list until Drain runs the due items, in posting order, on the
// thread that called it. Post marks an item with frame 0, so the next Drain of any non-negative
// frame takes it; PostNextFrame sets a later frame to wait for.
MainThreadQueue& MainThreadQueue::Instance() {
  static MainThreadQueue queue;
  return queue;
}

void MainThreadQueue::Post(Work work) {
  std::lock_guard lock(mutex_);
  items_.push_back({0, std::move(work)});
}

void MainThreadQueue::PostNextFrame(Work work) {
  // Due in the frame after the one that is running (or after the last one stepped).
  std::lock_guard lock(mutex_);
  items_.push_back({Time::FrameCount() + 1, std::move(work)});
}

void MainThreadQueue::Drain(std::int64_t frame) {
  std::vector<Item> due;
  {
    std::lock_guard lock(mutex_);
    std::vector<Item> later;
    for (auto& item : items_) (item.notBeforeFrame <= frame ? due : later).push_back(std::move(item));
    items_ = std::move(later);
  }
  // Runs with the lock released, so work may post again without deadlock; what it posts waits for
  // a later Drain.
  for (auto& item : due) {
    try {
      item.work();
    } catch (const std::exception& e) {
      Log::Error("Main-thread work failed: {}", e.what());
    } catch (...) {
      Log::Error("Main-thread work failed with an unknown exception");
    }
  }
}

void MainThreadQueue::Clear() {
  std::vector<Item> dropped;
  std::lock_guard lock(mutex_);
  dropped.swap(items_);
}

std::size_t MainThreadQueue::Pending() const {
  std::lock_guard lock(mutex_);
  return items_.size();
}

}  // namespace platform

// SPDX-License-Identifier: MIT
// The queue of work that must run on the main thread. Any thread may post; the engine drains
// it at exactly one point of each frame. Work posted while the queue drains runs at the next
// drain, never in the same one.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace platform {

class MainThreadQueue {
 public:
  using Work = std::function<void()>;

  /// The process-wide queue.
  static MainThreadQueue& Instance();

  /// Runs `work` at the next drain. Thread-safe.
  void Post(Work work);
  /// Runs `work` at the first drain of a later frame than the current one (a "next frame" yield).
  /// Main thread only.
  void PostNextFrame(Work work);
  /// Runs the work that is due; called by the engine once per frame. An exception thrown by a
  /// work item goes to the log and the drain goes on.
  void Drain(std::int64_t frame);
  /// Drops everything queued (engine shutdown).
  void Clear();
  std::size_t Pending() const;

 private:
  struct Item {
    std::int64_t notBeforeFrame;
    Work work;
  };
  mutable std::mutex mutex_;
  std::vector<Item> items_;
};

}  // namespace platform

// SPDX-License-Identifier: MIT
// The shared state behind a cancellation source and its tokens.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace platform::detail {

class CancellationState {
 public:
  bool IsCanceled() const noexcept { return canceled_.load(std::memory_order_acquire); }
  /// Registers a callback; 0 when it ran at once because cancellation was already requested.
  std::uint64_t Add(std::function<void()> callback);
  bool Remove(std::uint64_t id) noexcept;
  /// Marks the state cancelled and runs the callbacks in registration order (see Cancel).
  void Cancel();

 private:
  std::atomic<bool> canceled_{false};
  std::uint64_t nextId_ = 1;
  std::vector<std::pair<std::uint64_t, std::function<void()>>> callbacks_;
};

}  // namespace platform::detail

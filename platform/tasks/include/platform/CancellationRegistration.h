// SPDX-License-Identifier: MIT
// One callback registered on a cancellation token. Dropping the registration (or Dispose)
// removes the callback; it is safe when the token's source is already gone.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

namespace platform {

namespace detail {
class CancellationState;
}

class CancellationRegistration {
 public:
  CancellationRegistration() = default;
  CancellationRegistration(std::weak_ptr<detail::CancellationState> state, std::uint64_t id)
      : state_(std::move(state)), id_(id) {}
  CancellationRegistration(CancellationRegistration&& other) noexcept
      : state_(std::move(other.state_)), id_(std::exchange(other.id_, 0)) {}
  CancellationRegistration& operator=(CancellationRegistration&& other) noexcept {
    if (this != &other) {
      Dispose();
      state_ = std::move(other.state_);
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  CancellationRegistration(const CancellationRegistration&) = delete;
  CancellationRegistration& operator=(const CancellationRegistration&) = delete;
  ~CancellationRegistration() { Dispose(); }

  /// Removes the callback if it has not run yet; true when it was removed.
  bool Dispose() noexcept;

 private:
  std::weak_ptr<detail::CancellationState> state_;
  std::uint64_t id_ = 0;
};

}  // namespace platform

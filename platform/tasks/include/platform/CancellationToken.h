// SPDX-License-Identifier: MIT
// A token that tells a wait its work is no longer wanted. The default token is the None token:
// it can never be cancelled. Tokens are cheap copies of their source's shared state.
// Cancellation state may be read from any thread; registering callbacks is main-thread work.
#pragma once

#include <functional>
#include <memory>

#include "platform/CancellationRegistration.h"

namespace platform {

namespace detail {
class CancellationState;
}

class CancellationToken {
 public:
  /// The None token.
  CancellationToken() = default;
  static CancellationToken None() { return {}; }

  /// False for the None token.
  bool CanBeCanceled() const noexcept { return state_ != nullptr; }
  bool IsCancellationRequested() const noexcept;
  /// Throws OperationCanceledException (carrying this token) once cancellation is requested.
  void ThrowIfCancellationRequested() const;

  /// Calls `callback` when cancellation is requested, or at once when it already was. Callbacks
  /// run in registration order on the thread that cancels. The None token never calls it.
  [[nodiscard]] CancellationRegistration Register(std::function<void()> callback) const;

  friend bool operator==(const CancellationToken&, const CancellationToken&) = default;

 private:
  friend class CancellationTokenSource;
  explicit CancellationToken(std::shared_ptr<detail::CancellationState> state) : state_(std::move(state)) {}
  std::shared_ptr<detail::CancellationState> state_;
};

}  // namespace platform

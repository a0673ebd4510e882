// SPDX-License-Identifier: MIT
// The owner side of cancellation. Copies share one source (reference semantics). Cancel is
// main-thread work; a cancelled source stays cancelled.
#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/CancellationToken.h"

namespace platform {

class CancellationTokenSource {
 public:
  CancellationTokenSource();

  /// A source that is cancelled when any of `tokens` is (at once when one already is). Its link
  /// to them ends when the last copy of the new source is dropped.
  static CancellationTokenSource CreateLinkedTokenSource(std::initializer_list<CancellationToken> tokens);
  static CancellationTokenSource CreateLinkedTokenSource(const std::vector<CancellationToken>& tokens);

  CancellationToken Token() const;
  bool IsCancellationRequested() const noexcept;
  /// Requests cancellation and runs the registered callbacks. When callbacks throw, all still
  /// run and the first exception is rethrown afterwards. A second Cancel does nothing.
  void Cancel();

 private:
  struct Core;
  std::shared_ptr<Core> core_;
};

}  // namespace platform

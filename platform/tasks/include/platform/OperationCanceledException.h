// SPDX-License-Identifier: MIT
// The exception a cancelled wait ends with. A task whose coroutine ends with it counts as
// cancelled rather than faulted.
#pragma once

#include <stdexcept>
#include <utility>

#include "platform/CancellationToken.h"

namespace platform {

class OperationCanceledException : public std::runtime_error {
 public:
  explicit OperationCanceledException(CancellationToken token = {})
      : std::runtime_error("The operation was canceled."), token_(std::move(token)) {}

  /// The token whose cancellation ended the operation (the None token when unknown).
  const CancellationToken& Token() const noexcept { return token_; }

 private:
  CancellationToken token_;
};

}  // namespace platform

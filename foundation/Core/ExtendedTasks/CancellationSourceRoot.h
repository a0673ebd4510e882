// SPDX-License-Identifier: MIT
// The one process-wide cancellation point for delays and waits.
#pragma once

#include "platform/CancellationToken.h"

namespace Core::ExtendedTasks {

class CancellationSourceRoot {
 public:
  /// The token of a source made on first use that lives for the process. Nothing cancels it.
  static platform::CancellationToken Token();
};

}  // namespace Core::ExtendedTasks

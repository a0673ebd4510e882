// SPDX-License-Identifier: MIT
#include "foundation/Core/ExtendedTasks/CancellationSourceRoot.h"

#include "platform/CancellationTokenSource.h"

namespace Core::ExtendedTasks {

// The function-local static is built on the first call, even when threads race for it, and all
// calls share it.
platform::CancellationToken CancellationSourceRoot::Token() {
  static const platform::CancellationTokenSource source;
  return source.Token();
}

}  // namespace Core::ExtendedTasks

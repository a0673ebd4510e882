// SPDX-License-Identifier: MIT
// The install-referrer bridge to the phone's native code: the referrer text the store recorded
// when the game was installed. Main thread only (the task ends on the main thread).
#pragma once

#include <string>

#include "platform/Task.h"

namespace platform {

class IInstallReferrerService {
 public:
  virtual ~IInstallReferrerService() = default;

  /// The referrer ("utm_source=...&utm_medium=..."); faults with SdkError when it cannot be read.
  virtual Task<std::string> GetInstallReferrerAsync() = 0;
};

}  // namespace platform

// SPDX-License-Identifier: MIT
// The process-wide registration of the consent controller. Nothing registers one in this build;
// analytics asks it whether sending is blocked, and the consent windows' host forwards its own
// registration here. Main thread.
#pragma once

#include <memory>

namespace GDPR {

class GdprController;

class GdprInstance {
 public:
  /// The registered controller, or null.
  static std::shared_ptr<GdprController> Get();
  /// Registers `controller` (null clears the registration).
  static void Set(std::shared_ptr<GdprController> controller);
  static void Reset() { Set(nullptr); }
};

}  // namespace GDPR

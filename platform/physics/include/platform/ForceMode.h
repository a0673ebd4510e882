// SPDX-License-Identifier: MIT
// How Rigidbody::AddForce and its relatives read their vector argument.
#pragma once

namespace platform {

enum class ForceMode {
  Force,           ///< newtons, spread over the next fixed step (depends on mass)
  Acceleration,    ///< metres per second squared over the next fixed step (ignores mass)
  Impulse,         ///< newton-seconds, applied at once (depends on mass)
  VelocityChange,  ///< metres per second, applied at once (ignores mass)
};

}  // namespace platform

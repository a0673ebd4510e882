// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>

namespace platform {

/// A scene or object-template file that cannot be read or built, or a scene that cannot be
/// loaded. The message names the file and, where it went wrong, the object.
class SceneError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace platform

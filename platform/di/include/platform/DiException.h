// SPDX-License-Identifier: MIT
// The failure of a container operation: a missing or ambiguous binding, a circular dependency, a
// binding that was not finished, a resource that could not be found.
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

class DiException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace platform

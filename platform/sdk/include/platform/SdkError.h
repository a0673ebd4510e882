// SPDX-License-Identifier: MIT
// The failure an SDK stand-in reports for a call that did not succeed (a fetch, a review flow,
// a referrer request), as the faulted task's exception.
#pragma once

#include <stdexcept>

namespace platform {

class SdkError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace platform

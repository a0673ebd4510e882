// SPDX-License-Identifier: MIT
// An SDK settings file that cannot be used: unreadable, not JSON, an unknown key or a value of
// the wrong kind. The message names the file and the key.
#pragma once

#include <stdexcept>

namespace platform {

class SdkSettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace platform

// SPDX-License-Identifier: MIT
// A consent receiver of one SDK: Initialize subscribes it to the consent controller's static
// events, Dispose removes it again.
#pragma once

#include "platform/IDisposable.h"

namespace GDPR {

class IGdprMediation : public platform::IDisposable {
 public:
  virtual void Initialize() = 0;
};

}  // namespace GDPR

// SPDX-License-Identifier: MIT
// A service whose Initialize the container calls once its context has installed and made its
// created-at-once services, in binding order.
#pragma once

namespace platform {

class IInitializable {
 public:
  virtual ~IInitializable() = default;
  virtual void Initialize() = 0;
};

}  // namespace platform

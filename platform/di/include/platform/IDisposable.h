// SPDX-License-Identifier: MIT
// A service whose Dispose the container calls when its context is disposed, in reverse binding
// order, before the context frees it.
#pragma once

namespace platform {

class IDisposable {
 public:
  virtual ~IDisposable() = default;
  virtual void Dispose() = 0;
};

}  // namespace platform

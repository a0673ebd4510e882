// SPDX-License-Identifier: MIT
// The device's advertising identifier. A platform that offers none refuses the request at once;
// otherwise the answer comes later (identifier, whether tracking is allowed, and an error text
// that is empty on success). Main thread only (the answer is delivered on the main thread).
#pragma once

#include <functional>
#include <string>

namespace platform {

class IAdvertisingIdService {
 public:
  using Callback =
      std::function<void(const std::string& advertisingId, bool trackingEnabled, const std::string& error)>;

  virtual ~IAdvertisingIdService() = default;

  /// False, and `callback` is never called, when the platform offers no advertising identifier.
  /// Otherwise true, and `callback` runs once with the answer (unless the services are dropped
  /// before it comes).
  virtual bool RequestAdvertisingIdentifierAsync(Callback callback) = 0;
};

}  // namespace platform

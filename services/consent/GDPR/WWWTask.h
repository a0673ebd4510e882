// SPDX-License-Identifier: MIT
// The region request: a GET to the region service, run as a frame-stepped routine through the
// async processor. Every request ends with exactly one answer: the parsed GdprResponse, or the
// strict default {"gdpr", 16, "none"} when the address is not accepted, the service cannot be
// reached, answers with an error status, answers with a body that is not a GdprResponse, or
// takes longer than the time-out (counted on the real clock of the frames). Main thread.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "services/consent/GDPR/GdprResponse.h"
#include "services/consent/GDPR/IAsyncProcessor.h"

namespace GDPR {

class WWWTask {
 public:
  using ResponseHandler = std::function<void(const GdprResponse&)>;
  static constexpr double DefaultTimeoutSeconds = 10.0;

  explicit WWWTask(IAsyncProcessor& asyncProcessor) : asyncProcessor_(asyncProcessor) {}

  /// Not read.
  int minAge = 16;

  /// Starts the request; `onResponse` runs once, on the main thread, never inside this call.
  /// A time-out of 0 or less takes DefaultTimeoutSeconds.
  void WebRequest(const std::string& url, ResponseHandler onResponse, double timeoutSeconds = DefaultTimeoutSeconds);

  /// True for "https://host..." and for "http://" on 127.0.0.1, localhost or [::1].
  static bool IsAcceptedUrl(std::string_view url);

 private:
  IAsyncProcessor& asyncProcessor_;
};

}  // namespace GDPR

// SPDX-License-Identifier: MIT
// The review prompt of this build: it shows nothing, counts the requests and answers false, as
// when the level rule does not allow the prompt.
#pragma once

#include "foundation/RateUs/IRateUsService.h"

namespace RateUs {

class AndroidNativeRateUsService : public IRateUsService {
 public:
  platform::Task<bool> TryShowNativeDialog() override {
    ++requests_;
    return platform::FromResult(false);
  }
  int Requests() const { return requests_; }

 private:
  int requests_ = 0;
};

}  // namespace RateUs

// SPDX-License-Identifier: MIT
// The haptics stand-in: records what it is asked to play or cancel.
#pragma once

#include <memory>

#include "SdkCallLog.h"
#include "platform/IHaptics.h"

namespace platform::detail {

class HapticsStandIn final : public IHaptics {
 public:
  explicit HapticsStandIn(std::shared_ptr<SdkCallLog> log) : log_(std::move(log)) {}

  void Play(HapticPattern pattern, bool fallbackToVibration) override {
    log_->Record("haptics", "Play", {{"pattern", ToString(pattern)}, {"fallbackToVibration", fallbackToVibration}});
  }
  void Cancel() override { log_->Record("haptics", "Cancel"); }

 private:
  std::shared_ptr<SdkCallLog> log_;
};

}  // namespace platform::detail

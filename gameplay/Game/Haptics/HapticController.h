// SPDX-License-Identifier: MIT
// The game's haptics service over the phone's haptics: plays a pattern unless haptics are
// switched off. Lives in the project context for the whole run. Main thread.
#pragma once

#include "foundation/Gameplay/IHapticService.h"
#include "platform/IDisposable.h"
#include "platform/IInitializable.h"

namespace Game::Haptics {

class HapticController : public IHapticService, public platform::IInitializable, public platform::IDisposable {
 public:
  bool IsHapticOn() const { return isHapticOn_; }

  void SetState(bool isOn) override { isHapticOn_ = isOn; }
  /// Plays the pattern when haptics are on; where the device has no patterns nothing is played
  /// (no plain vibration in its place).
  void Trigger(platform::HapticPattern pattern) override;
  /// A light impact.
  void ButtonClickHaptic() override;

  void Initialize() override {}
  /// Cancels any running vibration.
  void Dispose() override;

 private:
  bool isHapticOn_ = true;
};

}  // namespace Game::Haptics

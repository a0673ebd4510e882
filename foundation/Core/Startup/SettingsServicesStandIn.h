// SPDX-License-Identifier: MIT
// The sound, music and haptics services that the settings switch, until the gameplay's audio
// and haptics controllers take their place: they keep the on/off state and log what they would
// play.
#pragma once

#include "Gameplay/IHapticService.h"
#include "Gameplay/IMusicService.h"
#include "Gameplay/ISoundService.h"

namespace Core::Startup {

class SettingsServicesStandIn : public ISoundService, public IMusicService, public IHapticService {
 public:
  void SetState(bool isOn) override { isOn_ = isOn; }
  void Play(EAudioType type) override;
  void Trigger(platform::HapticPattern pattern) override;
  void ButtonClickHaptic() override {}
  bool IsOn() const { return isOn_; }

 private:
  bool isOn_ = false;
};

/// One per service, since each of the three switches has its own state.
class SoundServiceStandIn : public SettingsServicesStandIn {};
class MusicServiceStandIn : public SettingsServicesStandIn {};
class HapticServiceStandIn : public SettingsServicesStandIn {};

}  // namespace Core::Startup

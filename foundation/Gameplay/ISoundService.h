// SPDX-License-Identifier: MIT
// Sound effects: on and off, and playing one of a kind.
#pragma once

#include "foundation/Gameplay/EAudioType.h"

class ISoundService {
 public:
  virtual ~ISoundService() = default;
  virtual void SetState(bool isOn) = 0;
  virtual void Play(EAudioType type) = 0;
};

// SPDX-License-Identifier: MIT
// Music: on and off, and playing one of a kind.
#pragma once

#include "foundation/Gameplay/EAudioType.h"

class IMusicService {
 public:
  virtual ~IMusicService() = default;
  virtual void SetState(bool isOn) = 0;
  virtual void Play(EAudioType type) = 0;
};

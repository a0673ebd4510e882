// SPDX-License-Identifier: MIT
#include "platform/AudioMixerGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/AudioMixer.h"

namespace platform {

// Holds a group's volume as a clamped atomic decibel value and multiplies linear gains up to the
// root, so 0.5 under a parent at 0.5 gives 0.25.
void AudioMixerGroup::SetVolumeDb(float dB) {
  if (std::isnan(dB)) return;
  volumeDb_.store(std::clamp(dB, AudioMixer::kMinDecibels, AudioMixer::kMaxDecibels), std::memory_order_relaxed);
}

float AudioMixerGroup::EffectiveGain() const {
  float gain = 1.f;
  for (const AudioMixerGroup* g = this; g; g = g->parent_.get()) gain *= AudioMixer::DecibelsToLinear(g->VolumeDb());
  return gain;
}

}  // namespace platform

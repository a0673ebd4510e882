// SPDX-License-Identifier: MIT
// One bus of a mixer: sources routed to it are scaled by its volume and by its parents' volumes.
#pragma once

#include <atomic>
#include <memory>
#include <string>

namespace platform {

class AudioMixer;

class AudioMixerGroup {
 public:
  const std::string& Name() const { return name_; }
  /// Null for a mixer's master group.
  const std::shared_ptr<AudioMixerGroup>& Parent() const { return parent_; }
  const AudioMixer* Mixer() const { return mixer_; }

  /// Volume in decibels, from AudioMixer::kMinDecibels (silence) to AudioMixer::kMaxDecibels.
  float VolumeDb() const { return volumeDb_.load(std::memory_order_relaxed); }
  /// Clamped to the range; NaN is refused. Any thread.
  void SetVolumeDb(float dB);
  /// The linear factor of this group and all its parents. Any thread (the audio thread reads it).
  float EffectiveGain() const;

 private:
  friend class AudioMixer;
  AudioMixerGroup(const AudioMixer* mixer, std::string name, std::shared_ptr<AudioMixerGroup> parent)
      : mixer_(mixer), name_(std::move(name)), parent_(std::move(parent)) {}

  const AudioMixer* mixer_;
  std::string name_;
  std::shared_ptr<AudioMixerGroup> parent_;
  std::atomic<float> volumeDb_{0.f};
};

}  // namespace platform

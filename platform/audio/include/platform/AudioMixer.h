// SPDX-License-Identifier: MIT
// A mixer: a tree of groups under "Master", and named parameters that expose group volumes in
// decibels (SetFloat("SFX.Volume", -80) silences everything routed to the SFX group). A source
// with no output group bypasses every mixer. Set up the groups and parameters on the main thread
// before sources use them; SetFloat and GetFloat may then be called from any thread.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AudioMixerGroup.h"

namespace platform {

class AudioMixer {
 public:
  /// Volumes at or below this are silence.
  static constexpr float kMinDecibels = -80.f;
  static constexpr float kMaxDecibels = 20.f;

  /// A mixer with its "Master" group.
  explicit AudioMixer(std::string name = "Mixer");
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  /// The game's layout: groups "SFX" and "Music" under "Master", exposed as "SFX.Volume",
  /// "Music.Volume" and "Master.Volume", all at 0 dB.
  static std::shared_ptr<AudioMixer> CreateDefault(std::string name = "GameMixer");

  const std::string& Name() const { return name_; }
  const std::shared_ptr<AudioMixerGroup>& Master() const { return groups_.front(); }
  /// Adds a group under `parent` (the master group when null). Throws std::invalid_argument when
  /// the name is taken or the parent belongs to another mixer.
  std::shared_ptr<AudioMixerGroup> AddGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent = nullptr);
  /// Null when there is none.
  std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view name) const;
  const std::vector<std::shared_ptr<AudioMixerGroup>>& Groups() const { return groups_; }

  /// Exposes the group's volume as a parameter. Throws std::invalid_argument when the name is
  /// taken or the group belongs to another mixer.
  void ExposeVolume(std::string parameter, const std::shared_ptr<AudioMixerGroup>& group);
  /// Sets an exposed parameter, in decibels (clamped to the range); false when there is no such
  /// parameter or the value is NaN.
  bool SetFloat(std::string_view parameter, float dB);
  /// The parameter's value in decibels; false (value untouched) when there is no such parameter.
  bool GetFloat(std::string_view parameter, float& value) const;
  /// Puts the parameter back to 0 dB; false when there is no such parameter.
  bool ClearFloat(std::string_view parameter);

  /// 10^(dB/20); 0 at or below kMinDecibels.
  static float DecibelsToLinear(float dB);
  /// 20 log10(gain); kMinDecibels for silence.
  static float LinearToDecibels(float gain);

 private:
  AudioMixerGroup* Exposed(std::string_view parameter) const;

  std::string name_;
  std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
  std::map<std::string, std::shared_ptr<AudioMixerGroup>, std::less<>> parameters_;
};

}  // namespace platform

// SPDX-License-Identifier: MIT
// The audio settings asset: the mixer with the two volume parameters and the clips of each
// sound kind ("Resources/Audio/AudioConfig.json"). Only the first entry of a kind counts.
#pragma once

#include <memory>
#include <vector>

#include "gameplay/Game/Audio/AudioInfo.h"
#include "platform/AudioMixer.h"
#include "platform/TypeOf.h"

namespace Game::Audio {

class AudioConfig {
 public:
  /// The resource path (Resources::Load) of the game's asset.
  static constexpr const char* ResourcePath = "Audio/AudioConfig";

  std::vector<AudioInfo> AudioInfoList;

  /// The game's asset, loaded once. Throws platform::AssetError when it cannot be read.
  static std::shared_ptr<AudioConfig> Load();

  /// The mixer set for this asset, or else the current engine's game mixer.
  std::shared_ptr<platform::AudioMixer> Mixer() const;
  void SetMixer(std::shared_ptr<platform::AudioMixer> mixer) { mixer_ = std::move(mixer); }

  /// The first entry of the type; null when there is none.
  const AudioInfo* Find(EAudioType type) const;

  static void Describe(platform::ClassBuilder<AudioConfig>& c) {
    c.Name("Game.Audio.AudioConfig", "Game");
    c.Field("AudioInfoList", &AudioConfig::AudioInfoList);
  }

 private:
  std::shared_ptr<platform::AudioMixer> mixer_;
};

}  // namespace Game::Audio

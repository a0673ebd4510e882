// SPDX-License-Identifier: MIT
// One sound kind of the audio settings asset and its clips.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/Gameplay/EAudioType.h"
#include "platform/AudioClip.h"
#include "platform/TypeOf.h"

/// The sound kinds' names in settings assets.
void Describe(platform::EnumBuilder<EAudioType>& e);

namespace Game::Audio {

struct AudioInfo {
  EAudioType AudioType = EAudioType::None;
  /// The clips' WAV files, as paths under the assets folder ("Audio/ButtonClick.wav").
  std::vector<std::string> Clips;

  /// The clips that could be read, in list order (read on first use; unreadable ones are left
  /// out with an error in the log).
  const std::vector<std::shared_ptr<platform::AudioClip>>& LoadedClips() const;
  /// Uses these clips in place of the files (clips made at run time).
  void SetClips(std::vector<std::shared_ptr<platform::AudioClip>> clips) {
    clips_ = std::move(clips);
    loaded_ = true;
  }

  static void Describe(platform::ClassBuilder<AudioInfo>& c) {
    c.Name("Game.Audio.AudioInfo", "Game");
    c.Field("AudioType", &AudioInfo::AudioType);
    c.Field("Clips", &AudioInfo::Clips);
  }

 private:
  mutable bool loaded_ = false;
  mutable std::vector<std::shared_ptr<platform::AudioClip>> clips_;
};

}  // namespace Game::Audio

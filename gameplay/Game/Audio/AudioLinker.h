// SPDX-License-Identifier: MIT
// The scene object that carries the game's three audio sources (level music, specific music,
// effects) and hands them to the audio service when its scene's container injects it. Its
// object outlives scene loads, so the sources stay valid for the run.
#pragma once

#include <tuple>

#include "gameplay/Game/Audio/AudioController.h"
#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/Injectable.h"
#include "platform/Object.h"
#include "platform/TypeOf.h"

namespace Game::Audio {

class AudioLinker : public platform::Component, public platform::Injectable<AudioLinker> {
 public:
  platform::Ref<platform::AudioSource> musicAS;
  platform::Ref<platform::AudioSource> specificMusicAS;
  platform::Ref<platform::AudioSource> sfxAS;

  void Constructor(AudioController& audioController);
  static constexpr auto InjectMethods = std::tuple{&AudioLinker::Constructor};

  static void Describe(platform::ClassBuilder<AudioLinker>& c) {
    c.Name("Game.Audio.AudioLinker", "Game");
    c.Field("musicAS", &AudioLinker::musicAS);
    c.Field("specificMusicAS", &AudioLinker::specificMusicAS);
    c.Field("sfxAS", &AudioLinker::sfxAS);
  }

 protected:
  void Awake() override;
};

}  // namespace Game::Audio

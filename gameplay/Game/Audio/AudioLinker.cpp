// SPDX-License-Identifier: MIT
#include "gameplay/Game/Audio/AudioLinker.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace Game::Audio {

void AudioLinker::Awake() {
  // The sources serve every scene of the run.
  platform::Engine::Current().DontDestroyOnLoad(GetGameObject());
}

void AudioLinker::Constructor(AudioController& audioController) {
  audioController.SetMusicAudioSource(musicAS);
  audioController.SetSpecificMusicAudioSource(specificMusicAS);
  audioController.SetSFXAudioSource(sfxAS);
}

}  // namespace Game::Audio

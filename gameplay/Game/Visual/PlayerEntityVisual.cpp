// SPDX-License-Identifier: MIT
#include "Game/Visual/PlayerEntityVisual.h"

#include "platform/Transform.h"

namespace Game::Visual {

void PlayerEntityVisual::SetupPosition(const glm::vec3& position) { GetTransform().SetPosition(position); }

void PlayerEntityVisual::SetupRotation(const glm::quat& rotation) { GetTransform().SetRotation(rotation); }

void PlayerEntityVisual::PlayAudio(std::shared_ptr<platform::AudioClip> clip, bool loop) {
  auto* source = audioSource.Get();
  if (!source || !clip) return;
  source->SetClip(std::move(clip));
  source->SetLoop(loop);
  source->Play();
}

void PlayerEntityVisual::PlayWindSound(std::shared_ptr<platform::AudioClip> clip) {
  auto* source = windAS.Get();
  if (!source || !clip) return;
  source->SetClip(std::move(clip));
  source->SetLoop(true);
  source->Play();
}

void PlayerEntityVisual::StopPlayWindSound() {
  if (auto* source = windAS.Get()) source->Stop();
}

}  // namespace Game::Visual

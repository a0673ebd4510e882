// SPDX-License-Identifier: MIT
#include "gameplay/Game/Visual/PlayerEntityVisual.h"

#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace Game::Visual {

namespace {
// Hands the container's start and end calls to the hand, places the visual root and plays clips on
// two separate sources. Both kinds of sound go through one helper, which leaves the source as it
// is when the clip is null, so a missing clip does not silence what is playing.
void PlayOn(platform::AudioSource* source, std::shared_ptr<platform::AudioClip> clip, bool loop) {
  if (!source || !clip) return;
  source->SetClip(std::move(clip));
  source->SetLoop(loop);
  source->Play();
}
}  // namespace

void PlayerEntityVisual::Initialize() {
  // The hand found here is stored in the field, which is where Dispose looks for it.
  if (!handController) handController = GetGameObject().GetComponentInChildren<Tempovex::HandController>(true);
  if (Tempovex::HandController* hand = handController.Get()) hand->Initialize();
}

void PlayerEntityVisual::Dispose() {
  if (Tempovex::HandController* hand = handController.Get()) hand->Dispose();
}

void PlayerEntityVisual::SetupPosition(const glm::vec3& position) { GetTransform().SetPosition(position); }

void PlayerEntityVisual::SetupRotation(const glm::quat& rotation) { GetTransform().SetRotation(rotation); }

void PlayerEntityVisual::PlayAudio(std::shared_ptr<platform::AudioClip> clip, bool loop) {
  PlayOn(audioSource.Get(), std::move(clip), loop);
}

void PlayerEntityVisual::PlayWindSound(std::shared_ptr<platform::AudioClip> clip) {
  PlayOn(windAS.Get(), std::move(clip), true);
}

void PlayerEntityVisual::StopPlayWindSound() {
  if (auto* source = windAS.Get()) source->Stop();
}

}  // namespace Game::Visual

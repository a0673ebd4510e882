// SPDX-License-Identifier: MIT
#include "gameplay/Game/Hitboxes/AttachableGear.h"

#include <memory>

#include "foundation/Gameplay/EAudioType.h"
#include "foundation/SceneObjectExtensions.h"
#include "platform/CollisionDetectionMode.h"
#include "platform/ForceMode.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace Game::Hitboxes {

// Holds a piece still until it is blown off, then lets physics carry it and sounds its first
// counted collision. Reset runs at creation, finds the body and starts the silent time; Activate
// relies on the body found there. Reset leaves the collided flag alone, so resetting a piece that
// has already collided does not give it another sound.
void AttachableGear::Constructor(Audio::AudioController& audioController) { audioController_ = &audioController; }

bool AttachableGear::ObjectIsValid() const {
  return SceneObjectExtensions::IsValid(platform::Ref<platform::GameObject>(&GetGameObject()));
}

void AttachableGear::VirtualCreate() { Reset(); }

void AttachableGear::Reset() {
  if (ObjectIsValid()) {
    if (!rigidbody.IsValid()) rigidbody = GetComponent<platform::Rigidbody>();
    if (platform::Rigidbody* body = rigidbody.Get()) {
      body->SetIsKinematic(true);
      body->SetCollisionDetectionMode(platform::CollisionDetectionMode::ContinuousSpeculative);
    }
  }
  startTime = platform::Time::GameTime();
}

void AttachableGear::Activate(const glm::vec3& explosionPosition) {
  if (!ObjectIsValid()) return;
  GetTransform().SetParent(nullptr, true);
  platform::Rigidbody* body = rigidbody.Get();
  // Without a body the piece is still detached, but it gets no push.
  if (!body) return;
  // A kinematic body does not respond to forces, so this must come before the explosion force.
  body->SetIsKinematic(false);
  body->SetCollisionDetectionMode(platform::CollisionDetectionMode::ContinuousSpeculative);
  body->AddExplosionForce(kExplosionForce, explosionPosition, kExplosionRadius, 0.f, platform::ForceMode::Impulse);
}

void AttachableGear::OnCollisionEnter(const platform::Collision& /*collision*/) {
  // A collision in the silent time returns without setting the flag: one at 0.1 s is ignored and
  // one at 0.5 s can still sound.
  if (collided || platform::Time::GameTime() - startTime < kSilentAfterReset) return;
  // Set before the audio checks, so a busy or missing source uses up the piece's one chance.
  collided = true;
  platform::AudioSource* source = audioSource.Get();
  if (!source || source->IsPlaying() || !audioController_) return;
  std::shared_ptr<platform::AudioClip> clip;
  if (audioController_->TryGetClipByType(EAudioType::PropCollide, clip)) source->PlayOneShot(std::move(clip));
}

void AttachableGear::Describe(platform::ClassBuilder<AttachableGear>& c) {
  c.Name("Game.Hitboxes.AttachableGear", "Game");
  c.Field("audioSource", &AttachableGear::audioSource);
  c.Field("rigidbody", &AttachableGear::rigidbody);
}

}  // namespace Game::Hitboxes

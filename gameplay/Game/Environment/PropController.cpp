// SPDX-License-Identifier: MIT
#include "gameplay/Game/Environment/PropController.h"

#include <memory>

#include "platform/AudioClip.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

namespace Game::Environment {

// Answers hits reported by the object's hitbox with a sound on the prop's own source. Start
// records the time, seeds the random engine and subscribes to the hitbox; OnHit then applies the
// settle time, chooses a sound and plays it if the source is free. The subscription captures this,
// so OnDestroy has to release it.
void PropController::Construct(Audio::AudioController* audioController) { audioController_ = audioController; }

void PropController::Start() {
  startTime_ = platform::Time::GameTime();
  // Default-constructed engines would all run through the same sequence; the instance id gives
  // props their own.
  random_.seed(static_cast<std::uint32_t>(GetGameObject().InstanceId()) + 1u);
  ragdollHitbox_ = GetComponent<Hitboxes::RagdollHitbox>();
  if (Hitboxes::RagdollHitbox* hitbox = ragdollHitbox_.Get())
    hitSubscription_ = hitbox->OnHit.SubscribeScoped(
        [this](const glm::vec3& position, Weapon::EHitType type, float force) { OnHit(position, type, force); });
}

void PropController::OnDestroy() { hitSubscription_.Reset(); }

EAudioType PropController::SoundForHit(int draw) const {
  if (propType != EPropType::Car) return EAudioType::PropCollide;
  // With the default of 8, draws 0 to 7 give the hit sound and 8 or 9 the alarm. A value of 10 or
  // more rules the alarm out, and 0 or less leaves only the alarm.
  return draw < chanceToSpecSound ? EAudioType::HitCar : EAudioType::SignalingOfCar;
}

void PropController::OnHit(const glm::vec3& /*position*/, Weapon::EHitType /*hitType*/, float /*force*/) {
  if (static_cast<float>(platform::Time::GameTime() - startTime_) <= kSettleSeconds) return;
  const EAudioType sound = SoundForHit(std::uniform_int_distribution<int>(0, 9)(random_));
  platform::AudioSource* source = audioSource.Get();
  if (!source || source->IsPlaying() || !audioController_) return;
  // The volume stays on the source between hits, so the other sounds must set it back to 1 after a
  // quieter car hit.
  source->SetVolume(sound == EAudioType::HitCar ? kHitCarVolume : 1.f);
  std::shared_ptr<platform::AudioClip> clip;
  if (audioController_->TryGetClipByType(sound, clip)) source->PlayOneShot(std::move(clip));
}

void PropController::Describe(platform::ClassBuilder<PropController>& c) {
  c.Name("Game.Environment.PropController", "Game");
  c.Field("propType", &PropController::propType);
  c.Field("canKill", &PropController::canKill);
  c.Field("collisionMagnitudeForKill", &PropController::collisionMagnitudeForKill);
  c.Field("audioSource", &PropController::audioSource);
  c.Field("chanceToSpecSound", &PropController::chanceToSpecSound);
}

}  // namespace Game::Environment

// SPDX-License-Identifier: MIT
#include "gameplay/Game/Weapon/Bullet.h"

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/Tween.h"

namespace Game::Weapon {

// Turns contacts of a reusable projectile into events and leaves their consequences to the
// subscribers. Hit raises HitPlayer or PlayerHit depending on the hit type, while OnCollisionEnter
// raises HitPlayer or HitSomething depending on tags. Activate clears the state of the previous
// flight before marking the bullet active, and Deactivate switches the object off for a later
// reuse.
void Bullet::Awake() { rg_ = GetComponent<platform::Rigidbody>(); }

void Bullet::OnDestroy() { platform::Tween::KillByTarget(GetTransform()); }

void Bullet::Reset() {
  // A tween left over from the last flight would go on moving the transform during the new one.
  platform::Tween::KillByTarget(GetTransform());
  isPlayerHit_ = false;
  // Velocities are cleared only on a body that physics moves; a kinematic one is left alone.
  if (auto* body = rg_.Get(); body && !body->IsKinematic()) {
    body->SetVelocity(glm::vec3(0.f));
    body->SetAngularVelocity(glm::vec3(0.f));
  }
  GetGameObject().SetActive(true);
  if (auto* own = collider.Get()) own->SetEnabled(true);
  InSlowmoArea = false;
}

void Bullet::Activate() {
  Reset();
  // Reset does not touch this flag, so Reset alone shows the bullet without marking it active.
  active_ = true;
}

void Bullet::Deactivate() {
  if (auto* own = collider.Get()) own->SetEnabled(false);
  active_ = false;
  GetGameObject().SetActive(false);
}

void Bullet::Hit(const glm::vec3& hitPosition, float /*force*/, EHitType hitType, const glm::vec3& /*hitDirection*/) {
  // Contact without a swipe counts against the player: it raises the same event as striking the
  // character, and isPlayerHit_ stays unchanged.
  if (hitType == EHitType::WeaponWithoutSwipe) {
    HitPlayer.Invoke(*this);
    return;
  }
  isPlayerHit_ = true;
  PlayerHit.Invoke(*this, hitPosition);
  // A burst still playing is not restarted by a further hit.
  if (auto* particle = pushRocketParticle.Get(); particle && !particle->IsPlaying()) particle->Play();
}

glm::vec3 Bullet::LookAtPosition() const { return GetTransform().Position(); }

void Bullet::PlayAudio(std::shared_ptr<platform::AudioClip> clip, bool loop) {
  auto* source = audioSource.Get();
  if (!source) return;
  source->SetClip(std::move(clip));
  source->SetLoop(loop);
  source->Play();
}

void Bullet::StopPlayAudio() {
  auto* source = audioSource.Get();
  if (!source) return;
  source->Stop();
  source->SetClip(nullptr);
  source->SetLoop(false);
}

void Bullet::OnCollisionEnter(const platform::Collision& collision) {
  const platform::GameObject* other = collision.gameObject.Get();
  // A collider that belongs to another object's rigidbody (a compound) carries the tag of
  // either object.
  const platform::GameObject* body = collision.rigidbody ? &collision.rigidbody->GetGameObject() : nullptr;
  auto tagged = [&](const char* tag) { return (other && other->CompareTag(tag)) || (body && body->CompareTag(tag)); };
  // These tags raise no event. They are tested before the character tag, so when the collider and
  // its body carry different tags, ignoring wins.
  if (tagged(kPlayerWeaponTag) || tagged(kBazookaTag) || tagged(kGlassTag)) return;
  if (tagged(kPlayerCharacterTag)) {
    HitPlayer.Invoke(*this);
    return;
  }
  HitSomething.Invoke(*this);
}

void Bullet::Describe(platform::ClassBuilder<Bullet>& c) {
  c.Name("Game.Weapon.Bullet", "Game");
  c.Field("ParabollaHeight", &Bullet::ParabollaHeight);
  c.Field("bulletName", &Bullet::bulletName);
  c.Field("explosionPower", &Bullet::explosionPower);
  c.Field("radius", &Bullet::radius);
  c.Field("distanceToStartSlowmo", &Bullet::distanceToStartSlowmo);
  c.Field("speed", &Bullet::speed);
  c.Field("timeScaleInSlowMotion", &Bullet::timeScaleInSlowMotion);
  c.Field("speedMoveBack", &Bullet::speedMoveBack);
  c.Field("collider", &Bullet::collider);
  c.Field("pushRocketParticle", &Bullet::pushRocketParticle);
  c.Field("audioSource", &Bullet::audioSource);
}

}  // namespace Game::Weapon

// SPDX-License-Identifier: MIT
#include "gameplay/Game/Hitboxes/RagdollHitbox.h"

#include <cmath>
#include <string>

#include "platform/CollisionDetectionMode.h"
#include "platform/ForceMode.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace Game::Hitboxes {
namespace {

// Turns a hit on one body part into an event for its owner and then an impulse on the part's
// rigidbody. VirtualCreate finds that rigidbody, and the push, the ragdoll switches and the
// velocity reset all work on it; without one they return early, yet hits still raise OnHit. Hit
// runs in a fixed order: active check, cool-down, repair of bad numbers, event, push. The settings
// pointer given to Construct supplies the length of the cool-down.
constexpr platform::HapticPattern kAllPatterns[] = {
    platform::HapticPattern::Selection,   platform::HapticPattern::Success,     platform::HapticPattern::Warning,
    platform::HapticPattern::Failure,     platform::HapticPattern::LightImpact, platform::HapticPattern::MediumImpact,
    platform::HapticPattern::HeavyImpact, platform::HapticPattern::None,
};

// One NaN or infinite component is enough to fail the whole vector.
bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// Compares against platform::ToString, so the accepted names are exactly the platform's own, case
// included. On failure `pattern` is left untouched, and the hapticTypes setter in Describe relies
// on that to keep the old value.
bool TryParseHapticPattern(std::string_view name, platform::HapticPattern& pattern) {
  for (const platform::HapticPattern p : kAllPatterns) {
    if (name == platform::ToString(p)) {
      pattern = p;
      return true;
    }
  }
  return false;
}

// Keeps the address, not a copy: the settings must outlive this part, because DelayAfterHit reads
// them at each accepted hit.
void RagdollHitbox::Construct(const Settings::HitboxSettings& hitboxSettings) { hitboxSettings_ = &hitboxSettings; }

float RagdollHitbox::DelayAfterHit() const {
  return hitboxSettings_ ? hitboxSettings_->DelayAfterHit() : Settings::HitboxSettings::DefaultDelayAfterHit;
}

// Can run more than once, since SetRagdollCollisionsActive calls it whenever no valid rigidbody is
// held; the flag keeps the warning to one per part.
void RagdollHitbox::VirtualCreate() {
  rigidbody = GetComponent<platform::Rigidbody>();
  if (platform::Rigidbody* body = rigidbody.Get()) {
    body->SetCollisionDetectionMode(platform::CollisionDetectionMode::ContinuousSpeculative);
  } else if (!warnedNoRigidbody_) {
    warnedNoRigidbody_ = true;
    platform::Log::Warning("RagdollHitbox on '{}' has no Rigidbody on its object; its hits push nothing",
                           GetGameObject().Name());
  }
}

// Works in place, so Hit passes local copies of its const arguments. Each value is judged alone: a
// NaN force with a finite position becomes 0 while the position stays as given.
void RagdollHitbox::SanitizeHit(glm::vec3& hitPosition, float& force, glm::vec3& hitDirection) const {
  if (Finite(hitPosition) && std::isfinite(force) && Finite(hitDirection)) return;
  platform::Log::Error(
      "RagdollHitbox on '{}': a hit with a non-finite position, force or direction; "
      "the part's position, force 0 and no direction are used",
      GetGameObject().Name());
  if (!Finite(hitPosition)) hitPosition = GetTransform().Position();
  if (!std::isfinite(force)) force = 0.f;
  if (!Finite(hitDirection)) hitDirection = glm::vec3(0.f);
}

void RagdollHitbox::Hit(const glm::vec3& hitPosition, float force, Weapon::EHitType hitType,
                        const glm::vec3& hitDirection) {
  if (!isActive) return;
  const double now = platform::Time::GameTime();
  // The field holds the end of the cool-down, not the moment of the hit. With a delay of 0.5 s, a
  // hit at 10.0 stores 10.5: one at 10.4 is dropped, one at exactly 10.5 is accepted.
  if (now < timeLastHit) return;
  // Set before OnHit is raised, so with a positive delay a listener that hits this part again from
  // its handler is turned away instead of recursing.
  timeLastHit = now + DelayAfterHit();

  glm::vec3 position = hitPosition;
  glm::vec3 direction = hitDirection;
  SanitizeHit(position, force, direction);
  OnHit(position, hitType, force);

  // The owner may have turned the body dynamic (a death) while handling OnHit: push after it.
  platform::Rigidbody* body = rigidbody.Get();
  if (!body) return;
  // The direction is not normalised, so its length scales the push: force 10 along a unit vector
  // gives an impulse of 10 * 5 = 50, and a direction replaced by zero gives none.
  const bool weaponBlow = hitType == Weapon::EHitType::Weapon || hitType == Weapon::EHitType::WeaponWithoutSwipe;
  if (weaponBlow && hitBoxOwner == EHitBoxOwner::NPC)
    body->AddForce(direction * (force * kForceMultiplier), platform::ForceMode::Impulse);
  else
    body->AddExplosionForce(force * kForceMultiplier, position, kExplosionRadius, kExplosionUpwardsModifier,
                            platform::ForceMode::Impulse);
}

void RagdollHitbox::SetRagdollEnabled(bool isEnabled) {
  platform::Rigidbody* body = rigidbody.Get();
  if (!body) return;
  // Clears leftover motion before the switch, so a body that turns dynamic starts from rest.
  ResetRagdollRigidbody();
  body->SetIsKinematic(!isEnabled);
  body->SetDetectCollisions(isEnabled);
}

void RagdollHitbox::SetRagdollCollisionsActive(bool isEnabled) {
  // The call is virtual, so a derived part runs its whole creation here, not just the rigidbody
  // lookup.
  if (!rigidbody.IsValid()) VirtualCreate();
  platform::Rigidbody* body = rigidbody.Get();
  if (!body) return;
  ResetRagdollRigidbody();
  body->SetIsKinematic(true);
  body->SetDetectCollisions(isEnabled);
}

void RagdollHitbox::ResetRagdollRigidbody() {
  platform::Rigidbody* body = rigidbody.Get();
  if (!body) return;
  body->SetVelocity(glm::vec3(0.f));
  body->SetAngularVelocity(glm::vec3(0.f));
}

void RagdollHitbox::OnCollisionEnter(const platform::Collision& collision) {
  // Passes itself along, so one listener can serve many parts and still tell which was touched.
  if (isActive) OnHitSomething(collision, *this);
}

void RagdollHitbox::Describe(platform::ClassBuilder<RagdollHitbox>& c) {
  c.Name("Game.Hitboxes.RagdollHitbox", "Game");
  c.Field("isActive", &RagdollHitbox::isActive);
  c.Field("hitBoxOwner", &RagdollHitbox::hitBoxOwner);
  c.Property(
      "hapticTypes", [](const RagdollHitbox& h) { return std::string(platform::ToString(h.hapticTypes)); },
      [](RagdollHitbox& h, const std::string& name) {
        if (TryParseHapticPattern(name, h.hapticTypes)) return;
        platform::Log::Error("RagdollHitbox: hapticTypes '{}' is not a haptic pattern; {} is kept", name,
                             platform::ToString(h.hapticTypes));
      });
}

}  // namespace Game::Hitboxes

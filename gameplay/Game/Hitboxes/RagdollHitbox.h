// SPDX-License-Identifier: MIT
// One body part of a ragdoll character (or a prop that can be hit): it turns a hit into the
// OnHit event for its owner and a push of its own rigidbody, with a cool-down in game time, and
// reports the collisions of its rigidbody. A character switches all its parts to owner NPC and
// listens to them; while a part is inactive its hits and collisions are ignored.
#pragma once

#include <string_view>

#include <glm/vec3.hpp>

#include "gameplay/Game/Hitboxes/EHitBoxOwner.h"
#include "gameplay/Game/Settings/HitboxSettings.h"
#include "gameplay/Game/Tempovex/IHit.h"
#include "gameplay/Game/Weapon/EHitType.h"
#include "platform/Collision.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/HapticPattern.h"
#include "platform/ICollisionListener.h"
#include "platform/Injectable.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/TypeOf.h"

namespace Game::Hitboxes {

class RagdollHitbox : public platform::Component,
                      public platform::Injectable<RagdollHitbox>,
                      public Tempovex::IHit,
                      public platform::ICollisionListener {
 public:
  /// An accepted hit's force times this is the push of the part.
  static constexpr float kForceMultiplier = 5.f;
  static constexpr float kExplosionRadius = 5.f;
  static constexpr float kExplosionUpwardsModifier = 0.1f;

  /// Each accepted hit: world position, kind, force.
  platform::Event<const glm::vec3&, Weapon::EHitType, float> OnHit;
  /// The part's rigidbody began touching something while the part is active.
  platform::Event<const platform::Collision&, RagdollHitbox&> OnHitSomething;
  /// For the owner to listen to; nothing in the hitbox raises it.
  platform::Event<> DeadZoneHit;

  /// Hits and collisions are ignored while false.
  bool isActive = true;
  EHitBoxOwner hitBoxOwner = EHitBoxOwner::Props;
  /// Game time (Time::GameTime) at which the current cool-down ends.
  double timeLastHit = 0.0;
  /// What a weapon plays when it touches this part.
  platform::HapticPattern hapticTypes = platform::HapticPattern::HeavyImpact;

  /// Without it (a part made in code) the cool-down is HitboxSettings' default.
  void Construct(const Settings::HitboxSettings& hitboxSettings);

  /// The plain hit: ignored while inactive or cooling down; otherwise starts the cool-down,
  /// raises OnHit, then pushes the rigidbody: a weapon blow on a character's part along
  /// hitDirection, anything else as an explosion centred on hitPosition.
  void Hit(const glm::vec3& hitPosition, float force, Weapon::EHitType hitType, const glm::vec3& hitDirection) override;
  platform::HapticPattern GetHapticTypes() const override { return hapticTypes; }
  /// Switches hits and collisions on or off.
  virtual void SetActiveHitbox(bool isEnabled) { isActive = isEnabled; }

  bool IsActive() const { return isActive; }
  EHitBoxOwner HitBoxOwner() const { return hitBoxOwner; }
  void SetHitBoxOwner(EHitBoxOwner owner) { hitBoxOwner = owner; }
  /// Seconds of game time of the cool-down.
  float DelayAfterHit() const;
  /// The part's own rigidbody (found at creation); null before that or when there is none.
  platform::Rigidbody* GetRigidbody() const { return rigidbody.Get(); }

  /// Stops the body; enabled: a dynamic body that collides (the ragdoll falls), disabled: a
  /// kinematic one that collides with nothing.
  void SetRagdollEnabled(bool isEnabled);
  /// Stops the body and makes it kinematic; it collides exactly when `isEnabled`. Finds the
  /// rigidbody first when the part has not been created yet.
  void SetRagdollCollisionsActive(bool isEnabled);
  /// Zero linear and angular velocity.
  void ResetRagdollRigidbody();

  void OnCollisionEnter(const platform::Collision& collision) override;

  static void Describe(platform::ClassBuilder<RagdollHitbox>& c);

 protected:
  void Awake() override { VirtualCreate(); }
  /// Runs at creation: finds the own rigidbody and sets continuous speculative detection.
  virtual void VirtualCreate();
  /// Replaces non-finite hit values with safe ones (position: the part's, force and direction:
  /// zero), with an error in the log.
  void SanitizeHit(glm::vec3& hitPosition, float& force, glm::vec3& hitDirection) const;

  platform::Ref<platform::Rigidbody> rigidbody;

 private:
  const Settings::HitboxSettings* hitboxSettings_ = nullptr;
  bool warnedNoRigidbody_ = false;
};

/// The haptic pattern named `name` ("HeavyImpact"); false when no pattern has that name.
bool TryParseHapticPattern(std::string_view name, platform::HapticPattern& pattern);

}  // namespace Game::Hitboxes

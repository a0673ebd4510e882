// SPDX-License-Identifier: MIT
#include "gameplay/Game/Weapon/WeaponController.h"

#include <algorithm>
#include <cmath>

#include "gameplay/Game/Tempovex/IHit.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Rigidbody.h"

namespace Game::Weapon {
namespace {

// `value` within [low, high]; a NaN reads as `low`, and `low` wins when the bounds are crossed.
float ClampForce(float value, float low, float high) {
  // The negated test is what catches NaN: comparisons with NaN are false, so `value < low` would
  // let it through to the target.
  if (!(value >= low)) return low;
  // With crossed bounds such as low 5 and high 2, a value of 6 passes the first test, exceeds
  // high, and max(2, 5) returns 5.
  return value > high ? std::max(high, low) : value;
}

void SetGroupActive(const platform::Ref<platform::GameObject>& group, bool active) {
  if (platform::GameObject* object = group.Get()) object->SetActive(active);
}

}  // namespace

void WeaponController::Construct(IHapticService* hapticController) { hapticController_ = hapticController; }

// Applies the authored flag to both collider groups, so they match it from the start however the
// template left them.
void WeaponController::Awake() { SetCanHit(hitWithSwipe); }

void WeaponController::SetCanHit(bool canHit) {
  hitWithSwipe = canHit;
  SetGroupActive(canHitColliders, canHit);
  SetGroupActive(canNotHitColliders, !canHit);
}

void WeaponController::SetForce(float percentMaxForce) {
  // NaN is tested first because std::clamp would hand it back unchanged.
  const float t = std::isnan(percentMaxForce) ? 0.f : std::clamp(percentMaxForce, 0.f, 1.f);
  // With minForce 2 and maxForce 10, a percentMaxForce of 0.25 gives 2 + 8 * 0.25 = 4, and 1.5 is
  // cut to 1 and gives 10.
  currentForce = minForce + (maxForce - minForce) * t;
}

void WeaponController::OnCollisionEnter(const platform::Collision& collision) {
  const EHitType hitType = hitWithSwipe ? EHitType::Weapon : EHitType::WeaponWithoutSwipe;

  // The touched object is the one of the other rigidbody, or of the collider when it is static.
  platform::GameObject* touched = nullptr;
  if (platform::Rigidbody* body = collision.rigidbody.Get())
    touched = &body->GetGameObject();
  else if (platform::Collider* collider = collision.collider.Get())
    touched = &collider->GetGameObject();
  else
    touched = collision.gameObject.Get();
  Tempovex::IHit* target = touched ? touched->GetComponent<Tempovex::IHit>() : nullptr;

  // Stands before the return below because a touch without a target also triggers, with the None
  // pattern.
  if (hapticController_) hapticController_->Trigger(target ? target->GetHapticTypes() : platform::HapticPattern::None);
  if (!target) return;

  // `touched` cannot be null here, since the target was found through it. A collision without
  // contacts uses the object's own position.
  const glm::vec3 point = collision.contacts.empty() ? touched->GetTransform().Position() : collision.contacts[0].point;
  // currentForce is a public field that starts at 0, so it is clamped again: a touch before the
  // first SetForce lands with minForce, not 0.
  target->Hit(point, ClampForce(currentForce, minForce, maxForce), hitType, currentHitDirection);
}

void WeaponController::Describe(platform::ClassBuilder<WeaponController>& c) {
  // currentForce and currentHitDirection are left out of the description: they are swing state,
  // set at run time.
  c.Name("Game.Weapon.WeaponController", "Game");
  c.Field("handSpawnPointTransform", &WeaponController::handSpawnPointTransform);
  c.Field("trailSpawnPointTransform", &WeaponController::trailSpawnPointTransform);
  c.Field("minForce", &WeaponController::minForce);
  c.Field("maxForce", &WeaponController::maxForce);
  c.Field("canHitColliders", &WeaponController::canHitColliders);
  c.Field("canNotHitColliders", &WeaponController::canNotHitColliders);
  c.Field("hitWithSwipe", &WeaponController::hitWithSwipe);
}

}  // namespace Game::Weapon

// SPDX-License-Identifier: MIT
// The melee enemy with a shield on its arm: the shield takes the first hit (it is knocked off
// and turns gray, and the character ignores every hit on its body for 0.5 s of real time, so the
// same swing cannot kill it); the next hit on the body kills it as usual. A character that dies
// with its shield still held keeps it: the shield rides on the arm and falls with the body.
#pragma once

#include <string>

#include "gameplay/Game/Controllers/HostileNPC.h"
#include "gameplay/Game/Hitboxes/ShieldRagdollHitbox.h"
#include "platform/Collider.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/Renderer.h"
#include "platform/TypeOf.h"

namespace Game::Controllers {

class HostileNPCWithShield : public HostileNPC {
 public:
  /// Real-time seconds the body's hitboxes stay off after the shield's hit.
  static constexpr float kHitboxesOffAfterShieldHit = 0.5f;

  platform::Ref<Hitboxes::ShieldRagdollHitbox> shield;
  /// The collider of the arm that holds the shield; off while the shield is held.
  platform::Ref<platform::Collider> armCollider;
  platform::Ref<platform::Renderer> shieldRenderer;

  /// The shield took its first hit.
  void OnShieldHit();
  /// The id of the delayed call that switches the body's hitboxes on again after the shield's hit.
  std::string HitboxesBackTweenId() const;
  void Kill(const glm::vec3& hitPosition, bool shouldTriggerOnDeath) override;

  static void Describe(platform::ClassBuilder<HostileNPCWithShield>& c);

 protected:
  void VirtualCreate() override;
  void VirtualDestroy() override;

 private:
  void GrayOutShield();

  platform::ScopedSubscription shieldSubscription_;
};

}  // namespace Game::Controllers

// SPDX-License-Identifier: MIT
#include "gameplay/Game/Controllers/HostileNPCWithShield.h"

#include <vector>

#include <fmt/format.h>

#include "platform/GameObject.h"
#include "platform/Tween.h"

namespace Game::Controllers {

void HostileNPCWithShield::VirtualCreate() {
  HostileNPC::VirtualCreate();
  if (auto* held = shield.Get()) shieldSubscription_ = held->ShieldHit.SubscribeScoped([this] { OnShieldHit(); });
}

void HostileNPCWithShield::VirtualDestroy() {
  shieldSubscription_.Reset();
  HostileNPC::VirtualDestroy();
}

void HostileNPCWithShield::OnShieldHit() {
  if (!IsAlive()) return;
  PlaySound(EAudioType::ShieldHit);
  if (auto* arm = armCollider.Get()) arm->SetEnabled(true);
  for (const auto& ref : hitboxes)
    if (auto* hitbox = ref.Get()) hitbox->SetActiveHitbox(false);
  // Real time, so slow motion does not stretch it; bound to the character's object and holding
  // its parts by weak handle, so it never reaches a part or a level that is gone.
  platform::Tween::DelayedCall(
      kHitboxesOffAfterShieldHit,
      [parts = hitboxes] {
        for (const auto& ref : parts)
          if (auto* hitbox = ref.Get()) hitbox->SetActiveHitbox(true);
      },
      platform::Clock::Real)
      .SetId(HitboxesBackTweenId())
      .SetTarget(GetGameObject());
  GrayOutShield();
}

std::string HostileNPCWithShield::HitboxesBackTweenId() const {
  return fmt::format("NPC_SHIELD_HITBOXES_BACK_{0}", GetGameObject().InstanceId());
}

void HostileNPCWithShield::Kill(const glm::vec3& hitPosition, bool shouldTriggerOnDeath) {
  if (!IsAlive()) return;
  HostileNPC::Kill(hitPosition, shouldTriggerOnDeath);
  auto* held = shield.Get();
  if (!held || held->IsActivated()) return;
  if (auto* arm = armCollider.Get()) arm->SetEnabled(true);
  GrayOutShield();
  held->TurnOnBaseCollider();
  // Still held: it rides on the falling arm (kinematic under it, touching nothing) instead of
  // dropping off on its own.
  held->SetRagdollCollisionsActive(false);
}

void HostileNPCWithShield::GrayOutShield() {
  if (shieldRenderer.IsValid()) StartGrayTween({shieldRenderer});
}

void HostileNPCWithShield::Describe(platform::ClassBuilder<HostileNPCWithShield>& c) {
  c.Name("Game.Controllers.HostileNPCWithShield", "Game");
  c.Base<HostileNPC>();
  c.Field("shield", &HostileNPCWithShield::shield);
  c.Field("armCollider", &HostileNPCWithShield::armCollider);
  c.Field("shieldRenderer", &HostileNPCWithShield::shieldRenderer);
}

}  // namespace Game::Controllers

// SPDX-License-Identifier: MIT
#include "gameplay/Game/Controllers/HostileShootingNPC.h"

#include "gameplay/Game/Controllers/HostileShootingNpcBehaviour.h"
#include "platform/Log.h"

namespace Game::Controllers {

// Connects one shooter to the behaviour shared by its level. Update hands the character over each
// frame so that the shooting animation can be triggered, and that animation's event later returns
// through ShootAnimationEvent, which asks the same behaviour for the rocket. Both paths check the
// pointer stored by Construct, so injection has to come first for the character to shoot.
void HostileShootingNPC::Construct(HostileShootingNpcBehaviour* hostileNpcBehaviour) {
  shootingBehaviour_ = hostileNpcBehaviour;
}

void HostileShootingNPC::Update() {
  if (IsInitialized() && IsAlive()) {
    if (shootingBehaviour_) {
      shootingBehaviour_->ProcessNpcBehaviour(*this);
    } else if (!warnedNoShootingBehaviour_) {
      // Set before logging, so the error appears once per shooter and not every frame.
      warnedNoShootingBehaviour_ = true;
      platform::Log::Error(
          "HostileShootingNPC '{}' has no HostileShootingNpcBehaviour in its context: it does not shoot", Name());
    }
  }
  // Stays outside the alive check, because the step above is skipped once the character is dead.
  DestroyDeadIfNecessary();
}

void HostileShootingNPC::ShootAnimationEvent() {
  if (!IsAlive()) return;
  OnShotPerformed.Invoke();
  if (auto* particle = fireParticle.Get()) particle->Play();
  if (shootingBehaviour_) shootingBehaviour_->ShootToPlayer(*this);
}

void HostileShootingNPC::Kill(const glm::vec3& hitPosition, bool shouldTriggerOnDeath) {
  if (isImmortal_) return;
  HostileNPC::Kill(hitPosition, shouldTriggerOnDeath);
}

void HostileShootingNPC::Describe(platform::ClassBuilder<HostileShootingNPC>& c) {
  c.Name("Game.Controllers.HostileShootingNPC", "Game");
  c.Base<HostileNPC>();
  c.Field("delayBetweenShoot", &HostileShootingNPC::delayBetweenShoot);
  c.Field("spawnBulletPoint", &HostileShootingNPC::spawnBulletPoint);
  c.Field("bulletName", &HostileShootingNPC::bulletName);
  c.Field("fireParticle", &HostileShootingNPC::fireParticle);
}

}  // namespace Game::Controllers

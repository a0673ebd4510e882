// SPDX-License-Identifier: MIT
// The rocket shooter: a hostile character that stands still, faces the player and plays its
// shooting animation every delayBetweenShoot seconds of game time; an event of that animation
// ("ShootAnimationEvent") fires one rocket from its muzzle at the camera. Its per-frame logic is
// the shared HostileShootingNpcBehaviour; everything else (activation, hits, death, removal of
// the body) is the hostile character's. An immortal shooter (the helicopter's rider) cannot be
// killed. Main thread.
#pragma once

#include <string>
#include <tuple>

#include <glm/vec3.hpp>

#include "gameplay/Game/Controllers/HostileNPC.h"
#include "gameplay/Game/Controllers/HostileShootingNpcBehaviour.h"
#include "platform/Event.h"
#include "platform/Injectable.h"
#include "platform/Object.h"
#include "platform/ParticleSystem.h"
#include "platform/Transform.h"
#include "platform/TypeOf.h"

namespace Game::Controllers {

class HostileShootingNPC : public platform::Injectable<HostileShootingNPC, HostileNPC> {
 public:
  // Authored on the template.
  /// Game-time seconds between shots.
  float delayBetweenShoot = 2.f;
  /// The muzzle: rockets start here.
  platform::Ref<platform::Transform> spawnBulletPoint;
  /// Which rocket it fires: the template "Game/Bullets/" + bulletName.
  std::string bulletName = "Rocket";
  /// Played at each shot; may be absent.
  platform::Ref<platform::ParticleSystem> fireParticle;

  /// Raised when it fires (the helicopter listens).
  platform::Event<> OnShotPerformed;

  /// Injection by the level context; the behaviour may be missing (null), and the shooter then
  /// stands idle.
  void Construct(HostileShootingNpcBehaviour* hostileNpcBehaviour);
  static constexpr auto InjectMethods = std::tuple{&HostileNPC::Construct, &HostileShootingNPC::Construct};

  float DelayBetweenShoot() const { return delayBetweenShoot; }
  platform::Transform* SpawnBulletPoint() const { return spawnBulletPoint.Get(); }
  const std::string& BulletName() const { return bulletName; }
  /// Game time of the last shot (0 before the first).
  float LastShootTime() const { return lastShootTime_; }
  void SetLastShootTime(float gameTime) { lastShootTime_ = gameTime; }
  bool IsImmortal() const { return isImmortal_; }
  void SetIsImmortal(bool immortal) { isImmortal_ = immortal; }
  HostileShootingNpcBehaviour* ShootingBehaviour() const { return shootingBehaviour_; }

  /// Called by the shooting animation's event: raises OnShotPerformed, plays fireParticle and
  /// fires one rocket. Nothing once dead.
  void ShootAnimationEvent();
  /// Nothing while immortal; otherwise the character's death.
  void Kill(const glm::vec3& hitPosition, bool shouldTriggerOnDeath) override;

  static void Describe(platform::ClassBuilder<HostileShootingNPC>& c);

 protected:
  /// Each frame: the shooting step while initialized and alive, then the dead body's removal.
  void Update() override;

 private:
  HostileShootingNpcBehaviour* shootingBehaviour_ = nullptr;
  float lastShootTime_ = 0.f;
  bool isImmortal_ = false;
  bool warnedNoShootingBehaviour_ = false;
};

}  // namespace Game::Controllers

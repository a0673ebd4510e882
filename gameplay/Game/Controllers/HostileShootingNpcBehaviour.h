// SPDX-License-Identifier: MIT
// The per-frame logic shared by every rocket shooter of a level: each living, activated shooter
// calls ProcessNpcBehaviour with itself once per frame. The shooter idles for its
// idleDurationOnActivation, then stands (gravity only), faces the player on the horizontal plane
// and, while it may shoot, sets its "ShootAttack" trigger every delayBetweenShoot seconds of game
// time; the shooting animation's event fires the rocket (ShootToPlayer). After a revive the
// first shooter to run a step fires at once. A single service of the level context; main thread.
#pragma once

#include "platform/Ctor.h"
#include "platform/Event.h"
#include "platform/IDisposable.h"
#include "platform/IInitializable.h"
#include "platform/SignalBus.h"

namespace Signals {
struct RevivePlayerSignal;
}

namespace Game::Controllers {

class CameraController;
class HostileShootingNPC;
class PlayerController;
class ShootController;

class HostileShootingNpcBehaviour : public platform::IInitializable, public platform::IDisposable {
 public:
  /// The animator trigger of the shooting animation, "ShootAttack".
  static int Shoot();
  /// Without a camera rockets fly at this height above the player's place on the route.
  static constexpr float kEyeHeightWithoutCamera = 1.6f;

  /// `cameraController` may be null (a level without a camera): rockets then fly at the player's
  /// eye height above the route.
  using InjectCtor = platform::Ctor<PlayerController&, ShootController&, CameraController*, platform::SignalBus&>;
  HostileShootingNpcBehaviour(PlayerController& player, ShootController& shootController,
                              CameraController* cameraController, platform::SignalBus& signalBus);
  ~HostileShootingNpcBehaviour() override;
  HostileShootingNpcBehaviour(const HostileShootingNpcBehaviour&) = delete;
  HostileShootingNpcBehaviour& operator=(const HostileShootingNpcBehaviour&) = delete;

  /// Listens for the player's revive.
  void Initialize() override;
  /// Stops listening.
  void Dispose() override;

  /// One step of an activated, living shooter.
  void ProcessNpcBehaviour(HostileShootingNPC& npc);
  /// Fires the shooter's rocket from its muzzle at the camera; a batted one flies back to where
  /// the shooter's ragdoll root is now.
  void ShootToPlayer(HostileShootingNPC& npc);
  /// The next shooter to run a step fires at once.
  void ProceedPlayerReviveSignal(const Signals::RevivePlayerSignal& signal);

  bool IgnoreCooldown() const { return ignoreCooldown_; }
  ShootController& Shooting() const { return shootController_; }

 private:
  PlayerController& player_;
  ShootController& shootController_;
  CameraController* cameraController_;
  platform::SignalBus& signalBus_;
  bool ignoreCooldown_ = false;
  platform::ScopedSubscription reviveSubscription_;
};

}  // namespace Game::Controllers

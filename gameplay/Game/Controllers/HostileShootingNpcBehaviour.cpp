// SPDX-License-Identifier: MIT
#include "gameplay/Game/Controllers/HostileShootingNpcBehaviour.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "foundation/Signals/RevivePlayerSignal.h"
#include "gameplay/Game/Controllers/CameraController.h"
#include "gameplay/Game/Controllers/HostileShootingNPC.h"
#include "gameplay/Game/Controllers/PlayerController.h"
#include "gameplay/Game/Controllers/ShootController.h"
#include "platform/Animator.h"
#include "platform/CharacterController.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace Game::Controllers {

// Splits a shot into two stages: ProcessNpcBehaviour sets the animator trigger, and ShootToPlayer
// launches the rocket when the animation calls back. Idle time and last shot time are kept per
// shooter, while ignoreCooldown_ is one flag shared by all of them. The revive signal sets that
// flag only between Initialize and Dispose.
int HostileShootingNpcBehaviour::Shoot() {
  static const int id = platform::Animator::StringToHash("ShootAttack");
  return id;
}

HostileShootingNpcBehaviour::HostileShootingNpcBehaviour(PlayerController& player, ShootController& shootController,
                                                         CameraController* cameraController,
                                                         platform::SignalBus& signalBus)
    : player_(player), shootController_(shootController), cameraController_(cameraController), signalBus_(signalBus) {}

HostileShootingNpcBehaviour::~HostileShootingNpcBehaviour() = default;

void HostileShootingNpcBehaviour::Initialize() {
  reviveSubscription_ = signalBus_.SubscribeScoped(this, &HostileShootingNpcBehaviour::ProceedPlayerReviveSignal);
}

void HostileShootingNpcBehaviour::Dispose() { reviveSubscription_.Reset(); }

void HostileShootingNpcBehaviour::ProceedPlayerReviveSignal(const Signals::RevivePlayerSignal& /*signal*/) {
  ignoreCooldown_ = true;
}

void HostileShootingNpcBehaviour::ProcessNpcBehaviour(HostileShootingNPC& npc) {
  NpcBehaviourData& data = npc.BehaviourData();
  // The step that uses up the idle time still returns: with 0.03 s left and 0.02 s frames, two
  // steps idle and the third acts.
  if (data.idleDurationOnActivation > 0.f) {
    data.idleDurationOnActivation -= platform::Time::DeltaTime();
    return;
  }
  if (auto* controller = npc.CharacterController()) controller->SimpleMove(glm::vec3(0.f));

  const glm::vec3 position = npc.Position();
  // Taking the shooter's own height for the target keeps the direction level, so the body does not
  // tilt.
  const glm::vec3 toPlayer = glm::vec3(player_.Position().x, position.y, player_.Position().z) - position;
  // Normalizing a zero vector would give an invalid rotation; a shooter at the player's spot keeps
  // its facing.
  if (glm::length(toPlayer) > 1e-5f)
    npc.SetRotation(glm::quatLookAtLH(glm::normalize(toPlayer), glm::vec3(0.f, 1.f, 0.f)));

  // Returning here leaves ignoreCooldown_ set for a shooter that may shoot.
  if (!data.isAllowedToShoot) return;
  const float now = static_cast<float>(platform::Time::GameTime());
  // The comparison is strict: after a shot at 10 s with a 2 s delay, 12 s is still too early.
  if (now - npc.LastShootTime() > npc.DelayBetweenShoot() || ignoreCooldown_) {
    ignoreCooldown_ = false;
    // Counted from the trigger, not from the rocket's launch later in the animation.
    npc.SetLastShootTime(now);
    if (auto* animator = npc.Animator()) animator->SetTrigger(Shoot());
  }
}

void HostileShootingNpcBehaviour::ShootToPlayer(HostileShootingNPC& npc) {
  const glm::vec3 target = cameraController_ ? cameraController_->GetTransform().Position()
                                             : player_.Position() + glm::vec3(0.f, kEyeHeightWithoutCamera, 0.f);
  shootController_.Shoot(npc.SpawnBulletPoint(), target, npc.LookAtPosition(), npc.BulletName());
}

}  // namespace Game::Controllers

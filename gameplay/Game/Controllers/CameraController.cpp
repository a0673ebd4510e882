// SPDX-License-Identifier: MIT
#include "gameplay/Game/Controllers/CameraController.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "foundation/Signals/ChangeJumpParticleStateSignal.h"
#include "foundation/Signals/PlayerDeathSignal.h"
#include "foundation/Utility/QuaternionExtensions.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/LayerMask.h"
#include "platform/ParticleSystem.h"
#include "platform/Physics.h"
#include "platform/Time.h"

namespace Game::Controllers {

// Keeps the base position, the rotation and the shake offset in separate fields and combines them,
// with the settings' eye offset, in the object's transform. Update renews the shake offset;
// LateUpdate then moves the base position after a follow target, turns the rotation and finishes
// with Place. Place overwrites the transform, so a lasting change of pose has to go into the
// fields. Distances, turning and the visibility ray start from the transform, that is from the
// last placed pose, shake included.
CameraController::CameraController()
    : nonCharacterLayerMask_(~platform::LayerMask::GetMask("Character")),
      npcLayerMask_(platform::LayerMask::GetMask("NPC")) {}

void CameraController::Construct(const Settings::PlayerSettings& playerSettings, platform::SignalBus& signalBus) {
  playerSettings_ = playerSettings;
  fieldOfView_ = playerSettings_.CameraFieldOfView();
  if (platform::Camera* camera = Camera()) camera->SetFieldOfView(fieldOfView_);
  // Scoped subscriptions: the bus belongs to the project context, which may end before this
  // scene object is destroyed (at quit), so ending them must not reach into a bus that is gone.
  deathSubscription_ = signalBus.SubscribeScoped<Signals::PlayerDeathSignal>(
      [this](const Signals::PlayerDeathSignal&) { ProcessPlayerDeathSignal(); });
  jumpParticleSubscription_ = signalBus.SubscribeScoped<Signals::ChangeJumpParticleStateSignal>(
      [this](const Signals::ChangeJumpParticleStateSignal& signal) { ProcessChangeJumpParticleSignal(signal); });
}

// Both handlers capture this, so the subscriptions end here, before the object's memory goes away.
void CameraController::OnDestroy() {
  deathSubscription_.Reset();
  jumpParticleSubscription_.Reset();
}

platform::Camera* CameraController::Camera() {
  // The flag is separate from the reference so that a failed lookup is remembered too: an engine
  // camera added after the first call is not found.
  if (!cameraLookedUp_) {
    camera_ = GetGameObject().GetComponent<platform::Camera>();
    cameraLookedUp_ = true;
  }
  return camera_.Get();
}

void CameraController::SetJumpParticleSystem(platform::ParticleSystem* particles) { jumpParticleSystem_ = particles; }

void CameraController::SetPosition(const glm::vec3& position) {
  cameraPosition_ = position;
  GetTransform().SetPosition(cameraPosition_ + shakeShift_ + playerSettings_.CameraOffset());
}

void CameraController::ForceSetRotation(const glm::quat& rotation) {
  // The field has to change along with the transform, or the next Place would bring back the old
  // rotation.
  rotation_ = rotation;
  GetTransform().SetRotation(rotation);
}

void CameraController::SetLookAtTransform(platform::Transform* target) {
  // A null target makes the visibility check fail, so the next LateUpdate turns to the look-at
  // point if one is set.
  trLookAtOverriden_ = target;
  lookAtOverrideTimeLeft_ = playerSettings_.KillCamFollowTimeSeconds();
}

void CameraController::SetFollowTarget(platform::Transform* target) {
  // This class does not set the time scale back. The follow target also outlasts the look-at
  // override, which ends separately.
  platform::Time::SetTimeScale(0.2f);
  trLookAtOverriden_ = target;
  trFollowTarget_ = target;
  followTargetDistance_ = kFollowTargetDistance;
  lookAtOverrideTimeLeft_ = playerSettings_.KillCamFollowTimeSeconds();
}

void CameraController::Shake() { Shake(playerSettings_.CameraShakeDuration(), playerSettings_.CameraShakePower()); }

void CameraController::Shake(float duration, float maxShiftDistance) {
  RunningShake shake{platform::Time::UnscaledTime(), duration, maxShiftDistance};
  // The first offset is written at once, the next ones once per frame.
  if (StepShake(shake)) shakes_.push_back(shake);
}

bool CameraController::StepShake(const RunningShake& shake) {
  // The subtraction is done in double and narrowed afterwards, so short times stay precise late in
  // a long run.
  const float elapsed = static_cast<float>(platform::Time::UnscaledTime() - shake.start);
  // Written as a negated comparison, this also ends a shake of zero, negative or NaN duration
  // before the division below.
  if (!(elapsed < shake.duration)) return false;
  const float k = playerSettings_.CameraShakePattern().Evaluate(std::clamp(elapsed / shake.duration, 0.f, 1.f));
  std::uniform_real_distribution<float> unit(-1.f, 1.f);
  const float r1 = unit(random_);
  const float r2 = unit(random_);
  // With a duration of 0.5 and 0.2 elapsed the pattern is read at 0.4; if it gives 0.5, a draw of
  // -0.6 and a maximum shift of 0.1 make an offset of -0.03. The offset is assigned, not added:
  // with several shakes running, the last one in the list decides it.
  shakeShift_ = glm::vec3(k * r1 * shake.maxShiftDistance, k * r2 * shake.maxShiftDistance, 0.f);
  return true;
}

void CameraController::Update() {
  if (shakes_.empty()) return;
  std::erase_if(shakes_, [this](const RunningShake& shake) { return !StepShake(shake); });
  // Once the last shake is over the camera goes back to its exact pose.
  if (shakes_.empty()) shakeShift_ = glm::vec3(0.f);
}

void CameraController::LateUpdate() {
  platform::Transform& self = GetTransform();
  if (platform::Transform* follow = trFollowTarget_.Get()) {
    const glm::vec3 toTarget = follow->Position() - self.Position();
    const float distance = glm::length(toTarget);
    if (distance > followTargetDistance_) {
      glm::vec3 direction = toTarget / distance;
      // Flattened without normalizing again, so a height difference shortens the step. For a
      // target at (6, -8, 0) from the camera the distance is 10 and the excess 5, and the camera
      // moves 0.6 * 5 = 3 along x.
      direction.y = 0.f;
      cameraPosition_ += direction * (distance - followTargetDistance_);
    }
  }

  // The time is tested first, so an expired override casts no ray and does not advance the hidden
  // timer. The check fails for a missing target, which is why the branch can dereference it.
  if (lookAtOverrideTimeLeft_ > 0.f && CheckKillCamObjectVisible()) {
    lookAtOverrideTimeLeft_ -= platform::Time::UnscaledDeltaTime();
    LookAtPoint(trLookAtOverriden_->Position());
  } else if (lookAtPoint_.has_value()) {
    // Giving up is final: a target that reappears is not picked up again. Without a look-at point
    // this branch is skipped, the rotation holds and the check runs again next frame.
    killCamRayCastTimer_ = 0.f;
    trLookAtOverriden_.Reset();
    lookAtOverrideTimeLeft_ = 0.f;
    LookAtPoint(*lookAtPoint_);
  }
  Place();
}

void CameraController::Place() {
  platform::Transform& self = GetTransform();
  self.SetPosition(cameraPosition_ + shakeShift_ + playerSettings_.CameraOffset());
  self.SetRotation(rotation_);
}

void CameraController::LookAtPoint(const glm::vec3& point) {
  const glm::vec3 toPoint = point - GetTransform().Position();
  // Looking at the camera's own position has no direction: keep turning towards the last one.
  if (glm::dot(toPoint, toPoint) <= 1e-12f) return;
  const glm::quat target = glm::quatLookAtLH(glm::normalize(toPoint), glm::vec3(0.f, 1.f, 0.f));
  // The velocity field carries the turning speed between calls, and a call advances by a whole
  // frame's time, so a second call in one frame would turn the camera faster.
  rotation_ = Utility::QuaternionExtensions::SmoothDamp(rotation_, target, cameraVelocity_, kRotationSmoothTime,
                                                        playerSettings_.CameraRotationSpeed(),
                                                        platform::Time::UnscaledDeltaTime());
}

bool CameraController::CheckKillCamObjectVisible() {
  platform::Transform* target = trLookAtOverriden_.Get();
  if (target == nullptr) return false;
  const glm::vec3 from = GetTransform().Position();
  const glm::vec3 line = target->Position() - from;
  const float length = glm::length(line);
  cachedHit_ = platform::RaycastHit{};
  bool hit = false;
  // The ray ends at the target's position, so things behind it do not count. A zero length has no
  // direction and casts nothing.
  if (length > 0.f) hit = platform::Physics::Raycast(from, line / length, cachedHit_, length, nonCharacterLayerMask_);
  if (hit) {
    platform::Collider* collider = cachedHit_.collider.Get();
    if (collider != nullptr) {
      const int layer = collider->GetGameObject().Layer();
      // A hit on the NPC layer counts as seen, even if it belongs to another NPC than the target.
      // The range test keeps the shift within the mask's 32 bits.
      if (layer >= 0 && layer < 32 && (npcLayerMask_ & (1u << layer)) != 0) {
        killCamRayCastTimer_ = 0.f;
        return true;
      }
    }
  }
  // Hitting something else and hitting nothing both count as hidden.
  return TickAndCheckKillCamRayTimer();
}

bool CameraController::TickAndCheckKillCamRayTimer() {
  // Runs on scaled time, unlike the override's countdown: at a time scale of 0.2 the 0.5 s limit
  // lasts 2.5 real seconds.
  killCamRayCastTimer_ += platform::Time::DeltaTime();
  return killCamRayCastTimer_ < kKillCamRayCastMaxTime;
}

void CameraController::ProcessPlayerDeathSignal() { Shake(); }

void CameraController::ProcessChangeJumpParticleSignal(const Signals::ChangeJumpParticleStateSignal& signal) {
  platform::ParticleSystem* particles = jumpParticleSystem_.Get();
  if (particles == nullptr) return;
  if (!signal.Active || particles->IsPlaying())
    particles->Stop();
  else
    particles->Play();
}

}  // namespace Game::Controllers

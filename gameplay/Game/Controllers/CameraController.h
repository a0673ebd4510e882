// SPDX-License-Identifier: MIT
// The first-person camera of a level. The player's run places it (SetPosition) and names the
// point to look at; each frame (LateUpdate) it trails a follow target, turns smoothly towards
// the kill-cam target while that stays visible or else towards the look-at point, and places
// the object at base position + shake offset + eye offset. Turning and shaking run on the
// unscaled clock, so they keep their real speed in slow motion. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "gameplay/Game/Settings/PlayerSettings.h"
#include "platform/Component.h"
#include "platform/Injectable.h"
#include "platform/Object.h"
#include "platform/ParticleSystem.h"
#include "platform/RaycastHit.h"
#include "platform/SignalBus.h"
#include "platform/Transform.h"
#include "platform/TypeOf.h"

namespace platform {
class Camera;
}  // namespace platform

namespace Signals {
struct ChangeJumpParticleStateSignal;
}

namespace Game::Controllers {

class CameraController : public platform::Component, public platform::Injectable<CameraController> {
 public:
  /// How long a kill-cam target may stay hidden before the camera gives it up, seconds.
  static constexpr float kKillCamRayCastMaxTime = 0.5f;
  /// Distance kept from a follow target.
  static constexpr float kFollowTargetDistance = 5.f;
  /// Smooth time of the turning, seconds.
  static constexpr float kRotationSmoothTime = 0.2f;

  CameraController();

  /// Keeps a copy of the settings and the bus, sets the field of view, and listens for the
  /// player's death (shake) and the jump effect's state.
  void Construct(const Settings::PlayerSettings& playerSettings, platform::SignalBus& signalBus);

  /// The base position (normally the player's position); the object moves there at once.
  void SetPosition(const glm::vec3& position);
  void ForceSetRotation(const glm::quat& rotation);
  void SetLookAtPoint(std::optional<glm::vec3> point) { lookAtPoint_ = point; }
  const std::optional<glm::vec3>& GetLookAtPoint() const { return lookAtPoint_; }
  /// The kill cam: looks at the target for `killCamFollowTimeSeconds` while it stays visible.
  void SetLookAtTransform(platform::Transform* target);
  /// Slows time to 0.2 at once and trails the target at 5 units on the horizontal plane.
  void SetFollowTarget(platform::Transform* target);
  void Shake();
  /// Shakes for `duration` seconds of unscaled time, offsets up to `maxShiftDistance` on x and y.
  void Shake(float duration, float maxShiftDistance);

  void LookAtPoint(const glm::vec3& point);
  /// Whether the kill-cam target is still seen, or hidden for less than 0.5 s of game time.
  bool CheckKillCamObjectVisible();
  bool TickAndCheckKillCamRayTimer();

  const glm::quat& Rotation() const { return rotation_; }
  void SetRotation(const glm::quat& rotation) { rotation_ = rotation; }
  const glm::vec3& CameraPosition() const { return cameraPosition_; }
  void SetCameraPosition(const glm::vec3& position) { cameraPosition_ = position; }
  const glm::vec3& ShakeShift() const { return shakeShift_; }
  void SetShakeShift(const glm::vec3& shift) { shakeShift_ = shift; }
  /// The engine camera on the same object, looked up on first use; null when there is none.
  platform::Camera* Camera();
  /// The field of view asked for by the settings (also when the object has no engine camera).
  float FieldOfView() const { return fieldOfView_; }

  platform::Transform* LookAtOverriden() const { return trLookAtOverriden_.Get(); }
  float LookAtOverrideTimeLeft() const { return lookAtOverrideTimeLeft_; }
  bool IsShaking() const { return !shakes_.empty(); }

  void SetJumpParticleSystem(platform::ParticleSystem* particles);
  /// Seeds the shake's random offsets (tests).
  void SeedShake(std::uint32_t seed) { random_.seed(seed); }

  static void Describe(platform::ClassBuilder<CameraController>& c) {
    c.Name("Game.Controllers.CameraController", "Game");
    c.Field("jumpParticleSystem", &CameraController::jumpParticleSystem_);
  }

 protected:
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  struct RunningShake {
    double start = 0.0;
    float duration = 0.f;
    float maxShiftDistance = 0.f;
  };

  void ProcessPlayerDeathSignal();
  void ProcessChangeJumpParticleSignal(const Signals::ChangeJumpParticleStateSignal& signal);
  /// Writes the offset of every running shake; false once it has ended.
  bool StepShake(const RunningShake& shake);
  void Place();

  platform::Ref<platform::ParticleSystem> jumpParticleSystem_;
  std::optional<glm::vec3> lookAtPoint_;
  platform::Ref<platform::Transform> trLookAtOverriden_;
  float lookAtOverrideTimeLeft_ = 0.f;
  glm::vec3 cameraVelocity_{0.f};
  float killCamRayCastTimer_ = 0.f;
  platform::Ref<platform::Camera> camera_;
  bool cameraLookedUp_ = false;
  Settings::PlayerSettings playerSettings_;
  float fieldOfView_ = 90.f;
  std::uint32_t nonCharacterLayerMask_ = 0;
  std::uint32_t npcLayerMask_ = 0;
  platform::RaycastHit cachedHit_;
  platform::ScopedSubscription deathSubscription_;
  platform::ScopedSubscription jumpParticleSubscription_;
  platform::Ref<platform::Transform> trFollowTarget_;
  float followTargetDistance_ = 0.f;
  glm::quat rotation_{1.f, 0.f, 0.f, 0.f};
  glm::vec3 cameraPosition_{0.f};
  glm::vec3 shakeShift_{0.f};
  std::vector<RunningShake> shakes_;
  std::mt19937 random_{0x5eedu};
};

}  // namespace Game::Controllers

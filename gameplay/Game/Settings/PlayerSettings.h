// SPDX-License-Identifier: MIT
// The player's run and camera settings asset ("Settings/PlayerSettings.json"): run speeds,
// smoothing, the jump speed curve and the camera's shake, field of view, offset, turn speed and
// kill-cam limits. Read-only for the game.
#pragma once

#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/AnimationCurve.h"
#include "platform/TypeOf.h"

namespace Game::Settings {

/// One key of a curve as the asset stores it.
struct CurveKey {
  float time = 0.f;
  float value = 0.f;
  float inTangent = 0.f;
  float outTangent = 0.f;

  static void Describe(platform::ClassBuilder<CurveKey>& c);
};

class PlayerSettings {
 public:
  static constexpr std::string_view MenuName = "Game/Settings/PlayerSettings";
  static constexpr std::string_view AssetPath = "Settings/PlayerSettings.json";

  /// World units per second between ordinary points (the smoothing's top speed).
  float defaultMovementSpeed = 2.5f;
  /// Speed when a jump starts, and the factor of the jump speed curve.
  float defaultJumpSpeed = 5.f;
  /// Jump speed factor over the jump's progress.
  platform::AnimationCurve jumpSpeedAnimationCurve = platform::AnimationCurve::Constant(0.f, 1.f, 1.f);
  /// Seconds.
  float movementSmoothTime = 0.025f;
  float minStartSpeed = 3.5f;
  /// Game-time seconds the run halts after an enemy's hit reaction.
  float npcHitReactionDelay = 0.5f;
  float cameraShakePower = 0.04f;
  /// Seconds.
  float cameraShakeDuration = 1.f;
  platform::AnimationCurve cameraShakePattern = platform::AnimationCurve::Linear(0.f, 1.f, 1.f, 0.f);
  /// Degrees.
  float cameraFieldOfView = 90.f;
  /// From the player position to the camera (eye height).
  glm::vec3 cameraOffset{0.f, 1.6f, 0.f};
  float cameraRotationSpeed = 90.f;
  /// Seconds.
  float killCamFollowTimeSeconds = 1.5f;
  /// Largest distance from the player at which a kill cam starts, world units.
  float kilCamMaxDistance = 5.f;

  float DefaultMovementSpeed() const { return defaultMovementSpeed; }
  float DefaultJumpSpeed() const { return defaultJumpSpeed; }
  const platform::AnimationCurve& JumpSpeedAnimationCurve() const { return jumpSpeedAnimationCurve; }
  float MovementSmoothTime() const { return movementSmoothTime; }
  float MinStartSpeed() const { return minStartSpeed; }
  float NpcHitReactionDelay() const { return npcHitReactionDelay; }
  float CameraShakePower() const { return cameraShakePower; }
  float CameraShakeDuration() const { return cameraShakeDuration; }
  const platform::AnimationCurve& CameraShakePattern() const { return cameraShakePattern; }
  float CameraFieldOfView() const { return cameraFieldOfView; }
  const glm::vec3& CameraOffset() const { return cameraOffset; }
  float CameraRotationSpeed() const { return cameraRotationSpeed; }
  float KillCamFollowTimeSeconds() const { return killCamFollowTimeSeconds; }
  float KilCamMaxDistance() const { return kilCamMaxDistance; }
  /// Time of the jump curve's first key (0 with no keys).
  float MinJumpSpeedAnimationCurve() const;
  /// Time of the jump curve's last key; MinJumpSpeedAnimationCurve with no keys.
  float MaxJumpSpeedAnimationCurve() const;

  static void Describe(platform::ClassBuilder<PlayerSettings>& c);
};

}  // namespace Game::Settings

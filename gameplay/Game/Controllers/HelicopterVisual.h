// SPDX-License-Identifier: MIT
// How the boss helicopter looks and moves: its flights between the hideout and the attack
// position, its heading, the turning rotors, the hovering, the damage looks and the death
// explosion. It sits on the same object as HelicopterNPC, which tells it where to fly.
//
// The flight position (worldPosition) is tweened; each frame the object is placed at it plus the
// hover offset (levitationShiftAmplitude x the hover phase, which runs 0 to 1 and back every
// second). A flight turns the object towards its horizontal direction of travel over 0.5 s, and
// once the movement ends it turns back to the rotation the object had when it was created; only
// when that turn back ends is the arrival raised. A flight to where the helicopter already is
// keeps its heading and still arrives after the turn back; a flight speed of 0 or less (or not a
// number) flies at once, with one log line.
//
// Its tweens are bound to its object and end with it. Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Transform.h"
#include "platform/Tween.h"
#include "platform/TypeOf.h"

namespace Game::Controllers {

class HelicopterVisual : public platform::Component {
 public:
  /// Seconds of the turn towards the direction of travel and of the turn back.
  static constexpr float kTurnSeconds = 0.5f;
  /// Seconds from no hover offset to the full one (and back).
  static constexpr float kHoverSeconds = 1.f;

  /// A damage look: shown while the health is above 0 and at or below the threshold.
  struct HealthBasedVisual {
    std::int32_t showAtHealthLessThan = 3;
    platform::Ref<platform::GameObject> goVisual;
    static void Describe(platform::ClassBuilder<HealthBasedVisual>& c);
  };

  // Authored on the template or the level.
  /// World units per second.
  float flightSpeed = 10.f;
  /// Rotor turn per second, Euler degrees per local axis.
  glm::vec3 rotationSpeedPropeller{0.f};
  glm::vec3 rotationSpeedTailRotor{0.f};
  /// The largest hover offset from the flight position.
  glm::vec3 levitationShiftAmplitude{0.f};
  platform::Ref<platform::Transform> trPropellerRoot;
  platform::Ref<platform::Transform> trTailRotorRoot;
  /// The two flight targets. Without a hideout the helicopter starts where it stands; a flight
  /// to a missing target stays where it is (and still arrives).
  platform::Ref<platform::Transform> trAttackPosition;
  platform::Ref<platform::Transform> trHideoutPosition;
  /// Inactive until death.
  platform::Ref<platform::GameObject> vfxDeathExplosion;
  std::vector<HealthBasedVisual> healthBasedVisuals;

  /// Raised at the end of a flight to the attack position or the hideout (after the turn back).
  platform::Event<> OnReachedAttackPosition;
  platform::Event<> OnReachedHideoutPosition;

  void MoveToAttackPosition();
  void MoveToHideoutPosition();
  /// Each damage look is active exactly when 0 < health <= its showAtHealthLessThan.
  void UpdateAccordingToHealth(std::int32_t health);
  /// Stops the rotors and the hovering where the helicopter is (its flight ends) and shows the
  /// death explosion.
  void SetupAsKilled();

  /// The flight position, without the hover offset.
  const glm::vec3& Position() const { return worldPosition_; }
  void SetPosition(const glm::vec3& position) { worldPosition_ = position; }
  float LevitationAmplitude() const { return levitationAmplitude_; }
  bool IsKilled() const { return isKilled_; }
  /// A flight (its movement or its turns) is under way.
  bool IsFlying() const { return movementTween_.IsActive() || rotationTween_.IsActive(); }
  const glm::quat& DefaultRotation() const { return defaultRotation_; }
  /// The duration of the last flight's movement, seconds.
  float LastFlightDuration() const { return lastFlightDuration_; }

  static void Describe(platform::ClassBuilder<HelicopterVisual>& c);

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void MoveToPosition(const platform::Transform* target, const char* what, std::function<void()> finished);
  void KillFlightTweens();

  glm::vec3 worldPosition_{0.f};
  float levitationAmplitude_ = 0.f;
  bool isKilled_ = false;
  bool warnedFlightSpeed_ = false;
  float lastFlightDuration_ = 0.f;
  glm::quat defaultRotation_{1.f, 0.f, 0.f, 0.f};
  platform::Tween hoverTween_;
  platform::Tween movementTween_;
  platform::Tween rotationTween_;
};

}  // namespace Game::Controllers

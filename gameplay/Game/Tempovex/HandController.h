// SPDX-License-Identifier: MIT
// The first-person hand that holds the weapon. The finger's movement turns the hand within fixed
// bounds and the weapon pivot through curves; every movement sample sets the weapon's force and
// hit direction from the recent stroke, and whether the weapon may hit at all. It spawns the
// equipped weapon, hand and trail skins and swaps them (with a short bounce) when the player
// equips others, hides itself after a few seconds without touch events (a remote switch), does
// nothing while paused, and in the bonus finale plays two strokes of its own: a wind-up when the
// timing-tap minigame appears and a strike when it completes.
//
// Hierarchy of the template: this object > rotationHand > weaponPivotObject > weaponTransform.
// The weapon is made under weaponTransform; the hand and trail skins under the pivot, at the
// weapon's hand and trail points. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "foundation/RemoteConfig/GameRemoteConfig.h"
#include "gameplay/Game/Controllers/GameInputController.h"
#include "gameplay/Game/Skins/SkinController.h"
#include "gameplay/Game/Weapon/WeaponController.h"
#include "platform/AnimationCurve.h"
#include "platform/Component.h"
#include "platform/DiContainer.h"
#include "platform/Event.h"
#include "platform/Injectable.h"
#include "platform/Object.h"
#include "platform/SignalBus.h"
#include "platform/Transform.h"
#include "platform/Tween.h"
#include "platform/TypeOf.h"

namespace Signals {
struct SetTimePauseSignal;
}

namespace Game::Tempovex {

class HandController : public platform::Component, public platform::Injectable<HandController> {
 public:
  using TouchData = Controllers::GameInputController::TouchData;

  static constexpr const char* kWeaponBounceId = "weapon_skin_bounce";
  static constexpr const char* kHandBounceId = "hand_skin_bounce";
  /// Seconds of each half of a skin-change bounce.
  static constexpr float kBounceHalfDuration = 0.25f;
  static constexpr float kWeaponBounceScale = 0.5f;
  static constexpr float kHandBounceScale = 1.5f;
  /// Seconds of the finale's wind-up and strike.
  static constexpr float kWindUpDuration = 0.5f;
  static constexpr float kStrikeDuration = 0.25f;
  /// Share of the way the pivot's roll turns towards its target each frame.
  static constexpr float kRollSmoothing = 0.2f;

  // ---- Template data ------------------------------------------------------------------------

  /// Touches do nothing and the pose is held at the locked rotations.
  bool isControlLocked = false;
  glm::vec3 lockedRotationHand{0.f};
  glm::vec3 lockedRotationPaddle{0.f};
  /// Degrees of hand rotation per pixel of finger movement.
  float speedRotation = 0.1f;
  platform::Ref<platform::GameObject> rotationHand;
  /// Parent of the hand and trail skins.
  platform::Ref<platform::GameObject> weaponPivotObject;
  /// Where the weapon skin is made, as its child.
  platform::Ref<platform::Transform> weaponTransform;
  /// The current weapon instance.
  platform::Ref<Weapon::WeaponController> weapon;
  /// Degrees: the hand's pitch lies in [min, max], its yaw in [-yRotationBound, yRotationBound].
  float minXRotationBound = -45.f;
  float maxXRotationBound = 45.f;
  float yRotationBound = 45.f;
  /// Weapon pitch for a positive hand pitch: minAngleCurve(pitch / maxXRotationBound) * minAngle.
  float minAngle = 0.f;
  platform::AnimationCurve minAngleCurve = platform::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  /// Weapon pitch otherwise: maxAngleCurve(pitch / minXRotationBound) * maxAngle.
  float maxAngle = 0.f;
  platform::AnimationCurve maxAngleCurve = platform::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  /// Weapon yaw: yRotationWeaponAngleCurve(|yaw| / yRotationBound) * yRotationWeaponAngle, signed.
  float yRotationWeaponAngle = 0.f;
  platform::AnimationCurve yRotationWeaponAngleCurve = platform::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  /// Threshold of the hit permission test (against the length of the stroke's unit vector).
  float deltaForIgnoreHit = 0.2f;
  /// Touch samples kept for the stroke; below 1 is logged and 1 used.
  int countDeltaPositionElement = 5;
  /// Stroke length in screen units (width, half height) that gives full force; a value that is
  /// not positive gives no force (logged once).
  float distanceForMaxForce = 0.5f;

  // ---- Life -----------------------------------------------------------------------------------

  void Construct(platform::DiContainer& diContainer, Controllers::GameInputController& gameInputController,
                 Skins::SkinController& skinController, RemoteConfig::GameRemoteConfig& gameRemoteConfig,
                 platform::SignalBus& signalBus);
  /// Subscribes to touches, skin changes and the play's signals, then spawns the equipped
  /// weapon, hand and trail and makes the sample buffer. Calling it again starts over.
  void Initialize();
  /// Ends every subscription and kills this controller's tweens.
  void Dispose();

  // ---- Operations -------------------------------------------------------------------------------

  void StartLevel() { isActive_ = true; }
  void ProcessSetTimePauseSignal(const Signals::SetTimePauseSignal& signal);
  /// Deactivates (true) or activates (false) this object, only while active, not suspended and
  /// allowed by the remote switch.
  void SetHidden(bool isHidden);
  /// Shown for true; for false the trail stays shown only when the equipped trail is premium.
  void SetTrailVisible(bool isVisible);
  void SpawnWeapon();
  void SpawnHand();
  void SpawnTrail();

  void ProcessTouchStart(const TouchData& touchData);
  void ProcessTouchHeld(const TouchData& touchData);
  void ProcessTouchFinish(const TouchData& touchData);
  /// Every sample moves one place towards the end of the buffer; the last one drops out.
  void MoveOneElement();
  /// The weapon's force and hit direction from the oldest kept sample of the stroke to the newest.
  void CalculateWeaponForce();

  void OnWeaponIdChanged();
  void OnHandIdChanged();
  void OnTrailIdChanged();
  void ProcessShowTimingTapSignal();
  void ProcessTimingTapCompleteSignal();

  // ---- State ------------------------------------------------------------------------------------

  int ActiveTouchIndex() const { return activeTouchIndex_; }
  bool IsActive() const { return isActive_; }
  bool IgnoreHidden() const { return ignoreHidden_; }
  float LastControlEventWasReceived() const { return lastControlEventWasReceived_; }
  float ZAngle() const { return zAngle_; }
  /// The last force factor given to the weapon (not clamped).
  float PercentMaxForce() const { return percentMaxForce_; }
  const std::vector<glm::vec2>& DeltaPositions() const { return deltaPositions_; }
  platform::GameObject* HandObject() const { return handObject_.Get(); }
  platform::GameObject* TrailObject() const { return trailObject_.Get(); }
  bool WeaponBouncing() const { return weaponBouncing_; }
  bool HandBouncing() const { return handBouncing_; }

  static void Describe(platform::ClassBuilder<HandController>& c);

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void SubscribeTouches();
  void UnsubscribeTouches();
  /// A new object from the template, under `parent`, at `at`'s world pose (or the parent's when
  /// `at` is null); null for an empty path or a template that cannot be made (logged).
  platform::GameObject* Instantiate(const std::string& path, platform::Transform& parent, const platform::Transform* at,
                                    const char* what);
  /// Scales `target` to `factor` of its size and back, under `id`; `flag` is set meanwhile.
  void Bounce(platform::Transform& target, float factor, const char* id, bool HandController::*flag);
  /// A tween of `duration` that feeds held samples from `from` to `to`; `onDone` at its end.
  void RunStroke(glm::vec2 from, glm::vec2 to, float duration, std::function<void()> onDone);
  TouchData SyntheticTouch(glm::vec2 position) const;
  void EnsureSampleBuffer();

  platform::DiContainer* container_ = nullptr;
  Controllers::GameInputController* input_ = nullptr;
  Skins::SkinController* skins_ = nullptr;
  RemoteConfig::GameRemoteConfig* remoteConfig_ = nullptr;
  platform::SignalBus* signalBus_ = nullptr;

  int activeTouchIndex_ = -1;
  glm::vec2 previousPosition_{0.f};
  glm::vec2 deltaPos_{0.f};
  glm::vec2 previousDirection_{0.f};
  std::vector<glm::vec2> deltaPositions_;
  int countDeltaPos_ = -1;
  glm::vec3 boundsMin_{-90.f, -90.f, 0.f};
  glm::vec3 boundsMax_{90.f, 90.f, 0.f};
  float zAngle_ = 0.f;
  bool isActive_ = false;
  bool ignoreHidden_ = false;
  float lastControlEventWasReceived_ = 0.f;
  float percentMaxForce_ = 0.f;
  bool loggedForceDistance_ = false;
  platform::Ref<platform::GameObject> handObject_;
  platform::Ref<platform::GameObject> trailObject_;
  bool weaponBouncing_ = false;
  bool handBouncing_ = false;
  platform::Tween stroke_;

  // Scoped: the input controller, the skin controller and the bus outlive the level, and the
  // project may end before this object is destroyed.
  std::vector<platform::ScopedSubscription> touchSubscriptions_;
  std::vector<platform::ScopedSubscription> subscriptions_;
};

}  // namespace Game::Tempovex

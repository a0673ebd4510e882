// SPDX-License-Identifier: MIT
#include "gameplay/Game/Controllers/HelicopterVisual.h"

#include <cmath>
#include <utility>

#include <glm/geometric.hpp>

#include "platform/Ease.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/TweenSettings.h"

namespace Game::Controllers {
namespace {

/// Below this horizontal distance a flight has no direction of travel.
constexpr float kNoDirection = 1e-4f;

}  // namespace

// Describes one entry of healthBasedVisuals, the list that the outer Describe registers as a
// single field.
void HelicopterVisual::HealthBasedVisual::Describe(platform::ClassBuilder<HealthBasedVisual>& c) {
  c.Name("Game.Controllers.HelicopterVisual.HealthBasedVisual", "Game");
  c.Field("showAtHealthLessThan", &HealthBasedVisual::showAtHealthLessThan);
  c.Field("goVisual", &HealthBasedVisual::goVisual);
}

// The flight position starts at the hideout, wherever the object was authored, so the first flight
// sets out from there. The object itself is moved there by the next Update.
void HelicopterVisual::Awake() {
  platform::Transform& self = GetTransform();
  // Taken before any flight turns the object; this is the rotation each flight returns to.
  defaultRotation_ = self.Rotation();
  if (const platform::Transform* hideout = trHideoutPosition.Get()) {
    worldPosition_ = hideout->Position();
  } else {
    platform::Log::Warning("HelicopterVisual '{}' has no trHideoutPosition: it starts where it stands",
                           GetGameObject().Name());
    worldPosition_ = self.Position();
  }
  levitationAmplitude_ = 0.f;
  // Loops without end between 0 and 1. It writes to a member through its address, so it must be
  // ended before this component goes.
  hoverTween_ = platform::Tween::To(&levitationAmplitude_, 1.f, kHoverSeconds)
                    .SetEase(platform::Ease::InOutSine)
                    .SetLoops(-1, platform::LoopType::Yoyo)
                    .SetTarget(GetGameObject());
}

// After death it returns at once, which freezes the rotors and leaves the object where it was last
// placed.
void HelicopterVisual::Update() {
  if (isKilled_) return;
  const float dt = platform::Time::DeltaTime();
  // Scaled by the frame time: 360 degrees per second over a 0.02 s frame turns the rotor by 7.2
  // degrees.
  if (platform::Transform* rotor = trPropellerRoot.Get()) rotor->Rotate(rotationSpeedPropeller * dt);
  if (platform::Transform* rotor = trTailRotorRoot.Get()) rotor->Rotate(rotationSpeedTailRotor * dt);
  // The offset is added to the flight position and never stored in it, so hovering cannot build up
  // into drift. With an amplitude of (0, 2, 0) and a phase of 0.5 the object sits 1 unit above its
  // flight position.
  GetTransform().SetPosition(worldPosition_ + levitationShiftAmplitude * levitationAmplitude_);
}

void HelicopterVisual::OnDestroy() {
  hoverTween_.Kill();
  KillFlightTweens();
}

// Both are ended together because a flight spans both: the end of the movement starts the turn
// back, and the end of that turn reports the arrival.
void HelicopterVisual::KillFlightTweens() {
  movementTween_.Kill();
  rotationTween_.Kill();
}

void HelicopterVisual::MoveToAttackPosition() {
  MoveToPosition(trAttackPosition.Get(), "trAttackPosition", [this] { OnReachedAttackPosition.Invoke(); });
}

void HelicopterVisual::MoveToHideoutPosition() {
  MoveToPosition(trHideoutPosition.Get(), "trHideoutPosition", [this] { OnReachedHideoutPosition.Invoke(); });
}

// Starts the movement and the turn side by side, then chains the turn back and the callback. For
// 50 units at a speed of 10 the movement takes 5 s and the arrival follows at about 5.5 s.
void HelicopterVisual::MoveToPosition(const platform::Transform* targetTransform, const char* what,
                                      std::function<void()> finished) {
  // A new flight replaces the one under way and starts from the current flight position.
  KillFlightTweens();
  if (!targetTransform)
    platform::Log::Error("HelicopterVisual '{}' has no {}: it stays where it is", GetGameObject().Name(), what);
  const glm::vec3 target = targetTransform ? targetTransform->Position() : worldPosition_;

  float duration = 0.f;
  // An infinite speed is refused as well as NaN, zero and negative ones; the duration then stays
  // 0. The flag limits the warning to one per object, not one per flight.
  if (std::isfinite(flightSpeed) && flightSpeed > 0.f) {
    duration = glm::length(target - worldPosition_) / flightSpeed;
  } else if (!warnedFlightSpeed_) {
    warnedFlightSpeed_ = true;
    platform::Log::Warning("HelicopterVisual '{}': flightSpeed {} is not above 0; its flights end at once",
                           GetGameObject().Name(), flightSpeed);
  }
  lastFlightDuration_ = duration;

  platform::Transform& self = GetTransform();
  movementTween_ = platform::Tween::To(&worldPosition_, target, duration)
                       .SetEase(platform::Ease::InOutQuad)
                       .SetTarget(GetGameObject());

  // The heading along the horizontal direction of travel; a flight straight up or down, or to
  // where it already is, keeps the current heading.
  const glm::vec3 travel(target.x - worldPosition_.x, 0.f, target.z - worldPosition_.z);
  // Normalizing a vector of zero length would give NaN, hence the threshold. A climb from (0, 0,
  // 0) to (0, 20, 0) has a horizontal length of 0 and keeps the current angles.
  const glm::vec3 heading =
      glm::length(travel) > kNoDirection
          ? platform::Transform::QuatToEuler(glm::quatLookAtLH(glm::normalize(travel), glm::vec3(0.f, 1.f, 0.f)))
          : self.EulerAngles();
  rotationTween_ = platform::Tween::Rotate(self, heading, kTurnSeconds);

  movementTween_.OnComplete([this, finished = std::move(finished)] {
    // A short flight can end before its first turn does: 2 units at a speed of 10 take 0.2 s
    // against 0.5 s. The old turn is ended so that two do not work on the same rotation.
    rotationTween_.Kill();
    rotationTween_ =
        platform::Tween::Rotate(GetTransform(), platform::Transform::QuatToEuler(defaultRotation_), kTurnSeconds);
    rotationTween_.OnComplete(finished);
  });
}

// Looks add up as health falls: with thresholds 2 and 1, health 2 shows the first and health 1
// shows both. At 0 all of them are hidden.
void HelicopterVisual::UpdateAccordingToHealth(std::int32_t health) {
  for (const HealthBasedVisual& look : healthBasedVisuals)
    if (platform::GameObject* visual = look.goVisual.Get())
      visual->SetActive(health > 0 && health <= look.showAtHealthLessThan);
}

// Ending the flight tweens also keeps the flight position from moving on after death. The hover
// tween may run on, since Update no longer applies it.
void HelicopterVisual::SetupAsKilled() {
  isKilled_ = true;
  KillFlightTweens();
  if (platform::GameObject* vfx = vfxDeathExplosion.Get()) vfx->SetActive(true);
}

// Lists the authored values alone; the flight position, the tweens and the stored rotation are set
// up at run time.
void HelicopterVisual::Describe(platform::ClassBuilder<HelicopterVisual>& c) {
  c.Name("Game.Controllers.HelicopterVisual", "Game");
  c.Field("flightSpeed", &HelicopterVisual::flightSpeed);
  c.Field("rotationSpeedPropeller", &HelicopterVisual::rotationSpeedPropeller);
  c.Field("rotationSpeedTailRotor", &HelicopterVisual::rotationSpeedTailRotor);
  c.Field("levitationShiftAmplitude", &HelicopterVisual::levitationShiftAmplitude);
  c.Field("trPropellerRoot", &HelicopterVisual::trPropellerRoot);
  c.Field("trTailRotorRoot", &HelicopterVisual::trTailRotorRoot);
  c.Field("trAttackPosition", &HelicopterVisual::trAttackPosition);
  c.Field("trHideoutPosition", &HelicopterVisual::trHideoutPosition);
  c.Field("vfxDeathExplosion", &HelicopterVisual::vfxDeathExplosion);
  c.Field("healthBasedVisuals", &HelicopterVisual::healthBasedVisuals);
}

}  // namespace Game::Controllers

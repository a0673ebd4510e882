// SPDX-License-Identifier: MIT
#include "gameplay/Game/Tempovex/HandController.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <fmt/format.h>

#include "foundation/Signals/SetTimePauseSignal.h"
#include "foundation/Signals/ShowTimingTapMinigameSignal.h"
#include "foundation/Signals/StartGameSignal.h"
#include "foundation/Signals/TimingTapCompleteSignal.h"
#include "gameplay/Game/Settings/PlayerSettings.h"
#include "gameplay/Game/Skins/SkinObjects.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/Sequence.h"
#include "platform/Time.h"
#include "platform/Tween.h"

namespace Game::Tempovex {
namespace {

/// The unit vector of v, or zero for a vector too short to have a direction.
glm::vec2 Normalized(const glm::vec2& v) {
  const float length = glm::length(v);
  // The limit avoids dividing by a length near zero, so a finger at rest gives a zero direction
  // and not NaN.
  return length > 1e-5f ? v / length : glm::vec2(0.f);
}

/// Degrees above 180 read as negative angles.
float Signed(float degrees) { return degrees > 180.f ? degrees - 360.f : degrees; }

/// From `current` towards `target` by `t`, the shorter way round the circle (degrees).
float LerpAngle(float current, float target, float t) {
  // The remainder is brought into 0..360 and then into -180..180. From 350 to 10 it goes -340,
  // then 20, so the turn is 20 degrees forward; from 10 to 350 it is 20 back. The result is not
  // wrapped and may pass 360.
  float delta = std::fmod(target - current, 360.f);
  if (delta < 0.f) delta += 360.f;
  if (delta > 180.f) delta -= 360.f;
  return current + delta * t;
}

/// value / divisor, or 0 where the divisor is zero.
float Ratio(float value, float divisor) { return divisor != 0.f ? value / divisor : 0.f; }

// Together with CurveOf this lets Describe expose a curve as a plain list of keys. Time, value and
// both tangents are carried over in each direction; anything else a key might hold is not.
std::vector<Settings::CurveKey> KeysOf(const platform::AnimationCurve& curve) {
  std::vector<Settings::CurveKey> keys;
  for (const auto& k : curve.Keys()) keys.push_back({k.time, k.value, k.inTangent, k.outTangent});
  return keys;
}

platform::AnimationCurve CurveOf(const std::vector<Settings::CurveKey>& keys) {
  std::vector<platform::Keyframe> frames;
  for (const auto& k : keys) frames.push_back({k.time, k.value, k.inTangent, k.outTangent});
  return platform::AnimationCurve(std::move(frames));
}

// The id comes from the hand object itself, so RunStroke and Dispose can kill its stroke without
// keeping a separate name.
platform::TweenId IdOf(const HandController& hand) {
  return platform::TweenId(static_cast<const platform::Object&>(hand));
}

}  // namespace

// Keeps addresses, not copies, so all five objects must outlive their use here. Initialize checks
// that each of them is set.
void HandController::Construct(platform::DiContainer& diContainer,
                               Controllers::GameInputController& gameInputController,
                               Skins::SkinController& skinController, RemoteConfig::GameRemoteConfig& gameRemoteConfig,
                               platform::SignalBus& signalBus) {
  container_ = &diContainer;
  input_ = &gameInputController;
  skins_ = &skinController;
  remoteConfig_ = &gameRemoteConfig;
  signalBus_ = &signalBus;
}

// Clears the old subscriptions first, so that a second call does not make the handlers run twice
// for one event. Missing scene objects are logged, but the set-up goes on, since the methods that
// use them check again.
void HandController::Initialize() {
  if (!container_ || !input_ || !skins_ || !remoteConfig_ || !signalBus_) {
    platform::Log::Error("HandController on '{}' was not injected: the hand does not react", GetGameObject().Name());
    return;
  }
  subscriptions_.clear();
  SubscribeTouches();
  subscriptions_.push_back(skins_->WeaponIdChanged.SubscribeScoped([this] { OnWeaponIdChanged(); }));
  subscriptions_.push_back(skins_->HandIdChanged.SubscribeScoped([this] { OnHandIdChanged(); }));
  subscriptions_.push_back(skins_->TrailIdChanged.SubscribeScoped([this] { OnTrailIdChanged(); }));
  subscriptions_.push_back(signalBus_->SubscribeScoped<Signals::SetTimePauseSignal>(
      [this](const Signals::SetTimePauseSignal& signal) { ProcessSetTimePauseSignal(signal); }));
  subscriptions_.push_back(signalBus_->SubscribeScoped<Signals::StartGameSignal>([this] { StartLevel(); }));
  subscriptions_.push_back(
      signalBus_->SubscribeScoped<Signals::ShowTimingTapMinigameSignal>([this] { ProcessShowTimingTapSignal(); }));
  subscriptions_.push_back(
      signalBus_->SubscribeScoped<Signals::TimingTapCompleteSignal>([this] { ProcessTimingTapCompleteSignal(); }));

  if (!rotationHand || !weaponPivotObject || !weaponTransform)
    platform::Log::Error("HandController on '{}' lacks its {}: the hand does not turn", GetGameObject().Name(),
                         !rotationHand        ? "rotationHand"
                         : !weaponPivotObject ? "weaponPivotObject"
                                              : "weaponTransform");
  // Written as a negated comparison so that NaN is caught along with zero and negative lengths;
  // the second test catches infinity.
  if (!(distanceForMaxForce > 0.f) || !std::isfinite(distanceForMaxForce)) {
    platform::Log::Error("HandController on '{}': distanceForMaxForce {} is not a positive length; swings get no force",
                         GetGameObject().Name(), distanceForMaxForce);
    // CalculateWeaponForce makes the same test on each held touch; the flag keeps it from logging
    // the error again.
    loggedForceDistance_ = true;
  }

  // The weapon must exist before the hand and trail, which are made at its points.
  SpawnWeapon();
  SpawnHand();
  SpawnTrail();

  if (countDeltaPositionElement < 1) {
    platform::Log::Error("HandController on '{}': countDeltaPositionElement {} is below 1; 1 sample is kept",
                         GetGameObject().Name(), countDeltaPositionElement);
    countDeltaPositionElement = 1;
  }
  // The size is fixed here from the checked count, so a count below 1 never reaches the cast to an
  // unsigned size.
  deltaPositions_.assign(static_cast<std::size_t>(countDeltaPositionElement), glm::vec2(0.f));
}

void HandController::Dispose() {
  touchSubscriptions_.clear();
  subscriptions_.clear();
  // Both bounces and the stroke are found by id, so this also works when none is running. The
  // flags are cleared by hand rather than left to the completion callback.
  platform::Tween::KillById(kWeaponBounceId);
  platform::Tween::KillById(kHandBounceId);
  platform::Tween::KillById(IdOf(*this));
  weaponBouncing_ = handBouncing_ = false;
}

void HandController::OnDestroy() {
  stroke_.Kill();
  touchSubscriptions_.clear();
  subscriptions_.clear();
}

// Touches have a list of their own, so the timing tap can cut them off while the skin and signal
// subscriptions stay alive.
void HandController::SubscribeTouches() {
  touchSubscriptions_.clear();
  touchSubscriptions_.push_back(input_->OnTouchStarted.SubscribeScoped([this](TouchData t) { ProcessTouchStart(t); }));
  touchSubscriptions_.push_back(input_->OnTouchHeld.SubscribeScoped([this](TouchData t) { ProcessTouchHeld(t); }));
  touchSubscriptions_.push_back(
      input_->OnTouchFinished.SubscribeScoped([this](TouchData t) { ProcessTouchFinish(t); }));
}

void HandController::UnsubscribeTouches() { touchSubscriptions_.clear(); }

void HandController::Start() {
  // std::clamp needs its lower bound not to exceed the upper one. Sorting the x bounds and taking
  // the absolute y bound ensures this even if the scene data has them swapped or negative: 40 and
  // -60 become -60..40.
  const float yBound = std::abs(yRotationBound);
  boundsMin_ = {std::min(minXRotationBound, maxXRotationBound), -yBound, 0.f};
  boundsMax_ = {std::max(minXRotationBound, maxXRotationBound), yBound, 0.f};
  // -1 means that no finger is steering the hand.
  activeTouchIndex_ = -1;
}

void HandController::ProcessSetTimePauseSignal(const Signals::SetTimePauseSignal& signal) {
  // While paused, touches cannot start or move a stroke and SetHidden does nothing, but
  // ProcessTouchFinish still lets go of a lifted finger.
  isActive_ = !signal.IsPaused;
}

void HandController::SetHidden(bool isHidden) {
  // The guards stop showing as well as hiding. A caller that needs the hand visible must therefore
  // call this before it sets ignoreHidden_.
  if (ignoreHidden_ || !isActive_ || !remoteConfig_ || !remoteConfig_->abHideWeaponAfterInactivity) return;
  GetGameObject().SetActive(!isHidden);
}

void HandController::SetTrailVisible(bool isVisible) {
  platform::GameObject* trail = trailObject_.Get();
  if (!trail) return;
  // A premium trail stays on between strokes; other trails follow the argument.
  trail->SetActive(isVisible || (skins_ && skins_->IsPremiumTrail()));
}

platform::GameObject* HandController::Instantiate(const std::string& path, platform::Transform& parent,
                                                  const platform::Transform* at, const char* what) {
  if (!container_) return nullptr;
  return Skins::InstantiateSkin(*container_, path, parent, at,
                                fmt::format("HandController on '{}'", GetGameObject().Name()), what);
}

// Follows the same rule as the other two spawn methods: destroy, reset the handle, then make. Any
// failure leaves the handle empty, and users of the weapon test for that.
void HandController::SpawnWeapon() {
  if (Weapon::WeaponController* current = weapon.Get()) platform::Destroy(current->GetGameObject());
  weapon.Reset();
  platform::Transform* parent = weaponTransform.Get();
  if (!parent || !skins_) return;
  platform::GameObject* made = Instantiate(skins_->GetCurrentWeapon(), *parent, parent, "weapon");
  if (!made) return;
  weapon = made->GetComponent<Weapon::WeaponController>();
  if (!weapon) {
    platform::Log::Error("HandController on '{}': the weapon template has no WeaponController at its root",
                         GetGameObject().Name());
    // With no handle kept, a later SpawnWeapon could not find this object to remove it.
    platform::Destroy(*made);
  }
}

void HandController::SpawnHand() {
  if (platform::GameObject* current = handObject_.Get()) platform::Destroy(*current);
  handObject_.Reset();
  platform::GameObject* pivot = weaponPivotObject.Get();
  if (!pivot || !skins_) return;
  Weapon::WeaponController* w = weapon.Get();
  handObject_ = Instantiate(skins_->GetCurrentHand(), pivot->GetTransform(), w ? w->HandPoint() : nullptr, "hand");
}

void HandController::SpawnTrail() {
  if (platform::GameObject* current = trailObject_.Get()) platform::Destroy(*current);
  trailObject_.Reset();
  platform::GameObject* pivot = weaponPivotObject.Get();
  if (pivot && skins_) {
    Weapon::WeaponController* w = weapon.Get();
    trailObject_ =
        Instantiate(skins_->GetCurrentTrail(), pivot->GetTransform(), w ? w->TrailPoint() : nullptr, "trail");
  }
  // A new trail starts hidden unless it is premium; ProcessTouchStart switches it on.
  SetTrailVisible(false);
}

void HandController::EnsureSampleBuffer() {
  // Guarantees at least one sample for a touch that comes before Initialize has sized the buffer.
  // The callers use index 0 and size() - 1, which would wrap round on an empty vector.
  if (deltaPositions_.empty())
    deltaPositions_.assign(static_cast<std::size_t>(std::max(1, countDeltaPositionElement)), glm::vec2(0.f));
}

void HandController::ProcessTouchStart(const TouchData& touchData) {
  // Any touch counts as activity, even one over the UI or from a second finger, so the timer and
  // the hiding are dealt with before the touch is filtered.
  lastControlEventWasReceived_ = 0.f;
  SetHidden(false);
  if (isControlLocked) {
    // Forgetting the finger means that after unlocking a new stroke begins from the current
    // position, with no jump from the old one.
    activeTouchIndex_ = -1;
    return;
  }
  // The first finger keeps control until it is lifted; others are ignored meanwhile.
  if (touchData.wasOverUI || activeTouchIndex_ >= 0 || !isActive_) return;
  previousPosition_ = touchData.position;
  activeTouchIndex_ = touchData.touchIdx;
  if (platform::GameObject* trail = trailObject_.Get()) trail->SetActive(true);
  EnsureSampleBuffer();
  deltaPositions_[0] = previousPosition_;
  // The zero count marks the older samples as stale, so there is no need to clear them:
  // CalculateWeaponForce looks back no further than this count.
  countDeltaPos_ = 0;
}

void HandController::ProcessTouchHeld(const TouchData& touchData) {
  lastControlEventWasReceived_ = 0.f;
  SetHidden(false);
  if (isControlLocked) {
    activeTouchIndex_ = -1;
    return;
  }
  if (touchData.touchIdx != activeTouchIndex_ || !isActive_) {
    // A held finger can take over when none is active, for example one put down during a pause.
    // ProcessTouchStart applies its own filters, so a touch over the UI is still refused.
    if (activeTouchIndex_ < 0) ProcessTouchStart(touchData);
    return;
  }

  // Old minus new, so the vector points against the finger's movement. The rotation signs below
  // and the negation in CalculateWeaponForce depend on this.
  deltaPos_ = previousPosition_ - touchData.position;
  if (Weapon::WeaponController* w = weapon.Get()) {
    const glm::vec2 unit = Normalized(deltaPos_);
    const bool moved = glm::dot(unit, unit) > deltaForIgnoreHit * deltaForIgnoreHit;
    w->SetCanHit(moved || !(remoteConfig_ && remoteConfig_->ignoreHitWhenNonSwipeWeapon));
  }

  previousPosition_ = touchData.position;
  // The order matters: shift the samples, write the newest at index 0, count it, and then measure
  // the stroke.
  MoveOneElement();
  deltaPositions_[0] = previousPosition_;
  ++countDeltaPos_;
  CalculateWeaponForce();

  platform::GameObject* hand = rotationHand.Get();
  if (!hand) return;
  const glm::vec3 euler = hand->GetTransform().LocalEulerAngles();
  // Signed makes the clamp work on both sides of zero. A pitch of 350 plus a step of 5 gives 355,
  // read as -5; unsigned, it would be clamped to the upper bound.
  float x = Signed(euler.x + speedRotation * deltaPos_.y);
  float y = Signed(euler.y - speedRotation * deltaPos_.x);
  x = std::clamp(x, boundsMin_.x, boundsMax_.x);
  y = std::clamp(y, boundsMin_.y, boundsMax_.y);

  if (platform::GameObject* pivot = weaponPivotObject.Get()) {
    platform::Transform& pivotTransform = pivot->GetTransform();
    // Each side has its own curve and angle, read at the share of its bound that is used. With
    // bounds of -60 and 40, x = 20 reads minAngleCurve at 0.5 and x = -30 reads maxAngleCurve at
    // 0.5, as both signs cancel. Ratio gives 0 for a zero bound.
    const float pitch = x > 0.f ? minAngleCurve.Evaluate(Ratio(x, maxXRotationBound)) * minAngle
                                : maxAngleCurve.Evaluate(Ratio(x, minXRotationBound)) * maxAngle;
    // One curve serves both sides as a mirror image: with a bound of 30, y = 15 and y = -15 both
    // read it at 0.5, and the sign of the angle differs.
    const float yaw = y > 0.f ? yRotationWeaponAngleCurve.Evaluate(Ratio(y, yRotationBound)) * yRotationWeaponAngle
                              : yRotationWeaponAngleCurve.Evaluate(Ratio(y, -yRotationBound)) * -yRotationWeaponAngle;
    // Keeps the roll as it is, because Update eases it separately.
    pivotTransform.SetLocalEulerAngles({pitch, yaw, pivotTransform.LocalEulerAngles().z});

    const glm::vec2 direction = Normalized(deltaPos_);
    // The roll target changes only for a step longer than 5 pixels whose direction differs enough
    // from the last accepted one. A gap of 0.15 between unit vectors is about 8.6 degrees, so
    // small jitter is filtered out.
    if (glm::length(deltaPos_) > 5.f && glm::length(direction - previousDirection_) > 0.15f) {
      previousDirection_ = direction;
      zAngle_ = pivotTransform.EulerAngles().z;
    }
  }
  hand->GetTransform().SetLocalEulerAngles({x, y, 0.f});
}

void HandController::ProcessTouchFinish(const TouchData& touchData) {
  lastControlEventWasReceived_ = 0.f;
  SetHidden(false);
  if (isControlLocked) {
    activeTouchIndex_ = -1;
    return;
  }
  // A lifted second finger must not end the stroke of the first.
  if (touchData.touchIdx != activeTouchIndex_) return;
  activeTouchIndex_ = -1;
  // Clears the force of the last swing, which would otherwise stay on the resting weapon.
  if (Weapon::WeaponController* w = weapon.Get()) w->SetForce(0.f);
  SetTrailVisible(false);
}

void HandController::MoveOneElement() {
  EnsureSampleBuffer();
  // Runs from the back so that each sample is copied before it is overwritten: a, b, c becomes a,
  // a, b. The oldest drops out, and the caller then replaces index 0.
  for (std::size_t i = deltaPositions_.size() - 1; i > 0; --i) deltaPositions_[i] = deltaPositions_[i - 1];
}

// Measures the stroke from the oldest valid sample to the newest, which smooths over several touch
// events. A buffer of one sample compares a position with itself and gives no force.
void HandController::CalculateWeaponForce() {
  EnsureSampleBuffer();
  const int last = static_cast<int>(deltaPositions_.size()) - 1;
  // Early in a touch fewer samples are valid. With a buffer of 5, the first held event looks back
  // 1 step to the start position, and from the fourth on it looks back 4.
  const auto k = static_cast<std::size_t>(std::clamp(countDeltaPos_, 0, last));
  const glm::vec2 stroke = deltaPositions_[k] - deltaPositions_[0];
  const float width = static_cast<float>(platform::Screen::Width());
  const float height = static_cast<float>(platform::Screen::Height());
  // Scaling by the screen makes the force independent of resolution, and half the height makes
  // vertical movement count double. On 1080 x 1920, 108 pixels across give 0.1 and 192 pixels
  // along y give 0.2; with distanceForMaxForce 0.4 that 0.2 becomes a force of 0.5. There is no
  // upper limit, so long strokes can pass 1.
  const glm::vec2 screenStroke(stroke.x / width, stroke.y / (height * 0.5f));

  float percentMaxForce = 0.f;
  if (distanceForMaxForce > 0.f && std::isfinite(distanceForMaxForce)) {
    percentMaxForce = glm::length(screenStroke) / distanceForMaxForce;
  } else if (!loggedForceDistance_) {
    platform::Log::Error("HandController on '{}': distanceForMaxForce {} is not a positive length; swings get no force",
                         GetGameObject().Name(), distanceForMaxForce);
    loggedForceDistance_ = true;
  }
  // A screen size of zero leads to infinity or NaN above, which must not reach the weapon.
  if (!std::isfinite(percentMaxForce)) percentMaxForce = 0.f;
  percentMaxForce_ = percentMaxForce;

  Weapon::WeaponController* w = weapon.Get();
  if (!w) return;
  w->SetForce(percentMaxForce);
  const glm::vec2 unit = Normalized(screenStroke);
  const glm::vec3 along(unit.x * percentMaxForce, unit.y * percentMaxForce, 0.f);
  const glm::vec3 forward(0.f, 0.f, percentMaxForce > 0.3f ? 0.5f : 0.8f);
  const platform::Transform& self = GetTransform();
  // Negating `along` turns it back into the finger's direction, and a constant forward part is
  // added. A finger moving towards larger x at force 0.5 gives (0.5, 0, 0.5) in local axes; at 0.1
  // it gives (0.1, 0, 0.8), so weak strokes push mostly forward.
  w->SetHitDirection(-self.TransformDirection(along) + self.TransformDirection(forward));
}

void HandController::Update() {
  if (remoteConfig_) {
    // Each touch handler sets this counter back to zero, so it holds the time since the last touch
    // event.
    lastControlEventWasReceived_ += platform::Time::DeltaTime();
    if (lastControlEventWasReceived_ > remoteConfig_->hideWeaponDelaySec) SetHidden(true);
  }
  if (isControlLocked) {
    if (platform::GameObject* pivot = weaponPivotObject.Get())
      pivot->GetTransform().SetLocalEulerAngles(lockedRotationPaddle);
    if (platform::GameObject* hand = rotationHand.Get()) hand->GetTransform().SetLocalEulerAngles(lockedRotationHand);
  }
  // Touch handling leaves the roll alone; here it moves a share of the way to zAngle_ at each
  // update, in world angles, the same space in which zAngle_ was read.
  if (platform::GameObject* pivot = weaponPivotObject.Get()) {
    platform::Transform& t = pivot->GetTransform();
    glm::vec3 euler = t.EulerAngles();
    euler.z = LerpAngle(euler.z, zAngle_, kRollSmoothing);
    t.SetEulerAngles(euler);
  }
  // A weapon that vanishes in mid-bounce may never reach the completion callback, so the flag and
  // the tween are cleared here.
  if (weaponBouncing_ && !weapon) {
    weaponBouncing_ = false;
    platform::Tween::KillById(kWeaponBounceId);
  }
  if (handBouncing_ && !handObject_) {
    handBouncing_ = false;
    platform::Tween::KillById(kHandBounceId);
  }
}

// Scales the target to `factor` and back, which takes twice kBounceHalfDuration. The current scale
// is taken as the full one, so the target must be at rest; the callers pass an object they have
// just made. The member pointer lets the weapon and the hand share this code with separate flags.
void HandController::Bounce(platform::Transform& target, float factor, const char* id, bool HandController::*flag) {
  platform::Tween::KillById(id);
  this->*flag = true;
  const glm::vec3 full = target.LocalScale();
  const platform::Ref<HandController> self(this);
  platform::Sequence::Create()
      .Append(platform::Tween::Scale(target, full * factor, kBounceHalfDuration))
      .Append(platform::Tween::Scale(target, full, kBounceHalfDuration))
      .SetId(id)
      .SetTarget(target.GetGameObject())
      .OnComplete([self, flag] {
        // The hand may be destroyed before the bounce ends, hence the handle in place of `this`.
        if (HandController* hand = self.Get()) hand->*flag = false;
      });
}

void HandController::OnWeaponIdChanged() {
  SpawnWeapon();
  Weapon::WeaponController* w = weapon.Get();
  if (!w) return;
  // The hand and trail belong to the pivot and survive the change of weapon, so they must be moved
  // to the new weapon's points.
  Skins::PlaceAt(handObject_.Get(), w->HandPoint());
  Skins::PlaceAt(trailObject_.Get(), w->TrailPoint());
  Bounce(w->GetTransform(), kWeaponBounceScale, kWeaponBounceId, &HandController::weaponBouncing_);
}

void HandController::OnHandIdChanged() {
  SpawnHand();
  if (platform::GameObject* hand = handObject_.Get())
    Bounce(hand->GetTransform(), kHandBounceScale, kHandBounceId, &HandController::handBouncing_);
}

void HandController::OnTrailIdChanged() { SpawnTrail(); }

HandController::TouchData HandController::SyntheticTouch(glm::vec2 position) const {
  TouchData touch;
  // Borrowing the current index gets the touch through the check in ProcessTouchHeld, and this
  // works for -1 too, when no finger is active.
  touch.touchIdx = activeTouchIndex_;
  touch.time = static_cast<float>(platform::Time::GameTime());
  touch.position = position;
  touch.startPosition = position;
  return touch;
}

// Plays a stroke by feeding made-up held touches through the normal touch path, so rotation, force
// and hit direction come out as for a finger. An earlier stroke is killed first, so two never
// compete. The duration must be above zero because progress is divided by it; `onDone` may be
// empty.
void HandController::RunStroke(glm::vec2 from, glm::vec2 to, float duration, std::function<void()> onDone) {
  platform::Tween::KillById(IdOf(*this));
  // Shared, so that all copies of the update callback advance one counter. The tween's own value
  // is not used.
  auto progress = std::make_shared<float>(0.f);
  const platform::Ref<HandController> self(this);
  stroke_ = platform::Tween::Value<float>(0.f, 1.f, duration, [](float) {})
                .SetId(IdOf(*this))
                .SetTarget(*this)
                .OnUpdate([self, progress, from, to, duration] {
                  HandController* hand = self.Get();
                  if (!hand) return;
                  *progress += platform::Time::DeltaTime() / duration;
                  // The limit keeps the last step from running past `to`: with a duration of 0.5
                  // s, steps of 0.2 s give 0.4, 0.8 and then 1 in place of 1.2.
                  hand->ProcessTouchHeld(hand->SyntheticTouch(glm::mix(from, to, std::min(*progress, 1.f))));
                })
                .OnComplete([self, done = std::move(onDone)] {
                  if (self && done) done();
                });
}

void HandController::ProcessShowTimingTapSignal() {
  // Must come before ignoreHidden_ is set, as SetHidden would then return without showing the
  // hand.
  SetHidden(false);
  ignoreHidden_ = true;
  // Real fingers would otherwise move the hand at the same time as the played stroke.
  UnsubscribeTouches();
  const float width = static_cast<float>(platform::Screen::Width());
  const float height = static_cast<float>(platform::Screen::Height());
  const glm::vec2 from(width, 0.f);
  ProcessTouchStart(SyntheticTouch(from));
  // On a screen of 1000 x 2000 the wind-up runs from (1000, 0) to (250, 1000). Nothing is called
  // at its end, since the hand waits for the completion signal.
  RunStroke(from, {0.25f * width, 0.5f * height}, kWindUpDuration, {});
}

void HandController::ProcessTimingTapCompleteSignal() {
  const float width = static_cast<float>(platform::Screen::Width());
  const float height = static_cast<float>(platform::Screen::Height());
  const platform::Ref<HandController> self(this);
  // Starts from the last position handled, so the strike follows on without a jump even if it cuts
  // the wind-up short. On 1000 x 2000 it ends at (800, 500), and hiding is allowed again once it
  // is done.
  RunStroke(previousPosition_, {0.8f * width, 0.25f * height}, kStrikeDuration, [self] {
    if (HandController* hand = self.Get()) hand->ignoreHidden_ = false;
  });
}

void HandController::Describe(platform::ClassBuilder<HandController>& c) {
  c.Name("Game.Tempovex.HandController", "Game");
  c.Field("isControlLocked", &HandController::isControlLocked);
  c.Field("lockedRotationHand", &HandController::lockedRotationHand);
  c.Field("lockedRotationPaddle", &HandController::lockedRotationPaddle);
  c.Field("speedRotation", &HandController::speedRotation);
  c.Field("rotationHand", &HandController::rotationHand);
  c.Field("weaponPivotObject", &HandController::weaponPivotObject);
  c.Field("weaponTransform", &HandController::weaponTransform);
  c.Field("weapon", &HandController::weapon);
  c.Field("minXRotationBound", &HandController::minXRotationBound);
  c.Field("maxXRotationBound", &HandController::maxXRotationBound);
  c.Field("yRotationBound", &HandController::yRotationBound);
  c.Field("minAngle", &HandController::minAngle);
  // The three curves go through properties because they are exchanged as lists of keys; setting
  // one replaces the whole curve.
  c.Property(
      "minAngleCurve", [](const HandController& h) { return KeysOf(h.minAngleCurve); },
      [](HandController& h, std::vector<Settings::CurveKey> keys) { h.minAngleCurve = CurveOf(keys); });
  c.Field("maxAngle", &HandController::maxAngle);
  c.Property(
      "maxAngleCurve", [](const HandController& h) { return KeysOf(h.maxAngleCurve); },
      [](HandController& h, std::vector<Settings::CurveKey> keys) { h.maxAngleCurve = CurveOf(keys); });
  c.Field("yRotationWeaponAngle", &HandController::yRotationWeaponAngle);
  c.Property(
      "yRotationWeaponAngleCurve", [](const HandController& h) { return KeysOf(h.yRotationWeaponAngleCurve); },
      [](HandController& h, std::vector<Settings::CurveKey> keys) { h.yRotationWeaponAngleCurve = CurveOf(keys); });
  c.Field("deltaForIgnoreHit", &HandController::deltaForIgnoreHit);
  c.Field("countDeltaPositionElement", &HandController::countDeltaPositionElement);
  c.Field("distanceForMaxForce", &HandController::distanceForMaxForce);
}

}  // namespace Game::Tempovex

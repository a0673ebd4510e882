// SPDX-License-Identifier: MIT
#include "gameplay/Game/Controllers/PlayerController.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include <glm/geometric.hpp>

#include "foundation/Common/Utils.h"
#include "foundation/Signals/ChangeJumpParticleStateSignal.h"
#include "foundation/Signals/LevelFinishImmediatelySignal.h"
#include "foundation/Signals/LevelFinishedSignal.h"
#include "foundation/Signals/NpcHitReactionSignal.h"
#include "foundation/Signals/NpcInitializedSignal.h"
#include "foundation/Signals/PlayerDeathSignal.h"
#include "foundation/Signals/RevivePlayerSignal.h"
#include "foundation/Signals/SetTimePauseSignal.h"
#include "foundation/Signals/SlowMotionStatusSignal.h"
#include "foundation/Signals/StartGameSignal.h"
#include "foundation/UserProfile/ProfileModel.h"
#include "gameplay/Game/Controllers/HostileNPC.h"
#include "gameplay/Game/Movement/JumpPoint.h"
#include "gameplay/Game/Route/Route.h"
#include "gameplay/Game/Route/RoutePoint.h"
#include "gameplay/Game/Settings/PlayerSettings.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/SignalBus.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace Game::Controllers {

namespace {
/// Closer than 0.1 to the next point counts as arrived.
constexpr float kArrivalDistanceSquared = 0.01f;
}  // namespace

// Moves the player along the route one segment at a time, with currentRouteIndex_ naming the point
// the segment starts from. Tick calls MoveTowards, which damps position_ towards the next point;
// on arrival the start point is exited, and ProceedToNextPoint runs at once or when that point's
// triggers are done. It then opens the next segment, as a run or a jump, or finishes the level.
// Signals start, pause and hold this loop, while the camera and the visual are placed from
// position_.
PlayerController::PlayerController(platform::SignalBus& signalBus, Visual::PlayerEntityVisual* visual,
                                   CameraController* camera, UserProfile::ProfileModel& profileModel,
                                   Levels::Route& route, Settings::PlayerSettings& settings,
                                   Audio::AudioController& audioController)
    : signalBus_(signalBus),
      visual_(visual),
      camera_(camera),
      profileModel_(profileModel),
      route_(route),
      settings_(settings),
      audioController_(audioController),
      movementSpeed_(settings.defaultMovementSpeed) {}

PlayerController::~PlayerController() = default;

// Each call adds a full set of subscriptions, so Dispose must come between two calls. Reset comes
// last and throws when the route has no points.
void PlayerController::Initialize() {
  signalSubscriptions_.push_back(signalBus_.SubscribeScoped(this, &PlayerController::OnNpcInitialized));
  signalSubscriptions_.push_back(
      signalBus_.SubscribeScoped<Signals::StartGameSignal>(this, &PlayerController::OnStartGame));
  signalSubscriptions_.push_back(signalBus_.SubscribeScoped<Signals::LevelFinishImmediatelySignal>(
      this, &PlayerController::OnLevelFinishImmediately));
  signalSubscriptions_.push_back(signalBus_.SubscribeScoped(this, &PlayerController::OnSlowMotionStatus));
  signalSubscriptions_.push_back(
      signalBus_.SubscribeScoped<Signals::PlayerDeathSignal>(this, &PlayerController::OnPlayerDeath));
  signalSubscriptions_.push_back(
      signalBus_.SubscribeScoped<Signals::RevivePlayerSignal>(this, &PlayerController::OnRevivePlayer));
  signalSubscriptions_.push_back(
      signalBus_.SubscribeScoped<Signals::NpcHitReactionSignal>(this, &PlayerController::OnNpcHitReaction));
  isWaitingForNextPoint_ = false;
  Reset();
}

// The wait and kill-cam callbacks capture this object, so they are dropped here together with the
// bus subscriptions.
void PlayerController::Dispose() {
  StopWaiting();
  FollowKillCamOf(nullptr);
  signalSubscriptions_.clear();
}

// Puts the player back at the start but leaves currentRouteIndex_ alone; OnStartGame sets that.
// The route is calculated before its start point is read.
void PlayerController::Reset() {
  activeNPCs_.clear();
  hasReachedFinish_ = false;
  route_.CalculateRoute();
  auto* start = route_.GetStartPoint();
  if (!start) throw std::logic_error("The level's route has no points: the player cannot be placed");
  position_ = start->Position();
  if (auto* camera = camera_.Get()) {
    camera->SetPosition(position_);
    // A rotation needs a segment, so a route of one point leaves the camera's rotation as it was.
    if (route_.RoutePointsCount() >= 2) camera->ForceSetRotation(route_.GetCameraRotation(0));
    camera->SetLookAtPoint(route_.GetCameraLookAtPoint(0));
  }
  if (auto* visual = visual_.Get()) {
    visual->SetupPosition(position_);
    // Copies the camera's rotation, so it must follow the camera setup above.
    SetVisualRotation();
  }
  movementVelocity_ = glm::vec3(0.f);
}

// Although const, this prunes the list: entries at the front that are gone, dead or not allowed to
// shoot are removed for good. For dead, living, dead, the first is dropped, the second is looked
// at, and the third stays until it reaches the front.
glm::vec3 PlayerController::NextLookAtPoint() const {
  auto first = activeNPCs_.begin();
  for (; first != activeNPCs_.end(); ++first) {
    const HostileNPC* npc = first->Get();
    if (npc && npc->IsAlive() && npc->BehaviourData().isAllowedToShoot) break;
  }
  activeNPCs_.erase(activeNPCs_.begin(), first);
  if (!activeNPCs_.empty()) return activeNPCs_.front()->LookAtPosition();
  // The index can be negative before the game starts; the first point's look-at is used then.
  return route_.GetCameraLookAtPoint(std::max(currentRouteIndex_, 0));
}

void PlayerController::Tick() {
  if (hasReachedFinish_ || isGamePaused_) return;
  // With a negative index nothing moves, but the camera and the visual are still placed at
  // position_.
  if (currentRouteIndex_ >= 0) {
    SetVisualRotation();
    auto* next = route_.GetNextPoint(currentRouteIndex_);
    // Slow motion holds the position while the visual keeps turning with the camera; a pause,
    // tested above, stops both.
    if (!next || isInSlowMotion_) return;
    if (platform::Time::GameTime() < timeNpcHitReaction_) return;
    MoveTowards(*next);
  }
  if (auto* camera = camera_.Get()) camera->SetPosition(position_);
  PlaceVisual();
}

void PlayerController::MoveTowards(Levels::RoutePoint& next) {
  // Runs before the damping because it sets this frame's height and speed limit, which the step
  // below starts from.
  if (isJumping_) Jump(dynamic_cast<const Movement::JumpPoint*>(&next));

  const glm::vec3 target = next.Position();
  // Gives a slow or resting player a push straight at the target, so a segment does not creep off
  // from zero speed. On the target itself the direction is zero, and so is the velocity.
  if (glm::length(movementVelocity_) < settings_.minStartSpeed)
    movementVelocity_ = SafeNormalize(target - position_) * settings_.minStartSpeed;
  position_ = SmoothDamp(position_, target, movementVelocity_, settings_.movementSmoothTime, movementSpeed_,
                         platform::Time::DeltaTime());

  const glm::vec3 left = target - position_;
  // Squared lengths are compared: 0.08 left gives 0.0064, below 0.01, so it counts as arrived. The
  // waiting flag keeps the point from being exited again each frame while the player stands there.
  if (glm::dot(left, left) < kArrivalDistanceSquared && !isWaitingForNextPoint_) {
    auto* current = route_.GetPointByIndex(currentRouteIndex_);
    if (current->ShouldWaitForAllTriggers()) {
      StopWaiting();
      // Both the subscription and the flag are set before ExitPoint: triggers completing inside
      // that call must find a listener, and ProceedToNextPoint turns back unless the flag is set.
      waitSubscription_ = current->OnAllTriggersActivated.SubscribeScoped([this] { ProceedToNextPoint(); });
      isWaitingForNextPoint_ = true;
      current->ExitPoint();
    } else {
      current->ExitPoint();
      ProceedToNextPoint();
    }
  }
}

// Called on arrival at the end of the current segment, directly or by the awaited triggers. A
// point that must be waited for is not left unless the wait was begun.
void PlayerController::ProceedToNextPoint() {
  auto* point = route_.GetPointByIndex(currentRouteIndex_);
  if (!point) return;
  if (point->ShouldWaitForAllTriggers() && !isWaitingForNextPoint_) return;
  isWaitingForNextPoint_ = false;
  StopWaiting();
  FollowKillCamOf(nullptr);

  auto* next = route_.GetNextPoint(currentRouteIndex_);
  // Advances only if another point lies beyond the one just reached. With points 0, 1 and 2,
  // arriving at 1 moves the index to 1, and arriving at 2 falls through to the finish, so the last
  // point is not entered here.
  if (next && route_.GetNextPoint(currentRouteIndex_ + 1)) {
    // Listens before EnterPoint, so a kill-cam event raised while entering is caught.
    FollowKillCamOf(next);
    ++currentRouteIndex_;
    SetCameraLookAt(currentRouteIndex_);
    next->EnterPoint();
    const bool wasJumping = isJumping_;
    // The index has already moved on, so this looks at the end of the new segment: a jump is a
    // segment that ends in a JumpPoint.
    isJumping_ = dynamic_cast<const Movement::JumpPoint*>(route_.GetNextPoint(currentRouteIndex_)) != nullptr;
    if (isJumping_) {
      // Each segment towards a jump point starts its sounds again, also right after a jump.
      PlayPlayerSound(EAudioType::Jump);
      std::shared_ptr<platform::AudioClip> wind;
      if (auto* visual = visual_.Get(); visual && audioController_.TryGetClipByType(EAudioType::Wind, wind))
        visual->PlayWindSound(std::move(wind));
      ChangeJumpParticles(true);
      movementSpeed_ = settings_.defaultJumpSpeed;
    } else {
      movementSpeed_ = settings_.defaultMovementSpeed;
      if (wasJumping) {
        PlayPlayerSound(EAudioType::JumpEnd);
        StopWindSound();
        ChangeJumpParticles(false);
      }
    }
    return;
  }
  // The route may end in a jump; its particles and sounds are ended here because no further
  // segment will do it.
  if (isJumping_) {
    isJumping_ = false;
    ChangeJumpParticles(false);
    PlayPlayerSound(EAudioType::JumpEnd);
    StopWindSound();
  }
  if (hasReachedFinish_) return;
  StopWindSound();
  FinishGameLevel();
}

// Sets the height from the progress between take-off and landing, and the speed limit from the
// settings' curve. If either end is missing, the jump is given up and the move goes on with the
// speed already set.
void PlayerController::Jump(const Movement::JumpPoint* jumpPoint) {
  // The point after index - 1 is the current point, where this segment began.
  const auto* takeOff = route_.GetNextPoint(currentRouteIndex_ - 1);
  if (!jumpPoint || !takeOff) {
    isJumping_ = false;
    return;
  }
  const glm::vec3 from = takeOff->Position();
  const glm::vec3 to = jumpPoint->Position();
  const float t = Levels::Route::GetJumpTime(from, to, position_);
  position_.y = Levels::Route::GetJumpHeight(from, to, jumpPoint->Height(), t);
  // Progress from 0 to 1 is rescaled to the curve's own time range before it is evaluated.
  const float curveTime =
      Common::Utils::Map(t, 0.f, 1.f, settings_.MinJumpSpeedAnimationCurve(), settings_.MaxJumpSpeedAnimationCurve());
  movementSpeed_ = settings_.jumpSpeedAnimationCurve.Evaluate(curveTime) * settings_.defaultJumpSpeed;
}

void PlayerController::FinishGameLevel() {
  if (hasReachedFinish_) return;
  // Set before the signal is fired, so a listener that asks for the finish again does not cause a
  // second one.
  hasReachedFinish_ = true;
  // The finish is signalled however the recording went: the victory, the next level and the
  // interface follow the signal, not the save.
  try {
    profileModel_.TrackLevelComplete();
  } catch (const std::exception& e) {
    platform::Log::Error("The level's completion could not be recorded: {}", e.what());
    platform::Application::ReportFailure("level completion", e.what());
  }
  signalBus_.Fire(Signals::LevelFinishedSignal{});
}

// A critically damped spring: it eases towards the target without oscillating and keeps its speed
// in velocity, which the caller must pass back on the next frame.
glm::vec3 PlayerController::SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                                       float smoothTime, float maxSpeed, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.f / smoothTime;
  const float x = omega * deltaTime;
  const float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  glm::vec3 change = current - target;
  // Limits how far ahead the spring may pull, which bounds the speed: at 5 units per second and
  // 0.2 s, a target 10 units off is treated as 1 unit off.
  const float maxChange = maxSpeed * smoothTime;
  const float length = glm::length(change);
  if (length > maxChange) change = change / length * maxChange;
  const glm::vec3 shortTarget = current - change;
  const glm::vec3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * e;
  glm::vec3 output = shortTarget + (change + temp) * e;
  // A positive dot product means the step went past the real target; it then lands exactly there
  // and stops.
  if (glm::dot(target - current, output - target) > 0.f) {
    output = target;
    velocity = glm::vec3(0.f);
  }
  return output;
}

// Near-zero vectors give zero instead of a division that would yield NaN or a meaningless
// direction.
glm::vec3 PlayerController::SafeNormalize(const glm::vec3& v) {
  const float length = glm::length(v);
  if (length <= 1e-6f) return glm::vec3(0.f);
  return v / length;
}

void PlayerController::OnStartGame() {
  Reset();
  StopWaiting();
  isWaitingForNextPoint_ = false;
  currentRouteIndex_ = 0;
  isAlive_ = true;
  // Not null here: Reset above throws when there is no start point.
  auto* start = route_.GetStartPoint();
  FollowKillCamOf(start);
  start->EnterPoint();
  SetCameraLookAt(0);
}

void PlayerController::OnNpcInitialized(const Signals::NpcInitializedSignal& signal) {
  activeNPCs_.push_back(signal.Npc);
  if (auto* camera = camera_.Get()) camera->SetLookAtPoint(NextLookAtPoint());
}

// Shares the guard of the normal finish, so whichever comes first is the one that counts.
void PlayerController::OnLevelFinishImmediately() { FinishGameLevel(); }

void PlayerController::OnSlowMotionStatus(const Signals::SlowMotionStatusSignal& signal) {
  isInSlowMotion_ = signal.IsEnabled;
  isGamePaused_ = signal.IsPaused;
}

void PlayerController::OnPlayerDeath() {
  isAlive_ = false;
  signalBus_.Fire(Signals::SetTimePauseSignal{true});
}

void PlayerController::OnRevivePlayer() {
  isAlive_ = true;
  signalBus_.Fire(Signals::SetTimePauseSignal{false});
}

// A new hit restarts the hold instead of adding to it: with a delay of 0.5 s, hits at 10.0 and
// 10.3 hold the player until 10.8.
void PlayerController::OnNpcHitReaction() {
  timeNpcHitReaction_ = platform::Time::GameTime() + settings_.npcHitReactionDelay;
}

void PlayerController::StopWaiting() { waitSubscription_.Reset(); }

void PlayerController::ProceedKillCam(platform::Transform* target) {
  auto* camera = camera_.Get();
  if (!camera || !target) return;
  // Measured from the player's position, not the camera's; a target exactly at the limit is still
  // followed.
  if (glm::distance(position_, target->Position()) > settings_.kilCamMaxDistance) return;
  camera->SetLookAtTransform(target);
}

// At most one point is followed: the old subscription goes first, and null just ends the
// following.
void PlayerController::FollowKillCamOf(Levels::RoutePoint* point) {
  killCamSubscription_.Reset();
  if (point)
    killCamSubscription_ =
        point->OnAllKillCamTriggersActivated.SubscribeScoped([this](platform::Transform* t) { ProceedKillCam(t); });
}

void PlayerController::SetCameraLookAt(int routePointIndex) {
  if (auto* camera = camera_.Get()) camera->SetLookAtPoint(route_.GetCameraLookAtPoint(routePointIndex));
}

void PlayerController::PlaceVisual() {
  auto* visual = visual_.Get();
  if (!visual) return;
  const auto* camera = camera_.Get();
  // The shake is added only to the visual's place, never to position_, so it cannot disturb the
  // path or the arrival test.
  visual->SetupPosition(position_ + (camera ? camera->ShakeShift() : glm::vec3(0.f)));
}

void PlayerController::SetVisualRotation() {
  auto* visual = visual_.Get();
  const auto* camera = camera_.Get();
  if (visual && camera) visual->SetupRotation(camera->Rotation());
}

// A missing visual or clip just means no sound.
void PlayerController::PlayPlayerSound(EAudioType type) {
  auto* visual = visual_.Get();
  std::shared_ptr<platform::AudioClip> clip;
  if (visual && audioController_.TryGetClipByType(type, clip)) visual->PlayAudio(std::move(clip), false);
}

void PlayerController::StopWindSound() {
  if (auto* visual = visual_.Get()) visual->StopPlayWindSound();
}

void PlayerController::ChangeJumpParticles(bool active) {
  signalBus_.Fire(Signals::ChangeJumpParticleStateSignal{active});
}

}  // namespace Game::Controllers

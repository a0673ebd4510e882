// SPDX-License-Identifier: MIT
// The player's run along the level's route: placed at the first point when the level loads,
// moving when the play starts (StartGameSignal), smoothed towards the next point and capped by
// the run speed, on an arc towards jump points, waiting at points whose triggers must all be done
// first, halted in slow motion, while paused and for a moment after an enemy's hit reaction, and
// finishing the level (ProfileModel::TrackLevelComplete, then LevelFinishedSignal, which fires
// even when the completion could not be recorded) when the route runs out. A single service of the level context,
// ticked once per frame. Main thread.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "foundation/UserProfile/ProfileModel.h"
#include "gameplay/Game/Audio/AudioController.h"
#include "gameplay/Game/Controllers/CameraController.h"
#include "gameplay/Game/Controllers/INextLookAtPointProvider.h"
#include "gameplay/Game/Route/Route.h"
#include "gameplay/Game/Settings/PlayerSettings.h"
#include "gameplay/Game/Visual/PlayerEntityVisual.h"
#include "platform/Ctor.h"
#include "platform/Event.h"
#include "platform/IDisposable.h"
#include "platform/IInitializable.h"
#include "platform/ITickable.h"
#include "platform/Object.h"
#include "platform/SignalBus.h"

namespace Signals {
struct NpcInitializedSignal;
struct SlowMotionStatusSignal;
}  // namespace Signals

namespace Game::Movement {
class JumpPoint;
}  // namespace Game::Movement

namespace Game::Controllers {

class HostileNPC;

class PlayerController : public platform::IInitializable,
                         public platform::IDisposable,
                         public platform::ITickable,
                         public INextLookAtPointProvider {
 public:
  using InjectCtor =
      platform::Ctor<platform::SignalBus&, Visual::PlayerEntityVisual*, CameraController*, UserProfile::ProfileModel&,
                     Levels::Route&, Settings::PlayerSettings&, Audio::AudioController&>;
  /// `visual` and `camera` may be null (a level without a player visual or a camera): the run
  /// then goes on without them (and without the player's sounds when there is no visual).
  PlayerController(platform::SignalBus& signalBus, Visual::PlayerEntityVisual* visual, CameraController* camera,
                   UserProfile::ProfileModel& profileModel, Levels::Route& route, Settings::PlayerSettings& settings,
                   Audio::AudioController& audioController);
  ~PlayerController() override;
  PlayerController(const PlayerController&) = delete;
  PlayerController& operator=(const PlayerController&) = delete;

  void Initialize() override;
  void Dispose() override;
  void Tick() override;

  /// Index of the current route point; -1 until the play starts.
  int CurrentRouteIndex() const { return currentRouteIndex_; }
  /// The player's position on the route, world units.
  const glm::vec3& Position() const { return position_; }
  bool IsJumping() const { return isJumping_; }
  bool HasReachedFinish() const { return hasReachedFinish_; }
  bool IsInSlowMotion() const { return isInSlowMotion_; }
  bool IsAlive() const { return isAlive_; }
  bool IsWaitingForNextPoint() const { return isWaitingForNextPoint_; }
  /// Current top speed of the smoothing, world units per second.
  float MovementSpeed() const { return movementSpeed_; }
  /// Enemies announced since the play started, oldest first; weak handles.
  const std::vector<platform::Ref<HostileNPC>>& ActiveNPCs() const { return activeNPCs_; }
  /// The point the camera should look at: the ragdoll root of the oldest announced enemy that is
  /// alive and allowed to shoot (those in front of it that are not are dropped for good), else
  /// the current point's look-at point (point 0's before the play starts).
  glm::vec3 NextLookAtPoint() const override;

  /// Back to the start point with nothing announced, the route filtered again.
  void Reset();
  /// Leaves the current point for the next one, or finishes the level when the next one is the
  /// last; ignored while the current point asks to wait and the run is not waiting on it.
  void ProceedToNextPoint();
  /// One arc step towards `jumpPoint` (null ends the jump).
  void Jump(const Movement::JumpPoint* jumpPoint);
  /// After the last kill-cam trigger of the current point: the camera follows `target` when it
  /// is within kilCamMaxDistance of the player.
  void ProceedKillCam(platform::Transform* target);
  /// Finishes the level once: later calls (the route's end after an immediate finish, or the
  /// other way round) count nothing more.
  void FinishGameLevel();

  /// The critically damped smoothing of `current` towards `target`; `velocity` is carried from
  /// call to call. smoothTime in seconds (at least 0.0001 is used), maxSpeed in units per second.
  static glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                              float maxSpeed, float deltaTime);
  /// The unit vector along v; the zero vector for a zero (or near-zero) v.
  static glm::vec3 SafeNormalize(const glm::vec3& v);

 private:
  void OnStartGame();
  void OnNpcInitialized(const Signals::NpcInitializedSignal& signal);
  void OnLevelFinishImmediately();
  void OnSlowMotionStatus(const Signals::SlowMotionStatusSignal& signal);
  void OnPlayerDeath();
  void OnRevivePlayer();
  void OnNpcHitReaction();

  void MoveTowards(Levels::RoutePoint& next);
  void StopWaiting();
  void FollowKillCamOf(Levels::RoutePoint* point);
  void SetCameraLookAt(int routePointIndex);
  void ChangeJumpParticles(bool active);
  /// The visual at the run's position (plus the camera's shake) and turned like the camera.
  void PlaceVisual();
  void SetVisualRotation();
  /// A clip of `type` played once on the player's sound source, when there is one.
  void PlayPlayerSound(EAudioType type);
  void StopWindSound();

  platform::SignalBus& signalBus_;
  platform::Ref<Visual::PlayerEntityVisual> visual_;
  platform::Ref<CameraController> camera_;
  UserProfile::ProfileModel& profileModel_;
  Levels::Route& route_;
  Settings::PlayerSettings& settings_;
  Audio::AudioController& audioController_;

  int currentRouteIndex_ = -1;
  glm::vec3 position_{0.f};
  bool isJumping_ = false;
  bool hasReachedFinish_ = false;
  bool isInSlowMotion_ = false;
  bool isAlive_ = true;
  bool isWaitingForNextPoint_ = false;
  float movementSpeed_ = 2.5f;
  glm::vec3 movementVelocity_{0.f};
  // NextLookAtPoint drops the enemies that no longer count.
  mutable std::vector<platform::Ref<HostileNPC>> activeNPCs_;
  bool isGamePaused_ = false;
  double timeNpcHitReaction_ = 0.0;
  // Taken in Initialize, released in Dispose (and with the controller).
  std::vector<platform::ScopedSubscription> signalSubscriptions_;
  // On the current point's events; a point destroyed first leaves them empty.
  platform::ScopedSubscription waitSubscription_;
  platform::ScopedSubscription killCamSubscription_;
};

}  // namespace Game::Controllers

// SPDX-License-Identifier: MIT
// The character of the bonus level's finale. When its route point activates it, it announces
// itself as any character does and asks for the timing-tap minigame (ShowTimingTapMinigameSignal);
// the minigame's result (TimingTapCompleteSignal, 0 to 1) knocks it down as a ragdoll, and 0.25 s
// of game time later its chest is launched along jesterPushPoint with a force from minPushForce
// (result 0) to maxPushForce (result 1), OnNPCHitted is raised (the bonus walls listen), and the
// camera follows the flying body in slow time. The route point is never told of its death.
//
// It never runs the melee behaviour: it does not move, attack or slow time, hits on it do
// nothing, and its body is never removed. The launch is bound to its object. Main thread.
#pragma once

#include <tuple>

#include <glm/vec3.hpp>

#include "gameplay/Game/Controllers/CameraController.h"
#include "gameplay/Game/Controllers/HostileNPC.h"
#include "platform/Event.h"
#include "platform/Injectable.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/SignalBus.h"
#include "platform/TypeOf.h"

namespace Signals {
struct TimingTapCompleteSignal;
}

namespace Game::Controllers {

class JesterNPC : public platform::Injectable<JesterNPC, HostileNPC> {
 public:
  /// Game-time seconds from the knock-down to the launch.
  static constexpr float kPushDelaySeconds = 0.25f;

  // Authored on the template.
  /// The ragdoll's chest, which the launch pushes.
  platform::Ref<platform::Rigidbody> rigidbodyRibCage;
  /// The push direction, scaled by the force.
  glm::vec3 jesterPushPoint{0.f, 0.f, 1.f};
  float minPushForce = 10.f;
  float maxPushForce = 30.f;

  /// Raised when the body is launched.
  platform::Event<> OnNPCHitted;

  /// The camera that follows the launched body; may be missing (null).
  void InjectJester(CameraController* cameraController);
  static constexpr auto InjectMethods = std::tuple{&HostileNPC::Construct, &JesterNPC::InjectJester};

  /// The character's activation, then listens for the minigame's result and asks for the
  /// minigame. A second call does nothing.
  void Initialize() override;
  /// Stops listening, knocks the jester down and launches its body kPushDelaySeconds later.
  void ProcessTimingTapCompleteSignal(const Signals::TimingTapCompleteSignal& signal);
  /// The character's death without telling the route point, whatever `shouldTriggerOnDeath`
  /// says (NpcEliminatedSignal and the gray-out still come).
  void Kill(const glm::vec3& hitPosition, bool shouldTriggerOnDeath) override;
  /// Hits do nothing.
  void ProcessHit(const glm::vec3& position, Weapon::EHitType hitType, float force) override;
  void ProcessHitSomething(const platform::Collision& collision, Hitboxes::RagdollHitbox& hitbox) override;

  /// The force for a minigame result: minPushForce + (maxPushForce - minPushForce) x value,
  /// the value taken within 0 to 1 (not a number counts as 0).
  float PushForceFor(float value) const;
  /// The force of the launch, once launched; 0 before.
  float LastPushForce() const { return lastPushForce_; }
  bool IsLaunched() const { return launched_; }
  bool IsListeningForTimingTap() const { return timingTapSubscription_.Active(); }

  static void Describe(platform::ClassBuilder<JesterNPC>& c);

 protected:
  /// Nothing each frame: no behaviour, and the body stays.
  void Update() override {}
  void VirtualDestroy() override;
  /// The body stays, seen or not.
  void OnBecameInvisible() override {}

 private:
  void Launch(float force);

  platform::Ref<CameraController> followCamera_;
  platform::ScopedSubscription timingTapSubscription_;
  float lastPushForce_ = 0.f;
  bool launched_ = false;
};

}  // namespace Game::Controllers

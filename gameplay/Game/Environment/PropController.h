// SPDX-License-Identifier: MIT
// A prop of the scenery (a car, a barrel, a box, a plant). Struck (through the RagdollHitbox on
// its object, when it has one) it plays a collide sound on its own source, unless that source is
// still playing; a car mostly sounds a hit and sometimes its alarm. Hits in its first 0.2 s of
// game time are silent. A hostile character it strikes dies when the prop may kill and the
// relative speed reaches collisionMagnitudeForKill (the character decides, see HostileNPC).
// Main thread.
#pragma once

#include <cstdint>
#include <random>

#include <glm/vec3.hpp>

#include "foundation/Gameplay/EAudioType.h"
#include "gameplay/Game/Audio/AudioController.h"
#include "gameplay/Game/Controllers/HostileNPC.h"
#include "gameplay/Game/Environment/EPropType.h"
#include "gameplay/Game/Hitboxes/RagdollHitbox.h"
#include "gameplay/Game/Weapon/EHitType.h"
#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Injectable.h"
#include "platform/Object.h"
#include "platform/TypeOf.h"

namespace Game::Environment {

class PropController : public platform::Component,
                       public platform::Injectable<PropController>,
                       public Controllers::IStrikingProp {
 public:
  /// Seconds of game time after the start in which hits are silent (this long included).
  static constexpr float kSettleSeconds = 0.2f;
  static constexpr float kHitCarVolume = 0.5f;

  EPropType propType = EPropType::Box;
  bool canKill = true;
  /// The relative speed (units per second) at and above which it kills a character it strikes.
  float collisionMagnitudeForKill = 50.f;
  /// Its own sounds; may be absent (then it is silent).
  platform::Ref<platform::AudioSource> audioSource;
  /// Out of 10: how often a struck car sounds a hit rather than its alarm.
  int chanceToSpecSound = 8;

  /// The sound service may be missing (null): the prop is then silent.
  void Construct(Audio::AudioController* audioController);

  bool CanKill() const override { return canKill; }
  float CollisionMagnitudeForKill() const override { return collisionMagnitudeForKill; }

  /// The sound a hit chooses: PropCollide for all but a car; for a car, `draw` (0 to 9) below
  /// chanceToSpecSound gives HitCar, otherwise SignalingOfCar.
  EAudioType SoundForHit(int draw) const;
  /// Game time at its start.
  double StartTime() const { return startTime_; }

  static void Describe(platform::ClassBuilder<PropController>& c);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnHit(const glm::vec3& position, Weapon::EHitType hitType, float force);

  Audio::AudioController* audioController_ = nullptr;
  platform::Ref<Hitboxes::RagdollHitbox> ragdollHitbox_;
  platform::ScopedSubscription hitSubscription_;
  double startTime_ = 0.0;
  std::minstd_rand random_;
};

}  // namespace Game::Environment

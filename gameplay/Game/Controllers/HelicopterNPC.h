// SPDX-License-Identifier: MIT
// The boss of a boss level: a helicopter that carries a rocket-firing rider. It is a route
// trigger that several successive route points list. At each of them it flies in from its hideout
// to its attack position (HelicopterVisual on the same object does the flying), the rider fires
// at the player, and only a rocket batted back into the helicopter damages it: each hit costs one
// health point (BossHealthUpdateSignal for the game screen's boss bar) and sends it back to the
// hideout, and its arrival there completes the route point. The hit that takes the last point
// kills the rider with it, blows its pieces off and completes the point at once.
//
// States: waiting at the hideout -> flying in (Initialize) -> attacking (arrived) -> flying out
// (a hit that leaves health) -> waiting; or attacking -> dead (the last hit). Only a hit while
// attacking counts, one per attack: each counted hit closes the hitbox at once. While attacking,
// each shot of the rider closes the hitbox and opens it again 500 ms of real time later (so that
// the fired rocket clears the helicopter); a hit or the helicopter's end cancels a pending
// opening. Health is set to full on the first entry only. A dead helicopter is done at once when
// a further route point activates it.
//
// The rider is moved to its seat after every frame's updates while the helicopter lives; it is
// immortal from the first attack until the helicopter dies. Main thread.
#pragma once

#include <cstdint>
#include <tuple>
#include <vector>

#include <glm/vec3.hpp>

#include "gameplay/Game/Audio/AudioController.h"
#include "gameplay/Game/Controllers/CameraController.h"
#include "gameplay/Game/Controllers/HelicopterVisual.h"
#include "gameplay/Game/Controllers/HostileShootingNPC.h"
#include "gameplay/Game/Controllers/PlayerController.h"
#include "gameplay/Game/Controllers/TimeScaleController.h"
#include "gameplay/Game/Hitboxes/AttachableGear.h"
#include "gameplay/Game/Movement/Triggers/IKillCamTrigger.h"
#include "gameplay/Game/Movement/Triggers/TriggerableContainer.h"
#include "gameplay/Game/Tempovex/IHit.h"
#include "gameplay/Game/Weapon/EHitType.h"
#include "platform/AudioSource.h"
#include "platform/CancellationScope.h"
#include "platform/CancellationToken.h"
#include "platform/CancellationTokenSource.h"
#include "platform/Collider.h"
#include "platform/Event.h"
#include "platform/Injectable.h"
#include "platform/Object.h"
#include "platform/SignalBus.h"
#include "platform/Task.h"
#include "platform/Transform.h"
#include "platform/TypeOf.h"

namespace Game::Controllers {

class HelicopterNPC : public Movement::Triggers::TriggerableContainer,
                      public Movement::Triggers::ITriggerable,
                      public Movement::Triggers::IKillCamTrigger,
                      public Tempovex::IHit,
                      public platform::Injectable<HelicopterNPC> {
 public:
  /// Real-time milliseconds from a shot to the hitbox opening again.
  static constexpr int kHitboxReopenDelayMs = 500;
  /// The explosion that blows each piece off at death.
  static constexpr float kPartsExplosionForce = 750.f;
  static constexpr float kPartsExplosionRadius = 25.f;

  enum class State { WaitingAtHideout, FlyingIn, Attacking, FlyingOut, Dead };

  // Authored on the template or the level; read, never written.
  /// Pieces blown off at death.
  std::vector<platform::Ref<Hitboxes::AttachableGear>> helicopterParts;
  /// The rocket-firing rider.
  platform::Ref<HostileShootingNPC> npcShooter;
  /// The collider through which hits reach the helicopter (on this object: an explosion finds
  /// the hit target on the collider's object).
  platform::Ref<platform::Collider> hitbox;
  /// The rider's seat.
  platform::Ref<platform::Transform> trShooterPosition;
  /// The centre of the death explosion's forces.
  platform::Ref<platform::Transform> trExplosionPosition;
  /// Full health; below 1 counts as 1.
  std::int32_t maxHealthPoints = 3;
  /// The flight loop and the explosion; may be absent.
  platform::Ref<platform::AudioSource> audioSource;

  HelicopterNPC();
  ~HelicopterNPC() override;

  /// Injection by the level's context; everything but the bus may be missing (null).
  void Construct(platform::SignalBus& signalBus, CameraController* cameraController, PlayerController* playerController,
                 TimeScaleController* timeScaleController, Audio::AudioController* audioController);

  // ITriggerable, TriggerableContainer, IKillCamTrigger, IHit.
  Movement::Triggers::ITriggerable* Triggerable() override { return this; }
  bool IsTriggered() const override { return isTriggered_; }
  Movement::Triggers::ETriggerType Type() const override { return Movement::Triggers::ETriggerType::Helicopter; }
  /// Never set: the helicopter is activated anew by each of its route points.
  bool IsInitialized() const override { return false; }
  platform::Event<Movement::Triggers::ITriggerable&>& OnTriggered() override { return onTriggered_; }
  /// A route point was entered: flies in (health full on the first entry). Done at once when
  /// dead; ignored, with a log line, while a flight or an attack is under way.
  void Initialize() override;
  /// Every piece back on (AttachableGear::Reset).
  void Reset() override;
  platform::Transform* KillCamTransform() override;
  /// One health point, whatever the kind, force, place and direction; only while attacking, and
  /// once per attack.
  void Hit(const glm::vec3& hitPosition, float force, Weapon::EHitType hitType, const glm::vec3& hitDirection) override;
  platform::HapticPattern GetHapticTypes() const override { return platform::HapticPattern::HeavyImpact; }

  std::int32_t Health() const { return health_; }
  /// Stores the health and fires BossHealthUpdateSignal (also when it is unchanged).
  void SetHealth(std::int32_t health);
  /// maxHealthPoints, at least 1.
  std::int32_t MaxHealthPoints() const;
  bool IsAlive() const { return isAlive_; }
  State CurrentState() const { return state_; }
  HelicopterVisual* Visual() const { return visual_.Get(); }
  /// A 500 ms opening of the hitbox is pending.
  bool IsHitboxReopeningPending() const { return reopeningPending_; }

  /// Authoring aid: every AttachableGear among the object's children.
  void FindAttachedParts();

  static void Describe(platform::ClassBuilder<HelicopterNPC>& c);

 protected:
  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void ProcessReachedAttackPosition();
  void ProcessReachedHideoutPosition();
  void ProcessShotPerformed();
  void Die();
  void KillHelicopter();
  void SetHitboxEnabled(bool enabled);
  void CancelHitboxReopening();
  void PlayFlightSound();
  void PlayExplosionSound();
  void StopSound();
  static platform::Task<void> ReopenHitboxAfterDelay(platform::Ref<HelicopterNPC> self,
                                                     platform::CancellationToken token, std::uint64_t generation);

  platform::SignalBus* signalBus_ = nullptr;
  platform::Ref<CameraController> cameraController_;
  PlayerController* playerController_ = nullptr;
  TimeScaleController* timeScaleController_ = nullptr;
  Audio::AudioController* audioController_ = nullptr;
  platform::Ref<HelicopterVisual> visual_;

  platform::Event<Movement::Triggers::ITriggerable&> onTriggered_;
  std::int32_t health_ = 3;
  State state_ = State::WaitingAtHideout;
  bool isTriggered_ = false;
  bool isAlive_ = true;
  bool reopeningPending_ = false;
  std::uint64_t reopenGeneration_ = 0;
  platform::ScopedSubscription arrivalSubscription_;
  platform::ScopedSubscription shotSubscription_;
  /// The pending opening's own source, linked to the process-wide token and to flows_.
  platform::CancellationTokenSource reopening_;
  /// The helicopter's waits; cancelled when it goes (with its level).
  platform::CancellationScope flows_;
};

}  // namespace Game::Controllers

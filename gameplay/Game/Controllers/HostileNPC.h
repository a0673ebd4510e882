// SPDX-License-Identifier: MIT
// The melee enemy: a ragdoll character that a route point (or a wave) activates as one of its
// triggers. Waiting: its body parts are kinematic and touch nothing. Active: each frame the
// shared HostileNpcBehaviour runs it (idle, run at the player, attack, step back); its parts
// stay kinematic, follow the animation and meet the weapon. Dead: a swipe hit, a prop or a dead
// body striking it fast enough, or a fall kills it; the parts turn into a falling ragdoll, its
// gear flies off, the route point and the game screen are told (NpcEliminatedSignal, once), the
// body turns gray, dissolves during its last second and is removed afterDeathStaySeconds (game
// time) after death. A hit without swipe only makes it step back. What strikes its character
// controller (the capsule around the living body) counts as striking the nearest body part.
//
// It is the kill-cam target and the slow-motion initiator of its point (both its ragdoll root).
// Delayed work (the removal, the gray-out) is bound to its object and dies with it; it holds its
// parts, gear and renderers by weak handle. Main thread.
#pragma once

#include <limits>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "foundation/Gameplay/EAudioType.h"
#include "foundation/RemoteConfig/GameRemoteConfig.h"
#include "gameplay/Game/Audio/AudioController.h"
#include "gameplay/Game/Controllers/CameraController.h"
#include "gameplay/Game/Controllers/HostileNpcBehaviour.h"
#include "gameplay/Game/Controllers/ISlowMotionInitiator.h"
#include "gameplay/Game/Controllers/NpcBehaviourData.h"
#include "gameplay/Game/Hitboxes/AttachableGear.h"
#include "gameplay/Game/Hitboxes/RagdollHitbox.h"
#include "gameplay/Game/Movement/Triggers/IKillCamTrigger.h"
#include "gameplay/Game/Movement/Triggers/TriggerableContainer.h"
#include "gameplay/Game/Weapon/EHitType.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/CharacterController.h"
#include "platform/Collision.h"
#include "platform/Event.h"
#include "platform/ICollisionListener.h"
#include "platform/Injectable.h"
#include "platform/Object.h"
#include "platform/ParticleSystem.h"
#include "platform/Renderer.h"
#include "platform/SignalBus.h"
#include "platform/Transform.h"
#include "platform/TypeOf.h"

namespace Game::Controllers {

/// What a prop that strikes a character tells it: whether it may kill and at what speed. A
/// component on the prop's object (or a parent of it) implements it.
class IStrikingProp {
 public:
  virtual ~IStrikingProp() = default;
  virtual bool CanKill() const = 0;
  /// The relative speed at and above which the prop kills.
  virtual float CollisionMagnitudeForKill() const = 0;
};

class HostileNPC : public Movement::Triggers::TriggerableContainer,
                   public Movement::Triggers::ITriggerable,
                   public Movement::Triggers::IKillCamTrigger,
                   public ISlowMotionInitiator,
                   public platform::ICollisionListener,
                   public platform::Injectable<HostileNPC> {
 public:
  /// The shader property the gray-out writes.
  static constexpr const char* kGrayscaleProperty = "_GrayscaleProgress";
  /// The dissolve starts this many seconds before the body is removed.
  static constexpr float kDissolveLeadSeconds = 1.f;
  static constexpr float kNoRemovalTimer = std::numeric_limits<float>::max();

  // Authored on the template.
  /// Run speed, units per second.
  float moveSpeed = 2.f;
  /// Speed of stepping back in a hit reaction.
  float moveSpeedBack = 3.f;
  /// Game-time seconds the body stays after death.
  float afterDeathStaySeconds = 5.f;
  platform::Ref<platform::Animator> ragdollAnimator;
  /// Every body-part hitbox, the shield included.
  std::vector<platform::Ref<Hitboxes::RagdollHitbox>> hitboxes;
  /// Detachable pieces blown off at death.
  std::vector<platform::Ref<Hitboxes::AttachableGear>> gear;
  /// The ragdoll's root bone: the kill-cam target and the slow-motion look-at point.
  platform::Ref<platform::Transform> ragdollRootTransform;
  /// Slow motion starts within this distance of the player.
  float distanceToStartSlowmo = 5.f;
  /// A hit reaction steps back until this far from where it started.
  float distanceMoveBack = 2.f;
  /// The body's renderers that turn gray.
  std::vector<platform::Ref<platform::Renderer>> renderers;
  /// Seconds (game time) of the gray-out.
  float timeToGray = 1.f;
  /// Relative speed at which a dead body striking this character kills it.
  float collisionMagnitudeWithDiedNPCForDie = 10.f;
  /// Its own sounds; may be absent.
  platform::Ref<platform::AudioSource> audioSource;
  /// Dust under the feet while running; may be absent.
  platform::Ref<platform::ParticleSystem> dustParticle;
  NpcBehaviourData behaviourData;
  /// Moved to the hit point and played at death; may be absent.
  platform::Ref<platform::ParticleSystem> bloodParticleSystem;
  /// Suppresses the death sounds.
  bool ignoreSounds = false;

  HostileNPC();
  ~HostileNPC() override;

  /// Injection by the level context; every argument but the bus may be missing (null).
  void Construct(HostileNpcBehaviour* hostileNpcBehaviour, CameraController* cameraController,
                 platform::SignalBus& signalBus, RemoteConfig::GameRemoteConfig* gameRemoteConfig,
                 Audio::AudioController* audioController);

  // ITriggerable, TriggerableContainer, IKillCamTrigger, ISlowMotionInitiator.
  Movement::Triggers::ITriggerable* Triggerable() override { return this; }
  /// Initialized and no longer alive.
  bool IsTriggered() const override { return isInitialized_ && !isAlive_; }
  Movement::Triggers::ETriggerType Type() const override { return Movement::Triggers::ETriggerType::Hostile; }
  bool IsInitialized() const override { return isInitialized_; }
  platform::Event<Movement::Triggers::ITriggerable&>& OnTriggered() override { return onTriggered_; }
  /// Activation by the route point or a wave; a second call does nothing. A character that is
  /// already dead reports done at once and its body is left as it lies (removed after its stay).
  void Initialize() override;
  /// Alive, not initialized, parts kinematic without collisions, gear attached, animator on.
  void Reset() override;
  /// The ragdoll root (the character's own transform when it has none).
  platform::Transform* KillCamTransform() override;
  glm::vec3 LookAtPosition() const override;

  /// Death: ragdoll, blood, gear off, out of slow motion, the route point told (when
  /// `shouldTriggerOnDeath`), NpcEliminatedSignal, gray-out. Nothing when already dead.
  virtual void Kill(const glm::vec3& hitPosition, bool shouldTriggerOnDeath);
  /// A hitbox's accepted hit: a push without swipe starts a hit reaction; any other kind plays
  /// its death sound and kills. Ignored once dead.
  virtual void ProcessHit(const glm::vec3& position, Weapon::EHitType hitType, float force);
  /// A body part touched something: a killing prop or a dead character fast enough kills
  /// through that part's hit. Only while alive and initialized.
  virtual void ProcessHitSomething(const platform::Collision& collision, Hitboxes::RagdollHitbox& hitbox);
  /// Fell into a dead zone: dies as by a prop.
  virtual void ProcessDeadZoneHit();
  /// Its character controller (the living body's outer shell, around its parts) was struck:
  /// taken as a collision of the body part nearest to the contact.
  void OnCollisionEnter(const platform::Collision& collision) override;

  /// Tweens "_GrayscaleProgress" of every material of every renderer from 0 to 1 over
  /// timeToGray (id GrayTweenId(), bound to the object).
  void ChangeColorToGray();
  /// "_GrayscaleProgress" = 0 on the first material of each renderer.
  void ResetGrayProgress();
  /// Each frame: counts down the dead body's stay and starts its removal.
  void DestroyDeadIfNecessary();
  /// Authoring aid: the animator, hitboxes and gear found on the object and its children.
  void FindRagdollBodyParts();

  /// "NPC_GRAY_PROGRESS_" + the object's instance id.
  std::string GrayTweenId() const;

  glm::vec3 Position() const { return GetTransform().Position(); }
  void SetPosition(const glm::vec3& position) { GetTransform().SetPosition(position); }
  glm::quat Rotation() const { return GetTransform().Rotation(); }
  void SetRotation(const glm::quat& rotation) { GetTransform().SetRotation(rotation); }
  const std::string& Name() const { return GetGameObject().Name(); }
  bool IsAlive() const { return isAlive_; }
  NpcBehaviourData& BehaviourData() { return behaviourData; }
  const NpcBehaviourData& BehaviourData() const { return behaviourData; }
  bool InSlowmoArea() const { return inSlowmoArea_; }
  void SetInSlowmoArea(bool inArea) { inSlowmoArea_ = inArea; }
  float MoveSpeed() const { return moveSpeed; }
  float MoveSpeedBack() const { return moveSpeedBack; }
  float DistanceToStartSlowmo() const { return distanceToStartSlowmo; }
  float DistanceMoveBack() const { return distanceMoveBack; }
  const glm::vec3& StartHitReactionPosition() const { return startHitReactionPosition_; }
  platform::Animator* Animator() const { return ragdollAnimator.Get(); }
  platform::CharacterController* CharacterController() const { return characterController_.Get(); }
  void SetCharacterController(platform::CharacterController* controller) { characterController_ = controller; }
  bool IgnoreSounds() const { return ignoreSounds; }
  void SetIgnoreSounds(bool ignore) { ignoreSounds = ignore; }
  /// The dust exists and its object is active.
  bool ActiveDustParticle() const;
  void SetActiveDustParticle(bool active);
  /// Game-time seconds left of the dead body's stay; kNoRemovalTimer until initialized.
  float CurrentDestroyAfterDeathTimer() const { return currentDestroyAfterDeathTimer_; }
  /// The removal of the dead body has been started.
  bool IsRemovalScheduled() const { return removalScheduled_; }
  HostileNpcBehaviour* Behaviour() const { return hostileNpcBehaviour_; }

  static void Describe(platform::ClassBuilder<HostileNPC>& c);

 protected:
  void Awake() override { VirtualCreate(); }
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override { VirtualDestroy(); }

  /// At creation: finds the character controller, makes every hitbox the character's and
  /// listens to it, resets the gray-out.
  virtual void VirtualCreate();
  /// At destruction: stops listening and kills the tweens bound to the object.
  virtual void VirtualDestroy();

  /// Switches the floor dust of its feet (every FootFloorHit below it) on or off.
  void SetFeetRaiseDust(bool active);
  /// Plays a clip of `type` once on audioSource, when there is a source and a clip.
  void PlaySound(EAudioType type);
  /// A gray-out tween of `renderer` list, bound to the object under GrayTweenId().
  void StartGrayTween(std::vector<platform::Ref<platform::Renderer>> targets);
  /// Out of every camera's view: a dead body stops and goes when its stay ends.
  virtual void OnBecameInvisible();

  platform::SignalBus* signalBus_ = nullptr;
  RemoteConfig::GameRemoteConfig* gameRemoteConfig_ = nullptr;
  Audio::AudioController* audioController_ = nullptr;

 private:
  /// Dissolves the body (when it is seen) and destroys it and its gear after `delay` seconds.
  void ScheduleRemoval(float delay, bool dissolve);

  HostileNpcBehaviour* hostileNpcBehaviour_ = nullptr;
  platform::Ref<CameraController> cameraController_;
  platform::Ref<platform::CharacterController> characterController_;
  platform::Event<Movement::Triggers::ITriggerable&> onTriggered_;
  float currentDestroyAfterDeathTimer_ = kNoRemovalTimer;
  glm::vec3 startHitReactionPosition_{0.f};
  bool isAlive_ = true;
  bool isInitialized_ = false;
  bool inSlowmoArea_ = false;
  bool removalScheduled_ = false;
  bool warnedNoBehaviour_ = false;
  int idGrayscale_;
  std::vector<platform::ScopedSubscription> hitboxSubscriptions_;
  platform::ScopedSubscription invisibleSubscription_;
};

}  // namespace Game::Controllers

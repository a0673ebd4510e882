// SPDX-License-Identifier: MIT
#include "gameplay/Game/Controllers/HostileNPC.h"

#include <algorithm>
#include <memory>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "foundation/RemoteConfig/GameRemoteConfig.h"
#include "foundation/SceneObjectExtensions.h"
#include "foundation/Signals/NpcEliminatedSignal.h"
#include "foundation/Signals/NpcInitializedSignal.h"
#include "gameplay/Game/Audio/AudioController.h"
#include "gameplay/Game/Controllers/CameraController.h"
#include "gameplay/Game/Controllers/HostileNpcBehaviour.h"
#include "gameplay/Game/Controllers/TimeScaleController.h"
#include "gameplay/Game/Environment/FloorHit.h"
#include "gameplay/Game/Hitboxes/AttachableGearGlass.h"
#include "gameplay/Game/Hitboxes/EHitBoxOwner.h"
#include "gameplay/Game/Visual/MeshDissolverVisual.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Shader.h"
#include "platform/Time.h"
#include "platform/Tween.h"

namespace Game::Controllers {
namespace {

/// The first component of the object or one of its parents that is a T.
template <class T>
T* FindInParents(platform::GameObject& object) {
  // The search starts at the object itself and climbs to the root, so the closest match wins. The
  // dynamic_cast also finds interfaces that a component merely implements, such as IStrikingProp,
  // and a component already waiting for destruction is passed over.
  for (platform::Transform* t = &object.GetTransform(); t; t = t->Parent())
    for (const auto& component : t->GetGameObject().Components())
      if (auto* found = dynamic_cast<T*>(component.get()); found && !component->IsDestroyPending()) return found;
  return nullptr;
}

}  // namespace

// The shader property name is turned into an id once, because the gray tween writes it to every
// material at each step.
HostileNPC::HostileNPC() : idGrayscale_(platform::Shader::PropertyToID(kGrayscaleProperty)) {}

HostileNPC::~HostileNPC() = default;

// The services are borrowed, not owned. Those held as raw pointers must outlive their use here.
// Until this runs they are null, which is why later code tests even the signal bus before firing.
void HostileNPC::Construct(HostileNpcBehaviour* hostileNpcBehaviour, CameraController* cameraController,
                           platform::SignalBus& signalBus, RemoteConfig::GameRemoteConfig* gameRemoteConfig,
                           Audio::AudioController* audioController) {
  hostileNpcBehaviour_ = hostileNpcBehaviour;
  cameraController_ = cameraController;
  signalBus_ = &signalBus;
  gameRemoteConfig_ = gameRemoteConfig;
  audioController_ = audioController;
}

void HostileNPC::VirtualCreate() {
  characterController_ = GetComponent<platform::CharacterController>();
  // Old subscriptions go first, so creating the character again cannot make one hit arrive twice.
  hitboxSubscriptions_.clear();
  for (const auto& ref : hitboxes) {
    Hitboxes::RagdollHitbox* hitbox = ref.Get();
    if (!hitbox) continue;
    hitbox->SetHitBoxOwner(Hitboxes::EHitBoxOwner::NPC);
    // The handlers capture this, so they must be released in VirtualDestroy. They call virtual
    // methods, so a derived character's override receives the hit.
    hitboxSubscriptions_.push_back(hitbox->OnHit.SubscribeScoped(
        [this](const glm::vec3& position, Weapon::EHitType type, float force) { ProcessHit(position, type, force); }));
    hitboxSubscriptions_.push_back(hitbox->OnHitSomething.SubscribeScoped(
        [this](const platform::Collision& collision, Hitboxes::RagdollHitbox& part) {
          ProcessHitSomething(collision, part);
        }));
    hitboxSubscriptions_.push_back(hitbox->DeadZoneHit.SubscribeScoped([this] { ProcessDeadZoneHit(); }));
  }
  if (auto* renderer = GetComponent<platform::Renderer>())
    invisibleSubscription_ = renderer->BecameInvisible.SubscribeScoped([this] { OnBecameInvisible(); });
  ResetGrayProgress();
}

void HostileNPC::VirtualDestroy() {
  hitboxSubscriptions_.clear();
  invisibleSubscription_.Reset();
  // This ends the gray-out and whatever else was bound to the object with SetTarget, including a
  // derived class's delayed calls.
  platform::Tween::KillByTarget(GetGameObject());
}

void HostileNPC::Start() {
  // A character activated or killed before its first frame keeps that state.
  if (!isInitialized_ && isAlive_) Reset();
}

// Puts back what Kill switched: the controller, the ragdoll parts, the animator and the foot dust.
// The character then waits, because Update does not run its behaviour until Initialize sets the
// flag again.
void HostileNPC::Reset() {
  isAlive_ = true;
  isInitialized_ = false;
  if (auto* controller = characterController_.Get()) controller->SetEnabled(true);
  inSlowmoArea_ = false;
  for (const auto& ref : hitboxes)
    if (auto* hitbox = ref.Get()) hitbox->SetRagdollEnabled(false);
  for (const auto& ref : gear)
    if (auto* piece = ref.Get()) piece->Reset();
  if (auto* animator = ragdollAnimator.Get()) animator->SetEnabled(true);
  SetFeetRaiseDust(true);
}

void HostileNPC::SetFeetRaiseDust(bool active) {
  for (auto* foot : GetGameObject().GetComponentsInChildren<Environment::FootFloorHit>(true)) foot->SetActive(active);
}

void HostileNPC::Initialize() {
  if (isInitialized_) return;
  isInitialized_ = true;
  // The stay is counted from here for a character that died earlier. Until now its timer was
  // kNoRemovalTimer, so a body killed long before activation still lies for the full
  // afterDeathStaySeconds.
  currentDestroyAfterDeathTimer_ = afterDeathStaySeconds;
  if (!isAlive_) {
    // Killed before its point was entered (an explosion, a falling body): it is done already,
    // and its ragdoll is left as it lies.
    onTriggered_.Invoke(*this);
    return;
  }
  for (const auto& ref : hitboxes)
    if (auto* hitbox = ref.Get()) hitbox->SetRagdollCollisionsActive(true);
  for (const auto& ref : gear)
    if (auto* piece = ref.Get()) piece->Reset();
  if (signalBus_) signalBus_->Fire(Signals::NpcInitializedSignal{this});
}

platform::Transform* HostileNPC::KillCamTransform() {
  if (auto* root = ragdollRootTransform.Get()) return root;
  return &GetTransform();
}

glm::vec3 HostileNPC::LookAtPosition() const {
  if (const auto* root = ragdollRootTransform.Get()) return root->Position();
  return GetTransform().Position();
}

void HostileNPC::Update() {
  // The behaviour can kill the character during this call, for example when there is no ground
  // below. The removal check comes afterwards and does not depend on the behaviour, so a body
  // starts its countdown in the same frame.
  if (isInitialized_ && isAlive_) {
    if (hostileNpcBehaviour_) {
      hostileNpcBehaviour_->ProcessNpcBehaviour(*this);
    } else if (!warnedNoBehaviour_) {
      warnedNoBehaviour_ = true;
      platform::Log::Error("HostileNPC '{}' has no HostileNpcBehaviour in its context: it stands still", Name());
    }
  }
  DestroyDeadIfNecessary();
}

void HostileNPC::OnDisable() {
  // Killed by id and not by target, so other delayed work bound to this object carries on. The
  // reset must come second, or a running tween could write a gray value over it.
  platform::Tween::KillById(GrayTweenId());
  ResetGrayProgress();
}

// Only being alive is required here, not being initialized, so an explosion can kill a character
// that is still waiting. The sound is chosen before Kill because only the hit type tells an
// explosion from other blows.
void HostileNPC::ProcessHit(const glm::vec3& position, Weapon::EHitType hitType, float /*force*/) {
  if (!isAlive_) return;
  if (hitType == Weapon::EHitType::WeaponWithoutSwipe) {
    // The start point is taken at the moment of the push and the behaviour picks up the flag in a
    // later frame. A push during a running step back moves this point to the current position, so
    // the distance is measured afresh from there.
    startHitReactionPosition_ = Position();
    behaviourData.startHitReaction = true;
    return;
  }
  const bool explosion = hitType == Weapon::EHitType::Rocket || hitType == Weapon::EHitType::ExplosionHead;
  if (!ignoreSounds) PlaySound(explosion ? EAudioType::DieWithExplosion : EAudioType::PlayerHit);
  Kill(position, true);
}

void HostileNPC::ProcessHitSomething(const platform::Collision& collision, Hitboxes::RagdollHitbox& hitbox) {
  if (!isAlive_ || !isInitialized_) return;
  platform::GameObject* other = collision.gameObject.Get();
  if (!other) return;
  const float speed = glm::length(collision.relativeVelocity);
  // A collision may carry no contacts, in which case the position of the struck part stands in for
  // the contact point.
  const glm::vec3 point = collision.contacts.empty() ? hitbox.GetTransform().Position() : collision.contacts[0].point;

  // A striking prop settles the matter alone: if it may not kill or is too slow, the dead-body
  // test below is not tried. With a threshold of 8, a speed of 7.9 does nothing and 8 kills.
  if (const IStrikingProp* prop = FindInParents<IStrikingProp>(*other)) {
    if (!prop->CanKill() || speed < prop->CollisionMagnitudeForKill()) return;
    // The blow goes through the part's own Hit and not straight to Kill, so it reaches ProcessHit
    // by the same OnHit subscription as a weapon hit.
    hitbox.Hit(point, speed, Weapon::EHitType::Prop, glm::vec3(0.f));
    return;
  }

  // The remote switch defaults to on; a level without the remote settings keeps the default.
  if (gameRemoteConfig_ && !gameRemoteConfig_->canDieNPCByOtherDeadNPC) return;
  const HostileNPC* otherNpc = FindInParents<HostileNPC>(*other);
  // The search climbs from the touched body part to its character. The character's own parts and
  // living neighbours are ruled out, so characters jostling each other do no harm.
  if (!otherNpc || otherNpc == this || otherNpc->IsAlive()) return;
  if (speed < collisionMagnitudeWithDiedNPCForDie) return;
  hitbox.Hit(point, speed, Weapon::EHitType::OtherNpc, glm::vec3(0.f));
}

void HostileNPC::OnCollisionEnter(const platform::Collision& collision) {
  if (!isAlive_ || !isInitialized_) return;
  const glm::vec3 point = collision.contacts.empty() ? Position() : collision.contacts[0].point;
  Hitboxes::RagdollHitbox* nearest = nullptr;
  float best = 0.f;
  for (const auto& ref : hitboxes) {
    Hitboxes::RagdollHitbox* hitbox = ref.Get();
    if (!hitbox || !hitbox->IsActive()) continue;
    const float d = glm::distance(hitbox->GetTransform().Position(), point);
    // The distance in best means nothing until nearest is set, so the first active part is taken
    // whatever its distance. With parts at 0.8, 0.3 and 0.3 the second one wins, as a tie keeps
    // the earlier. With no active part the collision is dropped.
    if (!nearest || d < best) {
      nearest = hitbox;
      best = d;
    }
  }
  if (nearest) ProcessHitSomething(collision, *nearest);
}

// No contact point comes with this event, so the character's own position serves as the place of
// the hit.
void HostileNPC::ProcessDeadZoneHit() { ProcessHit(Position(), Weapon::EHitType::Prop, 0.f); }

void HostileNPC::Kill(const glm::vec3& hitPosition, bool shouldTriggerOnDeath) {
  if (!isAlive_) return;
  // Cleared before anything else, so a hit or a Kill that comes back from the listeners called
  // below returns at once and the death is reported a single time.
  isAlive_ = false;
  SetFeetRaiseDust(false);

  if (auto* animator = ragdollAnimator.Get()) animator->SetEnabled(false);
  // The blow that kills pushes the body once: the parts the same swing goes on to touch are
  // cooling down (each part's cool-down starts now), so the ragdoll is not flung by each of them.
  const double coolDownEnd = platform::Time::GameTime();
  for (const auto& ref : hitboxes)
    if (auto* hitbox = ref.Get()) {
      hitbox->SetRagdollEnabled(true);
      // The later of the two times is kept, so a cool-down that already reaches further is not
      // shortened. At game time 12 with a delay of 0.5, a part last hit at 11 gets 12.5.
      hitbox->timeLastHit = std::max(hitbox->timeLastHit, coolDownEnd + hitbox->DelayAfterHit());
    }
  // The capsule belongs to the standing body. Left on, it would stay in place among the loose
  // parts; Reset switches it back on.
  if (auto* controller = characterController_.Get()) controller->SetEnabled(false);

  if (auto* blood = bloodParticleSystem.Get()) {
    blood->GetTransform().SetPosition(hitPosition);
    blood->Play();
  }

  const glm::vec3 centre = LookAtPosition();
  for (const auto& ref : gear)
    if (SceneObjectExtensions::IsValid(ref)) ref->Activate(centre);

  // Slow motion is released before the listeners are told, so they do not find a dead character
  // still registered as its cause.
  inSlowmoArea_ = false;
  if (hostileNpcBehaviour_)
    if (auto* timeScale = hostileNpcBehaviour_->GetTimeScaleController()) timeScale->RemoveSlowMotionElement(*this);

  if (shouldTriggerOnDeath) onTriggered_.Invoke(*this);
  if (signalBus_) signalBus_->Fire(Signals::NpcEliminatedSignal{this});
  ChangeColorToGray();
}

// The instance id keeps the tweens of different characters apart, so OnDisable stops just this
// one's gray-out.
std::string HostileNPC::GrayTweenId() const {
  return fmt::format("NPC_GRAY_PROGRESS_{0}", GetGameObject().InstanceId());
}

// The list is taken by value and moved into the tween's callback, which also copies the property
// id. The callback therefore never touches this character and skips renderers that have gone.
void HostileNPC::StartGrayTween(std::vector<platform::Ref<platform::Renderer>> targets) {
  const int id = idGrayscale_;
  // Renderers by weak handle: their materials are looked up at each step and stay theirs.
  platform::Tween::Value<float>(0.f, 1.f, timeToGray,
                                [targets = std::move(targets), id](float value) {
                                  for (const auto& ref : targets) {
                                    platform::Renderer* renderer = ref.Get();
                                    if (!renderer) continue;
                                    for (const auto& material : renderer->GetMaterials())
                                      if (material) material->SetFloat(id, value);
                                  }
                                })
      .SetId(GrayTweenId())
      .SetTarget(GetGameObject());
}

void HostileNPC::ChangeColorToGray() { StartGrayTween(renderers); }

void HostileNPC::ResetGrayProgress() {
  for (const auto& ref : renderers)
    if (platform::Renderer* renderer = ref.Get())
      if (auto material = renderer->GetMaterial()) material->SetFloat(idGrayscale_, 0.f);
}

void HostileNPC::DestroyDeadIfNecessary() {
  // The sentinel is compared exactly, which works because it is assigned and never counted down.
  // It marks a body that died before activation, and such a body waits for Initialize.
  if (isAlive_ || removalScheduled_ || currentDestroyAfterDeathTimer_ == kNoRemovalTimer) return;
  // With a stay of 5 s the body lies for about 4 s. When a frame takes the timer from 1.01 to
  // 0.99, the dissolve starts and the removal follows 0.99 s later. A stay of 0.5 s passes the
  // test on its first frame.
  currentDestroyAfterDeathTimer_ -= platform::Time::DeltaTime();
  if (currentDestroyAfterDeathTimer_ > kDissolveLeadSeconds) return;
  // A stay of a second or less starts its last second at once.
  ScheduleRemoval(std::max(0.f, currentDestroyAfterDeathTimer_), true);
}

void HostileNPC::ScheduleRemoval(float delay, bool dissolve) {
  // Set first, as it stops both the frame countdown and OnBecameInvisible from scheduling a second
  // removal.
  removalScheduled_ = true;
  if (dissolve)
    if (auto* dissolver = GetComponent<Visual::MeshDissolverVisual>()) dissolver->AnimateDisappearance();
  // The gear flew off to the scene root (a glass piece's shards too): each piece goes with the body.
  for (const auto& ref : gear) {
    if (!SceneObjectExtensions::IsValid(ref)) continue;
    if (const auto* glass = dynamic_cast<const Hitboxes::AttachableGearGlass*>(ref.Get()))
      for (const auto& shard : glass->attachableGears)
        if (SceneObjectExtensions::IsValid(shard)) platform::Destroy(shard->GetGameObject(), delay);
    platform::Destroy(ref->GetGameObject(), delay);
  }
  platform::Destroy(GetGameObject(), delay);
}

void HostileNPC::OnBecameInvisible() {
  platform::GameObject& self = GetGameObject();
  // Not while it goes anyway (destroyed, its scene unloading, switched off).
  if (isAlive_ || self.IsDestroyPending() || self.GetScene().IsUnloading() || !self.ActiveInHierarchy()) return;
  // Out of every camera's view: it stops drawing and simulating at once, and goes when its stay
  // ends (an inactive object runs no frames of its own to count it down).
  if (!removalScheduled_) {
    // The sentinel cannot be passed on as a delay, since the body would practically never be
    // removed. A body that was never activated gets its full stay instead, and one with 3.2 s left
    // is destroyed in 3.2 s.
    const float left =
        currentDestroyAfterDeathTimer_ == kNoRemovalTimer ? afterDeathStaySeconds : currentDestroyAfterDeathTimer_;
    ScheduleRemoval(std::max(0.f, left), false);
  }
  // Comes last, since it leads to OnDisable, which stops the gray-out. If the removal was already
  // scheduled, its earlier delay still holds.
  self.SetActive(false);
}

bool HostileNPC::ActiveDustParticle() const {
  const auto* dust = dustParticle.Get();
  return dust && dust->GetGameObject().ActiveSelf();
}

void HostileNPC::SetActiveDustParticle(bool active) {
  if (auto* dust = dustParticle.Get()) dust->GetGameObject().SetActive(active);
}

void HostileNPC::PlaySound(EAudioType type) {
  platform::AudioSource* source = audioSource.Get();
  // Both the source and the controller may be absent, and the character is then simply silent.
  if (!source || !audioController_) return;
  std::shared_ptr<platform::AudioClip> clip;
  if (audioController_->TryGetClipByType(type, clip)) source->PlayOneShot(std::move(clip));
}

void HostileNPC::FindRagdollBodyParts() {
  if (auto* animator = GetComponent<platform::Animator>()) ragdollAnimator = animator;
  // Both lists are rebuilt from nothing, so running this again adds no duplicates but drops
  // entries that were added by hand from outside the hierarchy. An animator assigned earlier is
  // kept when the object has none of its own.
  hitboxes.clear();
  for (auto* hitbox : GetGameObject().GetComponentsInChildren<Hitboxes::RagdollHitbox>(true))
    hitboxes.emplace_back(hitbox);
  gear.clear();
  for (auto* piece : GetGameObject().GetComponentsInChildren<Hitboxes::AttachableGear>(true)) gear.emplace_back(piece);
}

// Each field is registered under a string of its own, so renaming a member does not change its
// registered name. Private state such as the alive flag and the stay timer is left out and starts
// from its member initializers.
void HostileNPC::Describe(platform::ClassBuilder<HostileNPC>& c) {
  c.Name("Game.Controllers.HostileNPC", "Game");
  c.Field("moveSpeed", &HostileNPC::moveSpeed);
  c.Field("moveSpeedBack", &HostileNPC::moveSpeedBack);
  c.Field("afterDeathStaySeconds", &HostileNPC::afterDeathStaySeconds);
  c.Field("ragdollAnimator", &HostileNPC::ragdollAnimator);
  c.Field("hitboxes", &HostileNPC::hitboxes);
  c.Field("gear", &HostileNPC::gear);
  c.Field("ragdollRootTransform", &HostileNPC::ragdollRootTransform);
  c.Field("distanceToStartSlowmo", &HostileNPC::distanceToStartSlowmo);
  c.Field("distanceMoveBack", &HostileNPC::distanceMoveBack);
  c.Field("renderers", &HostileNPC::renderers);
  c.Field("timeToGray", &HostileNPC::timeToGray);
  c.Field("collisionMagnitudeWithDiedNPCForDie", &HostileNPC::collisionMagnitudeWithDiedNPCForDie);
  c.Field("audioSource", &HostileNPC::audioSource);
  c.Field("dustParticle", &HostileNPC::dustParticle);
  c.Field("behaviourData", &HostileNPC::behaviourData);
  c.Field("bloodParticleSystem", &HostileNPC::bloodParticleSystem);
  c.Field("ignoreSounds", &HostileNPC::ignoreSounds);
}

}  // namespace Game::Controllers

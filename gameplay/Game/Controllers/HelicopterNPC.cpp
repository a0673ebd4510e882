// SPDX-License-Identifier: MIT
#include "gameplay/Game/Controllers/HelicopterNPC.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include "foundation/Core/ExtendedTasks/CancellationSourceRoot.h"
#include "foundation/Gameplay/EAudioType.h"
#include "foundation/SceneObjectExtensions.h"
#include "foundation/Signals/BossHealthUpdateSignal.h"
#include "platform/Clock.h"
#include "platform/Delay.h"
#include "platform/ForceMode.h"
#include "platform/Forget.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Rigidbody.h"

namespace Game::Controllers {

// Runs the boss fight as a state machine driven from outside: route points call Initialize, the
// visual's arrival events end the flights, the rider's shots time the hitbox and Hit ends an
// attack. Each arrival handler drops its own subscription and acts only in the flight state it
// belongs to, so state_ must be set before a flight starts. Construct has to come before the first
// Initialize for the bus, sounds, camera and slow motion to take part. Both ways a route point
// ends, the return to the hideout and death, set isTriggered_ before they raise onTriggered_.
HelicopterNPC::HelicopterNPC() = default;

HelicopterNPC::~HelicopterNPC() = default;

// Keeps plain addresses and takes no ownership. Until this has run signalBus_ is null, which is
// why SetHealth tests it.
void HelicopterNPC::Construct(platform::SignalBus& signalBus, CameraController* cameraController,
                              PlayerController* playerController, TimeScaleController* timeScaleController,
                              Audio::AudioController* audioController) {
  signalBus_ = &signalBus;
  cameraController_ = cameraController;
  playerController_ = playerController;
  timeScaleController_ = timeScaleController;
  audioController_ = audioController;
}

// Missing parts are reported once here and do not stop the object; the methods that use them test
// for null again and skip that piece of work.
void HelicopterNPC::Awake() {
  visual_ = GetComponent<HelicopterVisual>();
  const std::string& name = GetGameObject().Name();
  if (!visual_) platform::Log::Error("HelicopterNPC '{}' has no HelicopterVisual on its object: it cannot fly", name);
  if (HostileShootingNPC* rider = npcShooter.Get())
    rider->SetIgnoreSounds(true);
  else
    platform::Log::Error("HelicopterNPC '{}' has no npcShooter: nobody fires from it", name);
  if (!hitbox) platform::Log::Error("HelicopterNPC '{}' has no hitbox: nothing can hit it", name);
  if (maxHealthPoints < 1)
    platform::Log::Warning("HelicopterNPC '{}': maxHealthPoints {} is below 1; it counts as 1", name, maxHealthPoints);
}

std::int32_t HelicopterNPC::MaxHealthPoints() const { return std::max<std::int32_t>(1, maxHealthPoints); }

// Does not clamp: the value is stored and sent as given. The maximum sent with it is the corrected
// one, so an authored 0 goes out as 1.
void HelicopterNPC::SetHealth(std::int32_t health) {
  health_ = health;
  if (signalBus_) signalBus_->Fire(Signals::BossHealthUpdateSignal{health_, MaxHealthPoints()});
}

void HelicopterNPC::Initialize() {
  if (state_ == State::Dead) {
    // A route point after the last one it fought at: nothing is left to do there.
    onTriggered_.Invoke(*this);
    return;
  }
  if (state_ != State::WaitingAtHideout) {
    platform::Log::Warning("HelicopterNPC '{}' was activated while it is not waiting at its hideout; ignored",
                           GetGameObject().Name());
    return;
  }
  HostileShootingNPC* rider = npcShooter.Get();
  // While waiting, isTriggered_ is false only before the first attack, because every return to the
  // hideout sets it. That makes it the mark of a first entry: later entries keep the health left
  // by earlier hits and do not initialize the rider again.
  if (!isTriggered_) {
    // The first route point of the fight.
    SetHealth(MaxHealthPoints());
    if (rider) {
      // Cleared before the rider is initialized, so the permission to fire is already off during
      // the flight in; the arrival grants it.
      rider->BehaviourData().isAllowedToShoot = false;
      rider->Initialize();
    }
  }
  // Set before the flight is requested: without a visual the arrival handler runs inside this
  // call, and it would return early in any other state.
  state_ = State::FlyingIn;
  PlayFlightSound();
  if (HelicopterVisual* visual = visual_.Get()) {
    // Subscribed before the flight is ordered, so even an immediate arrival is heard.
    arrivalSubscription_ = visual->OnReachedAttackPosition.SubscribeScoped([this] { ProcessReachedAttackPosition(); });
    visual->MoveToAttackPosition();
  } else {
    ProcessReachedAttackPosition();
  }
}

void HelicopterNPC::ProcessReachedAttackPosition() {
  StopSound();
  arrivalSubscription_.Reset();
  if (state_ != State::FlyingIn) return;
  state_ = State::Attacking;
  isTriggered_ = false;
  // The attack starts with the hitbox closed. It first opens 500 ms after the first shot, so a
  // rider that never fires leaves the helicopter out of reach.
  SetHitboxEnabled(false);
  if (HostileShootingNPC* rider = npcShooter.Get()) {
    rider->SetIsImmortal(true);
    rider->BehaviourData().isAllowedToShoot = true;
    // One listener for the whole fight.
    if (!shotSubscription_.Active())
      shotSubscription_ = rider->OnShotPerformed.SubscribeScoped([this] { ProcessShotPerformed(); });
  }
}

// Restarts the wait with every shot: with shots at 0 ms and 300 ms the hitbox opens at 800 ms, not
// at 500 ms.
void HelicopterNPC::ProcessShotPerformed() {
  SetHitboxEnabled(false);
  CancelHitboxReopening();
  // A shot outside an attack (the animation's last event as the helicopter turns away) leaves
  // the hitbox closed.
  if (state_ != State::Attacking) return;
  // A fresh source for each wait lets one opening be cancelled alone, while the linked tokens
  // still end it together with the process or the helicopter.
  reopening_ = platform::CancellationTokenSource::CreateLinkedTokenSource(
      {Core::ExtendedTasks::CancellationSourceRoot::Token(), flows_.Token()});
  reopeningPending_ = true;
  // The generation tells the newest wait from older ones. From 0, the first shot's cancel makes it
  // 1 and this line passes 2; a second shot passes 4, so the wait holding 2 no longer matches.
  platform::Forget(ReopenHitboxAfterDelay(platform::Ref<HelicopterNPC>(this), reopening_.Token(), ++reopenGeneration_));
}

// Static, and given a Ref instead of using this, because the helicopter may be gone by the time
// the wait ends.
platform::Task<void> HelicopterNPC::ReopenHitboxAfterDelay(platform::Ref<HelicopterNPC> self,
                                                           platform::CancellationToken token,
                                                           std::uint64_t generation) {
  // Real time: slow motion, which a close rocket starts, does not stretch the wait.
  co_await platform::Delay(std::chrono::milliseconds(kHitboxReopenDelayMs), std::move(token), platform::Clock::Real);
  HelicopterNPC* helicopter = self.Get();
  // Tested after the wait, before any member is written: an outdated wait must neither open the
  // hitbox nor clear the pending flag of a newer one.
  if (!helicopter || helicopter->reopenGeneration_ != generation) co_return;
  helicopter->reopeningPending_ = false;
  if (helicopter->state_ == State::Attacking) helicopter->SetHitboxEnabled(true);
}

// Raising the generation invalidates the wait even if it resumes after the cancel. Harmless when
// nothing is pending.
void HelicopterNPC::CancelHitboxReopening() {
  reopeningPending_ = false;
  ++reopenGeneration_;
  reopening_.Cancel();
}

void HelicopterNPC::Hit(const glm::vec3& /*hitPosition*/, float /*force*/, Weapon::EHitType /*hitType*/,
                        const glm::vec3& /*hitDirection*/) {
  // One point per attack: the first hit closes the hitbox and ends the attack; a hit while flying
  // or after death changes nothing.
  if (state_ != State::Attacking || !isAlive_) return;
  SetHitboxEnabled(false);
  CancelHitboxReopening();
  // With 3 points, the first hit leaves 2 and the second 1, each sending the helicopter away; the
  // third leaves 0 and goes on to Die.
  SetHealth(health_ - 1);

  HostileShootingNPC* rider = npcShooter.Get();
  if (rider && timeScaleController_) timeScaleController_->RemoveSlowMotionElement(*rider);
  if (CameraController* camera = cameraController_.Get(); camera && playerController_)
    camera->SetLookAtPoint(playerController_->NextLookAtPoint());
  // Withdrawn on a fatal hit too. If the helicopter survives, the next arrival at the attack
  // position grants it again.
  if (rider) rider->BehaviourData().isAllowedToShoot = false;
  HelicopterVisual* visual = visual_.Get();
  if (visual) visual->UpdateAccordingToHealth(health_);

  if (health_ > 0) {
    // Must precede the flight, for the same reason as on the way in: without a visual the handler
    // is called directly and checks for this state.
    state_ = State::FlyingOut;
    PlayFlightSound();
    if (visual) {
      arrivalSubscription_ =
          visual->OnReachedHideoutPosition.SubscribeScoped([this] { ProcessReachedHideoutPosition(); });
      visual->MoveToHideoutPosition();
    } else {
      ProcessReachedHideoutPosition();
    }
    return;
  }
  Die();
}

// The event comes last, when the state is already back to waiting, so a listener may start the
// next attack from inside it.
void HelicopterNPC::ProcessReachedHideoutPosition() {
  StopSound();
  arrivalSubscription_.Reset();
  if (state_ != State::FlyingOut) return;
  state_ = State::WaitingAtHideout;
  isTriggered_ = true;
  onTriggered_.Invoke(*this);
}

// Everything is settled before the event goes out: listeners find the helicopter dead, its rider
// killed and isTriggered_ true.
void HelicopterNPC::Die() {
  state_ = State::Dead;
  shotSubscription_.Reset();
  if (HostileShootingNPC* rider = npcShooter.Get()) {
    // The rider has been immortal since the first attack, so this is lifted before the kill.
    rider->SetIsImmortal(false);
    rider->Kill(rider->Position(), true);
  }
  KillHelicopter();
  isTriggered_ = true;
  onTriggered_.Invoke(*this);
}

// Runs once, guarded by isAlive_. Clearing that flag also stops LateUpdate from pulling the rider
// back to the seat.
void HelicopterNPC::KillHelicopter() {
  if (!isAlive_) return;
  SetHitboxEnabled(false);
  isAlive_ = false;
  if (HelicopterVisual* visual = visual_.Get()) visual->SetupAsKilled();
  const platform::Transform* centreTransform = trExplosionPosition.Get();
  const glm::vec3 centre = centreTransform ? centreTransform->Position() : GetTransform().Position();
  for (const auto& ref : helicopterParts) {
    if (!SceneObjectExtensions::IsValid(ref)) continue;
    // Each piece is activated before its body is asked for; one without a body is activated but
    // gets no push.
    ref->Activate(centre);
    if (platform::Rigidbody* body = ref->Rigidbody())
      body->AddExplosionForce(kPartsExplosionForce, centre, kPartsExplosionRadius, 0.f, platform::ForceMode::Impulse);
  }
  PlayExplosionSound();
}

// Restores the pieces alone. Health, state and isAlive_ stay as they are, so a dead helicopter
// remains dead.
void HelicopterNPC::Reset() {
  for (const auto& ref : helicopterParts)
    if (SceneObjectExtensions::IsValid(ref)) ref->Reset();
}

platform::Transform* HelicopterNPC::KillCamTransform() {
  if (HelicopterVisual* visual = visual_.Get()) return &visual->GetTransform();
  return &GetTransform();
}

// Runs after the visual's Update has placed the helicopter, so the rider does not trail a frame
// behind. Only the position is copied, not the seat's rotation.
void HelicopterNPC::LateUpdate() {
  if (!isAlive_) return;
  HostileShootingNPC* rider = npcShooter.Get();
  const platform::Transform* seat = trShooterPosition.Get();
  if (rider && seat) rider->SetPosition(seat->Position());
}

// The subscriptions hold callbacks that capture this, so they are dropped before the waits are
// cancelled.
void HelicopterNPC::OnDestroy() {
  arrivalSubscription_.Reset();
  shotSubscription_.Reset();
  CancelHitboxReopening();
  flows_.Cancel();
}

void HelicopterNPC::SetHitboxEnabled(bool enabled) {
  if (platform::Collider* collider = hitbox.Get()) collider->SetEnabled(enabled);
}

// Without a source, a controller or a clip the flight is silent; nothing else depends on the
// sound.
void HelicopterNPC::PlayFlightSound() {
  platform::AudioSource* source = audioSource.Get();
  if (!source || !audioController_) return;
  std::shared_ptr<platform::AudioClip> clip;
  if (!audioController_->TryGetClipByType(EAudioType::HelicopterFlying, clip)) return;
  source->SetClip(std::move(clip));
  source->SetLoop(true);
  source->Play();
}

void HelicopterNPC::PlayExplosionSound() {
  platform::AudioSource* source = audioSource.Get();
  if (!source || !audioController_) return;
  std::shared_ptr<platform::AudioClip> clip;
  if (!audioController_->TryGetClipByType(EAudioType::ExplosionHelicopter, clip)) return;
  source->SetClip(std::move(clip));
  source->SetLoop(false);
  source->Play();
}

// Also removes the clip and the loop flag, so each flight sets both again.
void HelicopterNPC::StopSound() {
  platform::AudioSource* source = audioSource.Get();
  if (!source) return;
  source->Stop();
  source->SetClip(nullptr);
  source->SetLoop(false);
}

// Clears the list first, so a repeated call does not add pieces twice.
void HelicopterNPC::FindAttachedParts() {
  helicopterParts.clear();
  for (auto* piece : GetGameObject().GetComponentsInChildren<Hitboxes::AttachableGear>(true))
    helicopterParts.emplace_back(piece);
}

// Registers the authored fields under their member names; the runtime state is left out.
void HelicopterNPC::Describe(platform::ClassBuilder<HelicopterNPC>& c) {
  c.Name("Game.Controllers.HelicopterNPC", "Game");
  c.Field("helicopterParts", &HelicopterNPC::helicopterParts);
  c.Field("npcShooter", &HelicopterNPC::npcShooter);
  c.Field("hitbox", &HelicopterNPC::hitbox);
  c.Field("trShooterPosition", &HelicopterNPC::trShooterPosition);
  c.Field("trExplosionPosition", &HelicopterNPC::trExplosionPosition);
  c.Field("maxHealthPoints", &HelicopterNPC::maxHealthPoints);
  c.Field("audioSource", &HelicopterNPC::audioSource);
}

}  // namespace Game::Controllers

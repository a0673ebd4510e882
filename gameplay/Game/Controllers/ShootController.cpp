// SPDX-License-Identifier: MIT
#include "gameplay/Game/Controllers/ShootController.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "foundation/Signals/PlayerDeathSignal.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/Templates.h"
#include "platform/Time.h"
#include "platform/Tween.h"

namespace Game::Controllers {
namespace {

using Weapon::Bullet;

/// The flight tween's id: the rocket's instance id.
platform::TweenId FlightId(const Bullet& bullet) { return static_cast<std::int64_t>(bullet.InstanceId()); }

/// A rocket name is one plain file name: no folders, nothing that leaves the rockets' folder.
bool IsPlainName(const std::string& name) {
  // Both slash kinds are refused, and so is a double dot anywhere: "Rocket.v2" passes, "a..b" does
  // not. SpawnBullet joins the name to the folder unchanged, so this test has to come before the
  // join.
  return !name.empty() && name.find_first_of("/\\") == std::string::npos && name.find("..") == std::string::npos;
}

}  // namespace

// The camera is held through a weak handle and may vanish later. The other four are plain
// pointers, so they must outlive this object. Apart from the bus, each may be null, and every use
// below tests for that.
void ShootController::Construct(CameraController* cameraController, TimeScaleController* timeScaleController,
                                platform::SignalBus& signalBus, IHapticService* hapticController,
                                Audio::AudioController* audioController) {
  cameraController_ = cameraController;
  timeScaleController_ = timeScaleController;
  signalBus_ = &signalBus;
  hapticController_ = hapticController;
  audioController_ = audioController;
}

void ShootController::Shoot(platform::Transform* spawnPoint, const glm::vec3& playerPoint, const glm::vec3& npcPoint,
                            const std::string& bulletName) {
  if (!spawnPoint) {
    platform::Log::Error("ShootController: a rocket '{}' was fired without a spawn point; nothing is fired",
                         bulletName);
    return;
  }
  // From here the rocket is active and listened to, so any early return below has to undo both.
  Bullet* bullet = GetBullet(bulletName, *spawnPoint);
  if (!bullet) return;
  // Written as a negated comparison so that NaN is refused along with zero and negative speeds;
  // the speed-based move needs a finite, positive value.
  if (!(bullet->Speed() > 0.f) || !std::isfinite(bullet->Speed())) {
    platform::Log::Error("ShootController: the rocket '{}' has no usable speed ({}); it is not fired", bulletName,
                         bullet->Speed());
    // Reverses GetBullet: the listeners go and the rocket turns idle, but it stays in the pool and
    // the next request for this name finds it again.
    Unsubscription(*bullet);
    bullet->Deactivate();
    return;
  }
  // Kept on the rocket because the shooter may have moved or gone by the time MoveBulletToNpc
  // needs a place to fly back to.
  bullet->NpcPosition = npcPoint;
  PlayClip(*bullet, EAudioType::RocketFly);

  platform::Transform& transform = bullet->GetTransform();
  const glm::vec3 start = spawnPoint->Position();
  // The tween's callbacks can run after the rocket or this controller is gone. Weak handles turn
  // them into no-ops then.
  const platform::Ref<Bullet> ref(bullet);
  const platform::Ref<ShootController> self(this);
  // Being speed-based, the third argument is units per second: 20 units at speed 10 take 2
  // seconds. The target is a fixed point and is not tracked afterwards. Update finds this tween by
  // its id to slow it, while the turn below has no such id and keeps its pace.
  platform::Tween::Move(transform, playerPoint, bullet->Speed())
      .SetSpeedBased()
      .SetId(FlightId(*bullet))
      .OnStart([ref, start] {
        if (auto* b = ref.Get()) b->GetTransform().SetPosition(start);
      })
      .OnComplete([ref, self] {
        auto* b = ref.Get();
        auto* controller = self.Get();
        if (b && controller) controller->OnFlightCompleted(*b);
      });

  const glm::vec3 direction = playerPoint - transform.Position();
  // Normalizing a direction of almost no length would give NaN angles, so a rocket launched on top
  // of its target keeps the spawn rotation.
  if (glm::length(direction) > 1e-5f) {
    const glm::quat look = glm::quatLookAtLH(glm::normalize(direction), glm::vec3(0.f, 1.f, 0.f));
    platform::Tween::Rotate(transform, platform::Transform::QuatToEuler(look), kRotateDuration);
  }
}

// Inactive is the only mark of an idle rocket, so each way a flight ends has to deactivate it or
// it is never reused. Entries whose rocket was destroyed read null and are skipped. The pool grows
// only when no idle rocket of that name exists.
Bullet* ShootController::GetBullet(const std::string& bulletName, platform::Transform& spawnPoint) {
  Bullet* bullet = nullptr;
  for (const auto& ref : bullets_) {
    Bullet* pooled = ref.Get();
    if (pooled && !pooled->Active() && pooled->BulletName() == bulletName) {
      bullet = pooled;
      break;
    }
  }
  if (bullet) {
    // Placed before activation, so a reused rocket does not become active where its last flight
    // ended.
    bullet->GetTransform().SetPosition(spawnPoint.Position());
    bullet->GetTransform().SetRotation(spawnPoint.Rotation());
    bullet->Activate();
  } else {
    bullet = SpawnBullet(bulletName, spawnPoint);
    if (!bullet) return nullptr;
    bullet->Activate();
    bullets_.emplace_back(bullet);
  }
  // A rocket that ended without being batted still has the listeners of its last flight. Without
  // this removal a reused one would report each event twice.
  Unsubscription(*bullet);
  Subscription(*bullet);
  // A new rocket is still a child of the spawn point here; moving it under this object stops it
  // from following the shooter.
  bullet->GetTransform().SetParent(&GetTransform(), true);
  return bullet;
}

// Only builds and places the rocket. Activating it, pooling it and attaching listeners are left to
// GetBullet, so a direct caller gets a rocket the pool does not know.
Bullet* ShootController::SpawnBullet(const std::string& bulletName, platform::Transform& spawnPoint) {
  if (!IsPlainName(bulletName)) {
    platform::Log::Error("ShootController: '{}' is not a rocket name; nothing is fired", bulletName);
    return nullptr;
  }
  const std::string path = std::string(kBulletsFolder) + bulletName;
  platform::GameObject* root = nullptr;
  try {
    // A failed instantiation throws; it is turned into a log entry and null here so that one bad
    // rocket name does not break the caller's frame.
    root = &platform::Templates::Instantiate(path, GetGameObject().GetScene());
  } catch (const std::exception& e) {
    platform::Log::Error("ShootController: the rocket '{}' cannot be made from '{}': {}", bulletName, path, e.what());
    return nullptr;
  }
  Bullet* bullet = root->GetComponent<Bullet>();
  if (!bullet) {
    platform::Log::Error("ShootController: the template '{}' has no Game.Weapon.Bullet on its root", path);
    // The instance already exists in the scene at this point and would stay there as a stray
    // object.
    platform::Destroy(*root);
    return nullptr;
  }
  if (bullet->bulletName != bulletName) {
    // The pool finds rockets by this name: a template that names itself otherwise would never
    // be reused.
    platform::Log::Warning("ShootController: the rocket template '{}' names itself '{}'; it is pooled as '{}'", path,
                           bullet->bulletName, bulletName);
    bullet->bulletName = bulletName;
  }
  root->GetTransform().SetPosition(spawnPoint.Position());
  root->GetTransform().SetRotation(spawnPoint.Rotation());
  root->GetTransform().SetParent(&spawnPoint, true);
  return bullet;
}

// Appends to the rocket's list, so a second call without Unsubscription doubles the handling. The
// lambdas hold a bare `this`, which is why OnDestroy has to drop the list through Dispose.
void ShootController::Subscription(Bullet& bullet) {
  auto& list = subscriptions_[bullet.InstanceId()];
  list.push_back(bullet.PlayerHit.SubscribeScoped(
      [this](Bullet& b, const glm::vec3& hitPosition) { OnPlayerHitBullet(b, hitPosition); }));
  list.push_back(bullet.HitSomething.SubscribeScoped([this](Bullet& b) { OnHitSomething(b); }));
  list.push_back(bullet.HitPlayer.SubscribeScoped([this](Bullet& b) { OnHitPlayer(b); }));
}

void ShootController::Unsubscription(Bullet& bullet) { subscriptions_.erase(bullet.InstanceId()); }

// The flag pairs every AddSlowMotionElement with exactly one removal, so this can be called from
// any ending, even twice. It also has to be cleared before reuse: Update would not let a rocket
// with a stale flag enter slow motion again.
void ShootController::LeaveSlowMotion(Bullet& bullet) {
  if (!bullet.InSlowmoArea) return;
  bullet.InSlowmoArea = false;
  if (timeScaleController_) timeScaleController_->RemoveSlowMotionElement(bullet);
}

void ShootController::OnFlightCompleted(Bullet& bullet) {
  if (!bullet.Active()) return;
  bullet.Deactivate();
  LeaveSlowMotion(bullet);
}

// The listeners go first, so touching something on the way back no longer sets the rocket off;
// from here the return flight's completion ends it.
void ShootController::OnPlayerHitBullet(Bullet& bullet, const glm::vec3& hitPosition) {
  Unsubscription(bullet);
  bullet.PlayerHitPosition = hitPosition;
  const glm::vec3 toHit = hitPosition - bullet.GetTransform().Position();
  if (glm::length(toHit) > 1e-6f) {
    // The strike direction in the rocket's own axes, with y flipped and the part along its length
    // removed: (0.6, 0.8, 0) becomes (0.6, -0.8, 0). A strike straight along z leaves zero, and
    // the return flight is then a straight line.
    glm::vec3 local = bullet.GetTransform().InverseTransformDirection(glm::normalize(toHit));
    local.y = -local.y;
    local.z = 0.f;
    bullet.HitDirection = local;
  } else {
    bullet.HitDirection = glm::vec3(0.f);
  }
  ShowPlayerHitParticle(hitPosition);
  // The launch flight must stop before the return starts. Otherwise both would move the rocket,
  // and the old one's completion would put it out halfway back.
  platform::Tween::KillByTarget(bullet.GetTransform());
  PlayClip(bullet, EAudioType::PlayerHitRocket);
  // Out of slow motion before the flight back: a flight that cannot be flown ends at once.
  LeaveSlowMotion(bullet);
  MoveBulletToNpc(bullet);
}

void ShootController::MoveBulletToNpc(Bullet& bullet) {
  const glm::vec3 from = bullet.PlayerHitPosition;
  const glm::vec3 to = bullet.NpcPosition;
  const float distance = glm::distance(from, to);
  const float speed = bullet.SpeedMoveBack();
  // Checked before the division below, where a zero or NaN speed would give an unusable duration.
  // The negated comparisons catch NaN as well.
  if (!(speed > 0.f) || !std::isfinite(speed) || !(distance > 1e-4f) || !std::isfinite(distance)) {
    // Nothing to fly: a rocket batted where its shooter stood, or one that cannot fly back.
    if (!(speed > 0.f) || !std::isfinite(speed))
      platform::Log::Warning("ShootController: the rocket '{}' cannot fly back (speedMoveBack {}); it explodes here",
                             bullet.Name(), speed);
    // OnHitSomething explodes at the transform's position, so the strike point has to be set
    // first.
    bullet.GetTransform().SetPosition(from);
    OnHitSomething(bullet);
    return;
  }
  // For example, 12 units at speed 24 take 0.5 seconds.
  const float duration = distance / speed;
  auto accumulated = std::make_shared<float>(0.f);
  const platform::Ref<Bullet> ref(&bullet);
  const platform::Ref<ShootController> self(this);
  // Two clocks drive the path: accumulated fixed steps move it along the line, the tween's t
  // shapes the bend. With a duration of 0.5 and a fixed step of 0.02, each step adds 0.04, so the
  // line takes 25 steps. The sine is 0 at both ends and 1 at t = 0.5, where a HitDirection of (1,
  // 0, 0) and a ParabollaHeight of 2 shift the rocket 2 units along x.
  platform::Tween::Value<float>(0.f, 1.f, duration,
                                [ref, accumulated, duration, from, to](float t) {
                                  Bullet* b = ref.Get();
                                  if (!b) return;
                                  *accumulated += platform::Time::FixedDeltaTime() / duration;
                                  const float a = std::clamp(*accumulated, 0.f, 1.f);
                                  const glm::vec3 position =
                                      from + (to - from) * a +
                                      b->HitDirection * std::sin(t * std::numbers::pi_v<float>) * b->ParabollaHeight;
                                  platform::Transform& transform = b->GetTransform();
                                  // Turns towards the new position before moving there; afterwards
                                  // there would be no direction left to look along.
                                  if (glm::length(position - transform.Position()) > 1e-6f) transform.LookAt(position);
                                  transform.SetPosition(position);
                                })
      .SetUpdate(platform::UpdateType::Fixed)
      .SetId(bullet.GetTransform())
      .SetTarget(bullet.GetTransform())
      .OnComplete([ref, self] {
        auto* b = ref.Get();
        auto* controller = self.Get();
        if (b && controller) controller->OnHitSomething(*b);
      });
}

// Deactivating first makes any later event of this rocket a no-op. Explode is not used, so targets
// nearby are not struck and the camera does not shake.
void ShootController::OnHitPlayer(Bullet& bullet) {
  if (!bullet.Active()) return;
  bullet.StopPlayAudio();
  bullet.Deactivate();
  platform::Tween::KillByTarget(bullet.GetTransform());
  ShowExplosionParticle(bullet.GetTransform().Position());
  LeaveSlowMotion(bullet);
  if (timeScaleController_) {
    // The explosion has already been shown; only the pause and the death signal are skipped, so a
    // second rocket cannot report a second death.
    if (timeScaleController_->IsPaused()) return;
    timeScaleController_->SetPauseEnabled(true);
  }
  if (signalBus_) signalBus_->Fire(Signals::PlayerDeathSignal{});
}

void ShootController::OnHitSomething(Bullet& bullet) {
  // Set off once: a rocket already out (exploded, on the player, landed) stays out.
  if (!bullet.Active()) return;
  bullet.StopPlayAudio();
  // Must come before Explode, whose search can find this rocket's own collider and skips it only
  // because it is inactive.
  bullet.Deactivate();
  Explode(bullet);
}

// Expects a rocket that is already inactive. Chains run by recursion and end because each rocket
// is deactivated before its own blast: A catches B, B skips A and sets off C, and A then skips C
// if it caught that too.
void ShootController::Explode(Bullet& bullet) {
  if (hapticController_) hapticController_->Trigger(platform::HapticPattern::MediumImpact);
  LeaveSlowMotion(bullet);
  if (auto* camera = cameraController_.Get()) camera->Shake();
  const glm::vec3 position = bullet.GetTransform().Position();
  ShowExplosionParticle(position);

  const std::vector<platform::Collider*> found = platform::Physics::OverlapSphere(position, bullet.Radius());
  platform::Tween::KillByTarget(bullet.GetTransform());
  for (platform::Collider* collider : found) {
    if (!collider) continue;
    auto* target = collider->GetGameObject().GetComponent<Tempovex::IHit>();
    if (!target) continue;
    // A rocket is a hit target as well, so it has to be singled out before the general Hit below.
    if (auto* other = dynamic_cast<Bullet*>(target)) {
      // Caught by the blast: it goes off too, unless an earlier link of the chain set it off.
      if (!other->Active()) continue;
      other->StopPlayAudio();
      other->Deactivate();
      Explode(*other);
      continue;
    }
    target->Hit(position, bullet.ExplosionPower(), Weapon::EHitType::Rocket, glm::vec3(0.f));
  }
}

// The length of the list caps how many effects show at once: with three systems all playing, a
// fourth request shows nothing.
void ShootController::PlayFirstIdle(const std::vector<platform::Ref<platform::ParticleSystem>>& particles,
                                    const glm::vec3& position) {
  for (const auto& ref : particles) {
    platform::ParticleSystem* particle = ref.Get();
    if (!particle || particle->IsPlaying()) continue;
    particle->GetTransform().SetPosition(position);
    particle->Play();
    return;
  }
}

void ShootController::ShowExplosionParticle(const glm::vec3& position) {
  // One source serves all explosions and is not moved to the blast. A missing source, controller
  // or clip costs only the sound; the particles still play.
  if (auto* source = explissionAudioSource.Get(); source && audioController_) {
    std::shared_ptr<platform::AudioClip> clip;
    if (audioController_->TryGetClipByType(EAudioType::RocketExplosion, clip)) source->PlayOneShot(std::move(clip));
  }
  PlayFirstIdle(explosionParticle, position);
}

void ShootController::ShowPlayerHitParticle(const glm::vec3& position) { PlayFirstIdle(playerHitParticle, position); }

void ShootController::PlayClip(Bullet& bullet, EAudioType type) {
  if (!audioController_) return;
  std::shared_ptr<platform::AudioClip> clip;
  if (audioController_->TryGetClipByType(type, clip)) bullet.PlayAudio(std::move(clip), false);
}

std::vector<glm::vec3> ShootController::GetPosition() const {
  std::vector<glm::vec3> out;
  for (const auto& ref : bullets_)
    if (const Bullet* b = ref.Get(); b && b->Active() && !b->IsPlayerHit()) out.push_back(b->GetTransform().Position());
  return out;
}

// Drops the listeners only: the pool remains and flights under way go on. Repeated calls do no
// harm.
void ShootController::Dispose() { subscriptions_.clear(); }

void ShootController::Update() {
  const CameraController* camera = cameraController_.Get();
  if (!camera) return;
  const platform::Transform& view = camera->GetTransform();
  const glm::vec3 eye = view.Position();
  for (const auto& ref : bullets_) {
    Bullet* bullet = ref.Get();
    if (!bullet || !bullet->Active()) continue;
    const glm::vec3 position = bullet->GetTransform().Position();
    const float distance = glm::distance(position, eye);
    // Depth is measured along the view's forward axis, while the distance above counts in all
    // directions. A rocket beside the camera can be near and yet have passed the plane.
    const float depth = view.InverseTransformPoint(position).z;
    // A batted rocket has left slow motion for good.
    if (!bullet->InSlowmoArea && !bullet->IsPlayerHit() && depth > kCameraPlaneDepth &&
        distance <= bullet->DistanceToStartSlowmo()) {
      // With a start distance of 5, a rocket 6 away is left alone, one 4.8 away at depth 4 enters
      // once, and at depth 0.1 or less it leaves.
      bullet->InSlowmoArea = true;
      if (timeScaleController_) timeScaleController_->AddSlowMotionElement(*bullet);
      for (platform::Tween& flight : platform::Tween::ById(FlightId(*bullet)))
        flight.SetTimeScale(bullet->TimeScaleInSlowMotion());
    } else if (depth <= kCameraPlaneDepth && bullet->InSlowmoArea) {
      LeaveSlowMotion(*bullet);
    }
  }
}

void ShootController::OnDestroy() { Dispose(); }

void ShootController::Describe(platform::ClassBuilder<ShootController>& c) {
  c.Name("Game.Controllers.ShootController", "Game");
  c.Field("explosionParticle", &ShootController::explosionParticle);
  c.Field("explissionAudioSource", &ShootController::explissionAudioSource);
  c.Field("playerHitParticle", &ShootController::playerHitParticle);
}

}  // namespace Game::Controllers

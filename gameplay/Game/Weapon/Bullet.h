// SPDX-License-Identifier: MIT
// A rocket: the component of each rocket object template ("Game/Bullets/" + its name), pooled
// and flown by the ShootController. It reports what it meets through three events and leaves
// the flights, explosions and slow motion to the controller:
//   - a weapon blow with a swipe: PlayerHit (it is batted back), and its push particle plays;
//   - the weapon without a swipe, or the player's body ("PlayerCharacter"): HitPlayer;
//   - anything else it touches (weapons, bazookas and glass aside): HitSomething.
// It is a hit target (the weapon finds it) and, near the camera, a slow-motion initiator that
// the camera looks at. Main thread.
#pragma once

#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "gameplay/Game/Controllers/ISlowMotionInitiator.h"
#include "gameplay/Game/Tempovex/IHit.h"
#include "gameplay/Game/Weapon/EHitType.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Collider.h"
#include "platform/Collision.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/HapticPattern.h"
#include "platform/ICollisionListener.h"
#include "platform/Object.h"
#include "platform/ParticleSystem.h"
#include "platform/Rigidbody.h"
#include "platform/TypeOf.h"

namespace Game::Weapon {

class Bullet : public platform::Component,
               public Tempovex::IHit,
               public Controllers::ISlowMotionInitiator,
               public platform::ICollisionListener {
 public:
  static constexpr const char* kPlayerWeaponTag = "PlayerWeapon";
  static constexpr const char* kBazookaTag = "Bazooka";
  static constexpr const char* kGlassTag = "Glass";
  static constexpr const char* kPlayerCharacterTag = "PlayerCharacter";

  /// Where the shooter's ragdoll root was when it fired: the end of a batted flight.
  glm::vec3 NpcPosition{0.f};
  /// Where the weapon struck it: the start of a batted flight.
  glm::vec3 PlayerHitPosition{0.f};
  /// The direction of the bend of a batted flight.
  glm::vec3 HitDirection{0.f};

  // Authored on the template.
  /// Height of the bend of a batted flight.
  float ParabollaHeight = 0.f;
  /// The pool key.
  std::string bulletName;
  /// Force given to each target of its explosion.
  float explosionPower = 0.f;
  /// Explosion radius.
  float radius = 0.f;
  /// It holds slow motion within this distance of the camera.
  float distanceToStartSlowmo = 5.f;
  /// Flight speed towards the player, units per second.
  float speed = 0.f;
  /// Time scale of its flight while in slow motion.
  float timeScaleInSlowMotion = 1.f;
  /// Speed of a batted flight, units per second.
  float speedMoveBack = 0.f;
  platform::Ref<platform::Collider> collider;
  /// What a weapon plays when it touches it.
  platform::HapticPattern hapticTypes = platform::HapticPattern::HeavyImpact;
  /// Played when it is batted; may be absent.
  platform::Ref<platform::ParticleSystem> pushRocketParticle;
  /// Its flight and batting sounds; may be absent.
  platform::Ref<platform::AudioSource> audioSource;

  /// Registered as a slow-motion initiator.
  bool InSlowmoArea = false;

  /// Struck with a swipe: (the rocket, where).
  platform::Event<Bullet&, const glm::vec3&> PlayerHit;
  /// Touched something that sets it off where it is.
  platform::Event<Bullet&> HitSomething;
  /// Reached the player (or was touched without a swipe).
  platform::Event<Bullet&> HitPlayer;

  /// Ready for a new flight: no tweens, not struck, still, object and collider on, out of slow
  /// motion.
  void Reset();
  /// Reset, then in use.
  void Activate();
  /// Collider off, not in use, object off.
  void Deactivate();

  /// From the weapon: without a swipe it explodes on the player; any other blow bats it.
  void Hit(const glm::vec3& hitPosition, float force, EHitType hitType, const glm::vec3& hitDirection) override;
  platform::HapticPattern GetHapticTypes() const override { return hapticTypes; }
  /// Its own position.
  glm::vec3 LookAtPosition() const override;

  /// Plays `clip` on its audio source with the loop flag, when it has one.
  void PlayAudio(std::shared_ptr<platform::AudioClip> clip, bool loop);
  /// Stops its audio source, clears its clip and loop.
  void StopPlayAudio();

  void OnCollisionEnter(const platform::Collision& collision) override;

  const std::string& Name() const { return GetGameObject().Name(); }
  bool Active() const { return active_; }
  bool IsPlayerHit() const { return isPlayerHit_; }
  const std::string& BulletName() const { return bulletName; }
  float ExplosionPower() const { return explosionPower; }
  float Radius() const { return radius; }
  float DistanceToStartSlowmo() const { return distanceToStartSlowmo; }
  float Speed() const { return speed; }
  float TimeScaleInSlowMotion() const { return timeScaleInSlowMotion; }
  float SpeedMoveBack() const { return speedMoveBack; }
  platform::Rigidbody* Rigidbody() const { return rg_.Get(); }

  static void Describe(platform::ClassBuilder<Bullet>& c);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::Ref<platform::Rigidbody> rg_;
  bool active_ = false;
  bool isPlayerHit_ = false;
};

}  // namespace Game::Weapon

// SPDX-License-Identifier: MIT
// The rockets of a level: a pool of Bullet components keyed by rocket name, their flights, the
// slow motion they hold near the camera, and their ends. A rocket flies straight at the point
// where the camera was when it was fired; near the camera (in front of it and within its
// distanceToStartSlowmo) it holds slow motion and its own flight slows further, until it passes
// the camera plane or ends. It ends in one of four ways, each leaving it inactive, out of slow
// motion and reusable:
//   - batted by a swipe: it flies back on a bend to where its shooter stood when it fired and
//     explodes there (a flight of no length, or a rocket that cannot fly back, explodes at once);
//   - it touches something: it explodes where it is;
//   - it reaches the player: it explodes there, time stops and PlayerDeathSignal fires, unless
//     time is already stopped (a second rocket, a death under way);
//   - its flight completes without touching anything: it goes out quietly.
// An explosion strikes every hit target within the rocket's radius with its power and sets off
// the other rockets in flight that it catches, each once. A single object of the level context,
// made from its template. Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "foundation/Gameplay/IHapticService.h"
#include "gameplay/Game/Audio/AudioController.h"
#include "gameplay/Game/Controllers/CameraController.h"
#include "gameplay/Game/Controllers/TimeScaleController.h"
#include "gameplay/Game/Weapon/Bullet.h"
#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Injectable.h"
#include "platform/Object.h"
#include "platform/ParticleSystem.h"
#include "platform/SignalBus.h"
#include "platform/Transform.h"
#include "platform/TypeOf.h"

namespace Game::Controllers {

class ShootController : public platform::Component, public platform::Injectable<ShootController> {
 public:
  /// Rocket templates lie under this resource folder, named by the rocket's name.
  static constexpr const char* kBulletsFolder = "Game/Bullets/";
  /// Seconds of the rocket's turn towards the player at launch.
  static constexpr float kRotateDuration = 0.2f;
  /// A rocket this far or less in front of the camera plane has passed it.
  static constexpr float kCameraPlaneDepth = 0.1f;

  // Authored on the template.
  /// Played at explosions, the first idle one each time.
  std::vector<platform::Ref<platform::ParticleSystem>> explosionParticle;
  /// Plays the explosion sound; may be absent.
  platform::Ref<platform::AudioSource> explissionAudioSource;
  /// Played where the weapon strikes a rocket, the first idle one each time.
  std::vector<platform::Ref<platform::ParticleSystem>> playerHitParticle;

  /// Injection by the level context; every argument but the bus may be missing (null).
  void Construct(CameraController* cameraController, TimeScaleController* timeScaleController,
                 platform::SignalBus& signalBus, IHapticService* hapticController,
                 Audio::AudioController* audioController);

  /// Fires one rocket named `bulletName` from `spawnPoint` at `playerPoint`; a batted rocket
  /// flies back to `npcPoint`. Logs and fires nothing without a spawn point or a rocket template.
  void Shoot(platform::Transform* spawnPoint, const glm::vec3& playerPoint, const glm::vec3& npcPoint,
             const std::string& bulletName);
  /// An idle pooled rocket of that name, or a new one; placed at the spawn point, active,
  /// listened to and a child of this object. Null when there is no template of that name.
  Weapon::Bullet* GetBullet(const std::string& bulletName, platform::Transform& spawnPoint);
  /// A new rocket from "Game/Bullets/" + `bulletName` at the spawn point, or null (logged).
  Weapon::Bullet* SpawnBullet(const std::string& bulletName, platform::Transform& spawnPoint);

  void Subscription(Weapon::Bullet& bullet);
  void Unsubscription(Weapon::Bullet& bullet);

  /// Batted: flies back to its shooter and explodes there.
  void OnPlayerHitBullet(Weapon::Bullet& bullet, const glm::vec3& hitPosition);
  /// Reached the player: explodes there, stops time and fires PlayerDeathSignal (once).
  void OnHitPlayer(Weapon::Bullet& bullet);
  /// Explodes where it is: strikes the hit targets in its radius and sets off the rockets there.
  void OnHitSomething(Weapon::Bullet& bullet);
  /// The batted flight from PlayerHitPosition to NpcPosition at speedMoveBack on a bend, in the
  /// physics step; it ends in the explosion. A flight that cannot be flown (no length, no
  /// speed) explodes at once.
  void MoveBulletToNpc(Weapon::Bullet& bullet);
  void ShowExplosionParticle(const glm::vec3& position);
  void ShowPlayerHitParticle(const glm::vec3& position);

  /// The positions of the rockets in flight towards the player, in pool order.
  std::vector<glm::vec3> GetPosition() const;
  /// Stops listening to every pooled rocket.
  void Dispose();

  /// The pool, in creation order (rockets gone with their scene read null).
  const std::vector<platform::Ref<Weapon::Bullet>>& Bullets() const { return bullets_; }

  static void Describe(platform::ClassBuilder<ShootController>& c);

 protected:
  /// The slow-motion check of every rocket in flight.
  void Update() override;
  void OnDestroy() override;

 private:
  /// Takes the rocket out of slow motion when it holds it.
  void LeaveSlowMotion(Weapon::Bullet& bullet);
  /// The end of a flight that touched nothing.
  void OnFlightCompleted(Weapon::Bullet& bullet);
  void Explode(Weapon::Bullet& bullet);
  static void PlayFirstIdle(const std::vector<platform::Ref<platform::ParticleSystem>>& particles,
                            const glm::vec3& position);
  void PlayClip(Weapon::Bullet& bullet, EAudioType type);

  platform::Ref<CameraController> cameraController_;
  TimeScaleController* timeScaleController_ = nullptr;
  platform::SignalBus* signalBus_ = nullptr;
  IHapticService* hapticController_ = nullptr;
  Audio::AudioController* audioController_ = nullptr;

  std::vector<platform::Ref<Weapon::Bullet>> bullets_;
  /// The listeners attached to each rocket, by the rocket's instance id.
  std::unordered_map<std::uint64_t, std::vector<platform::ScopedSubscription>> subscriptions_;
};

}  // namespace Game::Controllers

// SPDX-License-Identifier: MIT
// Rockets and their shooters from the game's templates in a level of the tests' own, through the
// real level installer, animator, tweens and physics: a rocket that reaches the player kills
// (once, time stopped); a swing bats it back to where its shooter stood and the blast kills the
// shooter (not an immortal one); rockets caught in a blast go off once each; slow motion ends
// however a rocket ends; a batted flight that cannot be flown explodes at once; after a revive
// one shooter fires at once.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "foundation/Signals/RevivePlayerSignal.h"
#include "foundation/Signals/StartGameSignal.h"
#include "gameplay/Game/Controllers/HostileShootingNPC.h"
#include "gameplay/Game/Controllers/ShootController.h"
#include "gameplay/Game/Tempovex/IHit.h"
#include "gameplay/Game/Weapon/Bullet.h"
#include "platform/SphereCollider.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "tests/gameplay/Game/Controllers/NpcLevelFixture.h"

namespace npc_test {
namespace {

using Game::Controllers::HostileShootingNPC;
using Game::Controllers::ShootController;
using Game::Weapon::Bullet;
using Game::Weapon::EHitType;

constexpr const char* kShooter = "Game/Characters/HostileShootingNPC";
constexpr const char* kShooterComponent = "Game.Controllers.HostileShootingNPC";

/// A hit target that counts the blasts that reach it.
class BlastCounter final : public platform::Component, public Game::Tempovex::IHit {
 public:
  int blasts = 0;
  int others = 0;
  void Hit(const glm::vec3&, float, EHitType hitType, const glm::vec3&) override {
    (hitType == EHitType::Rocket ? blasts : others) += 1;
  }
  platform::HapticPattern GetHapticTypes() const override { return platform::HapticPattern::None; }
};

class ShootControllerTest : public NpcLevelTest {
 protected:
  /// The level: the camera at (0, 1.6, 0) looking along +z with the player's body around it, the
  /// level's rockets, a route whose first point (at the origin) waits for `triggers`, a floor.
  void OpenShooterLevel(const std::vector<std::string>& entries, const std::vector<std::string>& triggers) {
    const std::string refs = RefList(triggers);
    std::string objects;
    for (const auto& entry : entries) objects += ",\n" + entry;
    ASSERT_NO_FATAL_FAILURE(
        OpenSceneFile(kLevel,
                      R"({"context": {"id": "context", "installers": [{"$type": "Installers.GameLevelInstaller",
              "playerRoute": {"$ref": "route"}, "cameraController": {"$ref": "camera"},
              "shootController": "Game/Controllers/ShootController"}]},
            "objects": [
              {"id": "camera", "name": "Camera", "position": [0, 1.6, 0],
               "components": [{"$type": "Platform.Camera"}, {"$type": "Game.Controllers.CameraController"}]},
              {"id": "body", "name": "PlayerBody", "tag": "PlayerCharacter", "parent": "camera",
               "components": [{"$type": "Platform.SphereCollider", "radius": 0.3}]},
              {"id": "route", "name": "Route", "components": [{"$type": "Game.Levels.Route",
                "routePoints": [{"$ref": "p0"}, {"$ref": "p1"}, {"$ref": "p2"}]}]},
              {"id": "p0", "name": "Point0", "parent": "route", "components": [{"$type": "Game.Levels.RoutePoint",
                "lookAtPointOffset": [0, 1.6, 12], "shouldWaitForAllTriggers": true, "triggerContainers": [)" +
                          refs + R"(]}]},
              {"id": "p1", "name": "Point1", "parent": "route", "position": [0, 0, 0.5],
               "components": [{"$type": "Game.Levels.RoutePoint"}]},
              {"id": "p2", "name": "Point2", "parent": "route", "position": [0, 0, 1],
               "components": [{"$type": "Game.Levels.RoutePoint"}]})" +
                          objects + "]}",
                      log_, scene_, context_));
    Box("Floor", {0.f, -0.5f, 0.f}, {120.f, 1.f, 120.f});
    Frames(1);
  }

  /// A shooter standing `distance` ahead on +z at x = `x`, firing every `delay` seconds once
  /// activated (at once when the game has run longer than that).
  static std::string ShooterAt(const std::string& id, float x, float distance, float delay,
                               const std::string& more = "") {
    return Place(id, kShooter, {x, 0.f, distance},
                 NpcValues("\"delayBetweenShoot\": " + std::to_string(delay) +
                               R"(, "behaviourData": {"idleDurationOnActivation": 0})" + more,
                           kShooterComponent));
  }

  /// Activates the first point's triggers (the play starts).
  void StartPlay() {
    Bus().Fire(Signals::StartGameSignal{});
    Frames(1);
  }

  ShootController& Shooting() { return context_->Container().Resolve<ShootController>(); }
  HostileShootingNPC& Shooter(const std::string& id) { return *scene_->Find(id)->GetComponent<HostileShootingNPC>(); }

  /// A point of the level to fire from (a muzzle of its own).
  platform::Transform& SpawnPoint(const glm::vec3& position) {
    platform::GameObject& point = scene_->CreateGameObject("SpawnPoint");
    point.GetTransform().SetPosition(position);
    return point.GetTransform();
  }
  /// Fires one rocket from `from` at `to`, batted ones flying back to `npc`; the rocket fired.
  Bullet& Fire(const glm::vec3& from, const glm::vec3& to, const glm::vec3& npc) {
    const std::size_t before = Active().size();
    Shooting().Shoot(&SpawnPoint(from), to, npc, "Rocket");
    auto now = Active();
    EXPECT_EQ(now.size(), before + 1);
    return *now.back();
  }
  std::vector<Bullet*> Active() {
    std::vector<Bullet*> out;
    for (const auto& ref : Shooting().Bullets())
      if (ref && ref->Active()) out.push_back(ref.Get());
    return out;
  }
  BlastCounter& Counter(const glm::vec3& at) {
    platform::GameObject& object = scene_->CreateGameObject("BlastCounter");
    object.GetTransform().SetPosition(at);
    object.AddComponent<platform::SphereCollider>(0.1f);
    return object.AddComponent<BlastCounter>();
  }
  /// The game's bat swung through `through` (at full force, from the right).
  void Swing(const glm::vec3& through) { SwungWeapon("Game/Weapons/Bat", through, true); }
  bool SlowMotionHeld() { return TimeScale().SlowMotionStarted() || TimeScale().InitiatorCount() > 0; }
};

// A shooter's rocket flies at the camera and strikes the player's body: time stops and the
// player's death is told once; a second rocket that reaches the player then only explodes.
TEST_F(ShootControllerTest, ARocketThatReachesThePlayerKillsOnceAndStopsTime) {
  ASSERT_NO_FATAL_FAILURE(OpenShooterLevel({ShooterAt("shooter", 0.f, 14.f, 0.5f)}, {"shooter"}));
  HostileShootingNPC& shooter = Shooter("shooter");
  int shots = 0;
  auto shot = shooter.OnShotPerformed.SubscribeScoped([&] { ++shots; });
  StartPlay();
  ASSERT_TRUE(RunUntil([&] { return !Active().empty(); }, 300)) << "the shooter's animation fires a rocket";
  EXPECT_EQ(shots, 1);
  shooter.delayBetweenShoot = 1000.f;  // one rocket in the air
  Bullet& rocket = *Active().front();
  EXPECT_LT(glm::distance(rocket.NpcPosition, shooter.LookAtPosition()), 0.01f) << "the shooter's place is kept";
  bool sawSlowMotion = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        sawSlowMotion = sawSlowMotion || rocket.InSlowmoArea;
        return playerDeaths_ > 0;
      },
      3000));
  EXPECT_TRUE(sawSlowMotion) << "near the camera it held slow motion";
  EXPECT_FALSE(rocket.Active());
  EXPECT_TRUE(TimeScale().IsPaused());
  EXPECT_EQ(platform::Time::TimeScale(), 0.f);
  EXPECT_EQ(TimeScale().InitiatorCount(), 0u);
  EXPECT_TRUE(shooter.IsAlive());

  // A second rocket on the player (the weapon's touch without a swipe) while time stands.
  Bullet& second = Fire({0.f, 1.6f, 1.f}, {0.f, 1.6f, 0.f}, shooter.LookAtPosition());
  second.Hit(second.GetTransform().Position(), 10.f, EHitType::WeaponWithoutSwipe, glm::vec3(0.f));
  EXPECT_FALSE(second.Active()) << "it explodes";
  shooter.SetLastShootTime(-1000.f);  // due again: yet time stands
  Frames(60);
  EXPECT_EQ(playerDeaths_, 1);
  EXPECT_EQ(shots, 1) << "time stands: no further shot";
}

// The game's bat swung through a rocket near the camera bats it back: it flies to where its
// shooter stood when it fired and the blast kills the shooter; slow motion ends at the swing and
// the player lives. An immortal shooter survives the same blast.
TEST_F(ShootControllerTest, ASwungBatBatsTheRocketBackAndTheBlastKillsItsShooterUnlessImmortal) {
  for (const bool immortal : {false, true}) {
    SCOPED_TRACE(immortal ? "immortal" : "mortal");
    ASSERT_NO_FATAL_FAILURE(OpenShooterLevel({ShooterAt("shooter", 0.5f, 12.f, 0.5f)}, {"shooter"}));
    HostileShootingNPC& shooter = Shooter("shooter");
    shooter.SetIsImmortal(immortal);
    StartPlay();
    ASSERT_TRUE(RunUntil([&] { return !Active().empty(); }, 300));
    shooter.delayBetweenShoot = 1000.f;  // one rocket in the air
    Bullet& rocket = *Active().front();
    const glm::vec3 firedFrom = rocket.NpcPosition;
    ASSERT_TRUE(RunUntil(
        [&] {
          return glm::distance(rocket.GetTransform().Position(), {0.f, 1.6f, 0.f}) < 2.2f;
        },
        3000));
    EXPECT_TRUE(SlowMotionHeld());
    Swing(rocket.GetTransform().Position());
    ASSERT_TRUE(RunUntil([&] { return rocket.IsPlayerHit() || !rocket.Active(); }, 600));
    ASSERT_TRUE(rocket.IsPlayerHit()) << "the swing struck it";
    EXPECT_EQ(TimeScale().InitiatorCount(), 0u) << "a batted rocket leaves slow motion";
    ASSERT_TRUE(RunUntil([&] { return !rocket.Active(); }, 1200));
    EXPECT_LT(glm::distance(rocket.GetTransform().Position(), firedFrom), 0.05f) << "it explodes where it was fired";
    Frames(2);
    EXPECT_EQ(shooter.IsAlive(), immortal);
    EXPECT_EQ(static_cast<int>(eliminated_.size()), immortal ? 0 : 1);
    EXPECT_EQ(playerDeaths_, 0);
    EXPECT_FALSE(TimeScale().IsPaused());
    UnloadLevel();
    eliminated_.clear();
  }
}

// Three rockets that reach a wall together: the first one's blast sets off the other two, the
// second one's blast catches the third too, and yet each goes off once.
TEST_F(ShootControllerTest, RocketsCaughtInABlastGoOffOnceEach) {
  ASSERT_NO_FATAL_FAILURE(OpenShooterLevel({}, {}));
  Box("Wall", {0.f, 1.5f, 5.f}, {6.f, 3.f, 0.2f});
  BlastCounter& counter = Counter({0.f, 3.2f, 5.4f});
  for (const float x : {-1.f, 0.f, 1.f}) Fire({x, 1.5f, 9.f}, {x, 1.5f, 0.f}, {x, 1.5f, 9.f});
  ASSERT_TRUE(RunUntil([&] { return Active().empty(); }, 600));
  EXPECT_EQ(counter.blasts, 3);
  EXPECT_EQ(counter.others, 0);
  EXPECT_EQ(playerDeaths_, 0);
}

// However a rocket in slow motion ends (batted, set off by a contact, on the player, or at the
// end of a flight that met nothing), it no longer holds slow motion.
TEST_F(ShootControllerTest, SlowMotionEndsHoweverTheRocketEnds) {
  enum class End { Batted, Contact, OnPlayer, FlightCompleted };
  for (const End end : {End::Batted, End::Contact, End::OnPlayer, End::FlightCompleted}) {
    SCOPED_TRACE(static_cast<int>(end));
    ASSERT_NO_FATAL_FAILURE(OpenShooterLevel({}, {}));
    if (end == End::Contact) Box("Wall", {0.f, 1.6f, 3.f}, {4.f, 3.f, 0.2f});
    // A flight that ends 2 m before the camera meets nothing.
    const glm::vec3 target = end == End::FlightCompleted ? glm::vec3(0.f, 1.6f, 2.f) : glm::vec3(0.f, 1.6f, 0.f);
    Bullet& rocket = Fire({0.f, 1.6f, 9.f}, target, {0.f, 1.6f, 9.f});
    ASSERT_TRUE(RunUntil([&] { return rocket.InSlowmoArea; }, 600));
    EXPECT_TRUE(TimeScale().SlowMotionStarted());
    EXPECT_EQ(TimeScale().InitiatorCount(), 1u);
    if (end == End::Batted) {
      ASSERT_TRUE(RunUntil([&] { return rocket.GetTransform().Position().z < 3.5f; }, 2000));
      rocket.Hit(rocket.GetTransform().Position(), 10.f, EHitType::Weapon, glm::vec3(-1.f, 0.f, 0.f));
      ASSERT_TRUE(rocket.IsPlayerHit());
      EXPECT_EQ(TimeScale().InitiatorCount(), 0u);
      // Flying back past the slow-motion distance does not hold slow motion again.
      Frames(3);
      EXPECT_EQ(TimeScale().InitiatorCount(), 0u);
    }
    ASSERT_TRUE(RunUntil([&] { return !rocket.Active(); }, 3000));
    Frames(1);
    EXPECT_EQ(TimeScale().InitiatorCount(), 0u);
    EXPECT_FALSE(TimeScale().SlowMotionStarted());
    EXPECT_EQ(playerDeaths_, end == End::OnPlayer ? 1 : 0);
    UnloadLevel();
    playerDeaths_ = 0;
  }
}

// A rocket batted where its shooter stood (no flight back), or one that cannot fly back (speed
// 0), explodes at once where it was struck.
TEST_F(ShootControllerTest, ABattedFlightThatCannotBeFlownExplodesAtOnce) {
  struct Case {
    const char* name;
    bool sameSpot;
    float speedMoveBack;
  };
  for (const Case c : {Case{"no length", true, 25.f}, Case{"no speed", false, 0.f}}) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(OpenShooterLevel({}, {}));
    const glm::vec3 struck(0.f, 1.6f, 6.f);
    BlastCounter& counter = Counter(struck + glm::vec3(0.f, 1.f, 0.f));
    Bullet& rocket = Fire({0.f, 1.6f, 9.f}, {0.f, 1.6f, 0.f}, c.sameSpot ? struck : glm::vec3(0.f, 1.6f, 9.f));
    rocket.speedMoveBack = c.speedMoveBack;
    rocket.GetTransform().SetPosition(struck);
    rocket.Hit(struck, 10.f, EHitType::Weapon, glm::vec3(-1.f, 0.f, 0.f));
    EXPECT_FALSE(rocket.Active()) << "it explodes within the blow";
    EXPECT_EQ(counter.blasts, 1);
    const glm::vec3 at = rocket.GetTransform().Position();
    EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
    EXPECT_LT(glm::distance(at, struck), 1e-3f);
    Frames(30);
    EXPECT_EQ(counter.blasts, 1);
    UnloadLevel();
  }
}

// After a revive the shooters' cool-down is skipped once: one shooter, and only one, fires at once.
TEST_F(ShootControllerTest, AfterARevivePreciselyOneShooterFiresAtOnce) {
  ASSERT_NO_FATAL_FAILURE(OpenShooterLevel(
      {ShooterAt("left", -2.f, 16.f, 1000.f), ShooterAt("right", 2.f, 16.f, 1000.f)}, {"left", "right"}));
  int shots = 0;
  auto left = Shooter("left").OnShotPerformed.SubscribeScoped([&] { ++shots; });
  auto right = Shooter("right").OnShotPerformed.SubscribeScoped([&] { ++shots; });
  StartPlay();
  Frames(60);
  EXPECT_EQ(shots, 0) << "the cool-down holds them";
  Bus().Fire(Signals::RevivePlayerSignal{});
  Frames(60);
  EXPECT_EQ(shots, 1);
  EXPECT_EQ(Active().size(), 1u);
  Frames(60);
  EXPECT_EQ(shots, 1);
}

// A rocket name that would leave the rockets' folder, or that names no template, fires nothing
// and says why.
TEST_F(ShootControllerTest, ABadRocketNameFiresNothing) {
  ASSERT_NO_FATAL_FAILURE(OpenShooterLevel({}, {}));
  for (const char* name : {"../Characters/HostileNPC", "NoSuchRocket", ""}) {
    SCOPED_TRACE(name);
    Shooting().Shoot(&SpawnPoint({0.f, 1.6f, 9.f}), {0.f, 1.6f, 0.f}, {0.f, 1.6f, 9.f}, name);
    EXPECT_TRUE(Shooting().Bullets().empty());
  }
  Shooting().Shoot(nullptr, {0.f, 1.6f, 0.f}, {0.f, 1.6f, 9.f}, "Rocket");
  EXPECT_TRUE(Shooting().Bullets().empty());
  EXPECT_TRUE(log_.Contains(platform::LogLevel::Error, "'../Characters/HostileNPC' is not a rocket name"));
  EXPECT_TRUE(log_.Contains(platform::LogLevel::Error, "the rocket 'NoSuchRocket' cannot be made"));
  EXPECT_TRUE(log_.Contains(platform::LogLevel::Error, "without a spawn point"));
}

}  // namespace
}  // namespace npc_test

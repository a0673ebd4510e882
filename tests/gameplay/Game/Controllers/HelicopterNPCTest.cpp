// SPDX-License-Identifier: MIT
// The helicopter boss from its template in a level of the tests' own, through the real level
// installer, route, tweens, delays and physics: four successive route points list it, its rider
// is a shooting character of the game's body. Each entry flies it in; each counted hit costs one
// point (BossHealthUpdateSignal), sends it back and completes its point on arrival, the last one
// kills it with its rider and completes the point at once; a point after its death is done at
// once. Only one hit per attack counts; the hitbox opens 500 ms of real time after each shot, and
// that opening ends with a hit or the level.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "foundation/Signals/BossHealthUpdateSignal.h"
#include "foundation/Signals/StartGameSignal.h"
#include "gameplay/Game/Controllers/HelicopterNPC.h"
#include "gameplay/Game/Controllers/HelicopterVisual.h"
#include "gameplay/Game/Controllers/HostileShootingNPC.h"
#include "gameplay/Game/Route/RoutePoint.h"
#include "platform/Assets.h"
#include "platform/AudioSource.h"
#include "platform/Delay.h"
#include "platform/Rigidbody.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "tests/gameplay/Game/Controllers/NpcLevelFixture.h"

namespace npc_test {
namespace {

using Game::Controllers::HelicopterNPC;
using Game::Controllers::HelicopterVisual;
using Game::Controllers::HostileShootingNPC;
using State = HelicopterNPC::State;

constexpr const char* kHelicopter = "Game/Characters/Helicopter";
constexpr const char* kRider = "Game/Characters/TestRider";
constexpr const char* kBossLevel = "HelicopterTestLevel";
const glm::vec3 kAttack{0.f, 4.f, 14.f};
const glm::vec3 kHideout{8.f, 6.f, 30.f};
constexpr int kPoints = 4;  // route points that list the helicopter; one more ends the route

std::string Vec(const glm::vec3& v) {
  return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + "]";
}

class HelicopterNPCTest : public NpcLevelTest {
 protected:
  void SetUp() override {
    NpcLevelTest::SetUp();
    // The rider: the character's body with the shooting character's component on its root; it
    // never fires by itself (the tests raise its shots).
    std::string text = platform::Assets::ReadText(std::string("Resources/") + kNpc + ".prefab.json");
    const std::string from = R"({"$type": "Game.Controllers.HostileNPC", )";
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, from.size(), R"({"$type": "Game.Controllers.HostileShootingNPC", "delayBetweenShoot": 100000, )");
    test_support::WriteFile(dir_ / "assets/Resources" / (std::string(kRider) + ".prefab.json"), text);
    subscriptions_.push_back(Bus().SubscribeScoped<Signals::BossHealthUpdateSignal>(
        [this](const Signals::BossHealthUpdateSignal& s) { health_.emplace_back(s.Health, s.MaxHealth); }));
  }

  /// Opens the fight: the helicopter's template with `npcValues` and `visualValues` merged over
  /// its two components, flying between `attack` and kHideout.
  void OpenFight(const std::string& npcValues = "", const std::string& visualValues = "",
                 const glm::vec3& attack = kAttack) {
    std::string points, refs;
    for (int i = 0; i <= kPoints; ++i) {
      const std::string id = "p" + std::to_string(i);
      refs += (i ? ", " : "") + ("{\"$ref\": \"" + id + "\"}");
      points += ",\n{\"id\": \"" + id + "\", \"name\": \"Point" + std::to_string(i) +
                "\", \"parent\": \"route\", \"position\": [0, 0, " + std::to_string(0.5f * i) +
                "], \"components\": [{\"$type\": \"Game.Levels.RoutePoint\", \"shouldWaitForAllTriggers\": true, "
                "\"triggerContainers\": [" +
                (i < kPoints ? "{\"$ref\": \"heli\"}" : "") + "]}]}";
    }
    const std::string heli = Place(
        "heli", kHelicopter, kHideout,
        R"([{"component": "Game.Controllers.HelicopterNPC", "values": {"npcShooter": {"$ref": "rider"})" +
            (npcValues.empty() ? "" : ", " + npcValues) +
            R"(}}, {"component": "Game.Controllers.HelicopterVisual", "values": {"trAttackPosition": {"$ref": "attack"}, "trHideoutPosition": {"$ref": "hideout"})" +
            (visualValues.empty() ? "" : ", " + visualValues) + "}}]");
    test_support::WriteFile(dir_ / "assets/Scenes" / (std::string(kBossLevel) + ".scene.json"),
                            R"({"context": {"id": "context", "installers": [{"$type": "Installers.GameLevelInstaller",
              "playerRoute": {"$ref": "route"}, "cameraController": {"$ref": "camera"}}]},
            "objects": [
              {"id": "camera", "name": "Camera", "position": [0, 1.6, 0],
               "components": [{"$type": "Platform.Camera"}, {"$type": "Game.Controllers.CameraController"}]},
              {"id": "route", "name": "Route", "components": [{"$type": "Game.Levels.Route", "routePoints": [)" +
                                refs + "]}]}" + points + R"(,
              {"id": "attack", "name": "AttackPosition", "position": )" +
                                Vec(attack) + R"(},
              {"id": "hideout", "name": "HideoutPosition", "position": )" +
                                Vec(kHideout) + "},\n" + Place("rider", kRider, kHideout) + ",\n" + heli + "]}");
    const auto load = platform::SceneManager::LoadSceneAsync(kBossLevel, platform::LoadSceneMode::Additive);
    ASSERT_TRUE(engine().RunUntil([&] { return load->IsDone(); }, 60, test_support::kFrame));
    ASSERT_FALSE(platform::Application::HasFatalError()) << testing::PrintToString(log_.Texts());
    scene_ = platform::SceneManager::GetSceneByName(kBossLevel);
    ASSERT_NE(scene_, nullptr) << testing::PrintToString(log_.Texts());
    context_ = scene_->FindObjectOfType<platform::SceneContext>(true);
    ASSERT_NE(context_, nullptr);
    Box("Floor", {0.f, -0.5f, 0.f}, {120.f, 1.f, 120.f});
    ASSERT_NE(scene_->Find("heli"), nullptr);
    ASSERT_TRUE(Heli().npcShooter.IsValid()) << "the level's rider is the helicopter's";
    done_ = Heli().OnTriggered().SubscribeScoped([this](Game::Movement::Triggers::ITriggerable&) { ++triggered_; });
    Frames(1);
  }

  void StartFight() { Bus().Fire(Signals::StartGameSignal{}); }

  HelicopterNPC& Heli() { return *scene_->Find("heli")->GetComponent<HelicopterNPC>(); }
  HelicopterVisual& Visual() { return *scene_->Find("heli")->GetComponent<HelicopterVisual>(); }
  HostileShootingNPC& Rider() { return *scene_->Find("rider")->GetComponent<HostileShootingNPC>(); }
  Game::Levels::RoutePoint& Point(int i) {
    return *scene_->Find("Point" + std::to_string(i))->GetComponent<Game::Levels::RoutePoint>();
  }
  bool HitboxOpen() { return Heli().hitbox->Enabled(); }
  /// An object of the helicopter's template, by name.
  platform::GameObject& Part(const char* name) {
    platform::GameObject* part = scene_->Find(name);
    EXPECT_NE(part, nullptr) << name;
    return *part;
  }

  bool RunUntilState(State state, int maxFrames = 900) {
    return RunUntil([&] { return Heli().CurrentState() == state; }, maxFrames);
  }
  /// The rider fires (its shot event, as its shooting animation raises it).
  void Shot() { Rider().OnShotPerformed.Invoke(); }
  /// A shot and the wait until the hitbox opens again.
  void OpenHitbox() {
    Shot();
    ASSERT_FALSE(HitboxOpen());
    ASSERT_TRUE(RunUntil([&] { return HitboxOpen(); }, 40));
  }
  /// A rocket's explosion at the helicopter (or a hit of another kind).
  void Hit(Game::Weapon::EHitType type = Game::Weapon::EHitType::Rocket, float force = 30.f) {
    Heli().Hit(Heli().GetTransform().Position(), force, type, glm::vec3(0.f));
  }

  std::vector<std::pair<int, int>> health_;
  /// Times the helicopter reported its route point done.
  int triggered_ = 0;
  platform::ScopedSubscription done_;
};

using Health = std::vector<std::pair<int, int>>;

TEST_F(HelicopterNPCTest, EachHitCostsAPointAndSendsItBackUntilTheLastDestroysItAtOnce) {
  ASSERT_NO_FATAL_FAILURE(OpenFight());
  EXPECT_TRUE(Rider().IgnoreSounds()) << "the rider plays no hit sound of its own";
  EXPECT_EQ(Heli().Type(), Game::Movement::Triggers::ETriggerType::Helicopter);
  EXPECT_NEAR(glm::distance(Heli().GetTransform().Position(), kHideout), 0.f, 0.31f) << "it waits at the hideout";
  platform::AudioSource& sound = *Heli().audioSource;
  platform::GameObject& smokeAt2 = Part("SmokeLight");  // showAtHealthLessThan 2
  platform::GameObject& smokeAt1 = Part("SmokeHeavy");  // showAtHealthLessThan 1
  StartFight();

  EXPECT_EQ(health_, (Health{{3, 3}})) << "the first entry sets full health";
  EXPECT_EQ(Heli().CurrentState(), State::FlyingIn);
  EXPECT_TRUE(Rider().IsInitialized());
  EXPECT_FALSE(Rider().BehaviourData().isAllowedToShoot) << "no shots while it flies in";
  EXPECT_TRUE(sound.IsPlaying() && sound.Loop() && sound.Clip()) << "the flight loop plays";

  // Three attacks, each at its own route point: health after the hit, whether the looks at 2
  // and at 1 show.
  struct Attack {
    int health;
    bool smokeAt2, smokeAt1;
  };
  const Attack attacks[] = {{2, true, false}, {1, true, true}, {0, false, false}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(RunUntilState(State::Attacking));
    EXPECT_LT(glm::distance(Visual().Position(), kAttack), 1e-3f);
    EXPECT_FALSE(sound.IsPlaying() || sound.Clip()) << "the flight loop stops on arrival";
    EXPECT_TRUE(Rider().IsImmortal());
    EXPECT_TRUE(Rider().BehaviourData().isAllowedToShoot);
    EXPECT_FALSE(HitboxOpen()) << "closed until the rider has fired";
    Rider().Kill(Rider().Position(), true);
    EXPECT_TRUE(Rider().IsAlive()) << "the rider cannot be killed while the helicopter attacks";
    EXPECT_EQ(Player().CurrentRouteIndex(), i);
    EXPECT_EQ(Point(i).TriggersLeftToActivate(), 1);

    ASSERT_NO_FATAL_FAILURE(OpenHitbox());
    Hit();
    EXPECT_EQ(Heli().Health(), attacks[i].health);
    EXPECT_EQ(health_.back(), std::make_pair(attacks[i].health, 3));
    EXPECT_FALSE(HitboxOpen()) << "a hit closes the hitbox";
    EXPECT_FALSE(Rider().BehaviourData().isAllowedToShoot);
    EXPECT_EQ(smokeAt2.ActiveSelf(), attacks[i].smokeAt2);
    EXPECT_EQ(smokeAt1.ActiveSelf(), attacks[i].smokeAt1);
    if (attacks[i].health > 0) {
      EXPECT_EQ(Heli().CurrentState(), State::FlyingOut);
      EXPECT_TRUE(sound.IsPlaying() && sound.Loop());
      Frames(30);
      EXPECT_EQ(Point(i).TriggersLeftToActivate(), 1) << "the point waits for the arrival at the hideout";
      EXPECT_EQ(Player().CurrentRouteIndex(), i);
      ASSERT_TRUE(RunUntil([&] { return triggered_ == i + 1; }));
      EXPECT_EQ(Point(i).TriggersLeftToActivate(), 0);
      // The run enters the next point at once (it stands there already) and flies it in again.
      EXPECT_EQ(Player().CurrentRouteIndex(), i + 1);
      EXPECT_EQ(Heli().CurrentState(), State::FlyingIn);
      EXPECT_EQ(health_.size(), static_cast<std::size_t>(i + 2)) << "later entries keep the damage";
    }
  }

  // The last hit: done at once, without a flight, the rider and the helicopter destroyed.
  EXPECT_EQ(Heli().CurrentState(), State::Dead);
  EXPECT_FALSE(Heli().IsAlive());
  EXPECT_TRUE(Heli().IsTriggered());
  EXPECT_EQ(Point(2).TriggersLeftToActivate(), 0);
  // The run, waiting at the next point already, enters the point after its death, which is done
  // at once and does not hold the run.
  EXPECT_EQ(triggered_, 4);
  EXPECT_EQ(Player().CurrentRouteIndex(), 3);
  EXPECT_FALSE(Rider().IsAlive());
  EXPECT_FALSE(Rider().IsImmortal());
  EXPECT_TRUE(Visual().IsKilled());
  EXPECT_TRUE(Part("DeathExplosion").ActiveSelf());
  EXPECT_TRUE(sound.IsPlaying() && !sound.Loop() && sound.Clip()) << "the explosion plays once";
  for (const char* id : {"Body", "TailBoom", "MainRotor", "TailRotor", "SkidLeft", "SkidRight"}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(Part(id).GetTransform().Parent(), nullptr) << "blown off";
    EXPECT_FALSE(Part(id).GetComponent<platform::Rigidbody>()->IsKinematic());
  }
  const glm::vec3 wreck = Heli().GetTransform().Position();
  ASSERT_TRUE(RunUntil([&] { return Player().HasReachedFinish(); }, 600));
  EXPECT_EQ(Heli().GetTransform().Position(), wreck) << "the wreck stays where it died";
  EXPECT_EQ(health_, (Health{{3, 3}, {2, 3}, {1, 3}, {0, 3}}));
}

TEST_F(HelicopterNPCTest, OnlyTheFirstHitOfAnAttackCountsWhateverItsKind) {
  ASSERT_NO_FATAL_FAILURE(OpenFight());
  StartFight();
  Hit();  // while flying in
  EXPECT_EQ(Heli().Health(), 3);
  ASSERT_TRUE(RunUntilState(State::Attacking));
  // Whatever its kind and force, a hit costs one point.
  const Game::Weapon::EHitType kinds[] = {Game::Weapon::EHitType::WeaponWithoutSwipe, Game::Weapon::EHitType::Weapon,
                                          Game::Weapon::EHitType::Prop};
  for (int attack = 0; attack < 3; ++attack) {
    SCOPED_TRACE(attack);
    ASSERT_NO_FATAL_FAILURE(OpenHitbox());
    Hit(kinds[attack], attack == 0 ? 0.f : 1000.f);
    Hit();  // the same explosion finding it twice, or a second rocket of the same attack
    EXPECT_EQ(Heli().Health(), 2 - attack);
    if (attack == 2) break;
    EXPECT_EQ(Visual().OnReachedHideoutPosition.Count(), 1u) << "one arrival listener";
    Shot();  // a last shot as it turns away leaves the hitbox closed
    Frames(40);
    EXPECT_FALSE(HitboxOpen());
    Hit();  // while flying out
    EXPECT_EQ(Heli().Health(), 2 - attack);
    ASSERT_TRUE(RunUntilState(State::Attacking));
  }
  EXPECT_EQ(Heli().CurrentState(), State::Dead);
  Hit();  // after death
  EXPECT_EQ(Heli().Health(), 0);
  EXPECT_EQ(health_, (Health{{3, 3}, {2, 3}, {1, 3}, {0, 3}}));
}

struct Flight {
  const char* name;
  float flightSpeed;
  bool toWhereItIs;  // the attack position is the hideout
  float movementSeconds;
};

void PrintTo(const Flight& flight, std::ostream* os) { *os << flight.name; }

class HelicopterFlights : public HelicopterNPCTest, public testing::WithParamInterface<Flight> {};

TEST_P(HelicopterFlights, ArriveOnlyAfterTheTurnBack) {
  const Flight flight = GetParam();
  const glm::vec3 attack = flight.toWhereItIs ? kHideout : kAttack;
  ASSERT_NO_FATAL_FAILURE(OpenFight("", "\"flightSpeed\": " + std::to_string(flight.flightSpeed), attack));
  const glm::quat start = Heli().GetTransform().Rotation();
  double arrivedAt = -1.0;
  auto arrival = Visual().OnReachedAttackPosition.SubscribeScoped([&] { arrivedAt = platform::Time::GameTime(); });
  const double t0 = platform::Time::GameTime();
  StartFight();
  EXPECT_NEAR(Visual().LastFlightDuration(), flight.movementSeconds, 1e-3f);

  // Half way through the movement (or the turn) it faces its horizontal direction of travel; a
  // flight without one keeps its heading.
  Frames(std::max(1, static_cast<int>(std::lround(std::max(flight.movementSeconds, 0.5f) * 30.f))));
  const glm::quat mid = Heli().GetTransform().Rotation();
  ASSERT_FALSE(std::isnan(mid.w) || std::isnan(mid.x) || std::isnan(mid.y) || std::isnan(mid.z));
  if (flight.movementSeconds > 0.f) {
    const glm::vec3 travel = glm::normalize(glm::vec3(attack.x - kHideout.x, 0.f, attack.z - kHideout.z));
    EXPECT_GT(glm::dot(Heli().GetTransform().Forward(), travel), 0.99f);
  } else if (flight.toWhereItIs) {
    EXPECT_GT(std::abs(glm::dot(mid, start)), 0.9999f) << "no direction, no turn";
  }

  ASSERT_TRUE(RunUntil([&] { return arrivedAt >= 0.0; }, 900));
  const double took = arrivedAt - t0;
  EXPECT_GE(took, flight.movementSeconds + HelicopterVisual::kTurnSeconds - 1e-4);
  EXPECT_LT(took, flight.movementSeconds + HelicopterVisual::kTurnSeconds + 0.1);
  EXPECT_GT(std::abs(glm::dot(Heli().GetTransform().Rotation(), start)), 0.9999f) << "back to its own rotation";
  EXPECT_LT(glm::distance(Visual().Position(), attack), 1e-3f);

  if (flight.flightSpeed <= 0.f) {
    // The flight out is just as quick, and the speed is reported once.
    ASSERT_NO_FATAL_FAILURE(OpenHitbox());
    Hit();
    EXPECT_EQ(Visual().LastFlightDuration(), 0.f);
    ASSERT_TRUE(RunUntil([&] { return triggered_ == 1; }, 60));
    int lines = 0;
    for (const auto& text : log_.Texts()) lines += text.find("flightSpeed") != std::string::npos;
    EXPECT_EQ(lines, 1);
  }
}

const float kDistance = glm::distance(kAttack, kHideout);

INSTANTIATE_TEST_SUITE_P(Flights, HelicopterFlights,
                         testing::Values(Flight{"Across", 10.f, false, kDistance / 10.f},
                                         Flight{"ToWhereItIs", 10.f, true, 0.f},
                                         Flight{"AtSpeedZero", 0.f, false, 0.f}),
                         [](const testing::TestParamInfo<Flight>& p) { return std::string(p.param.name); });

TEST_F(HelicopterNPCTest, TheHitboxOpensHalfASecondOfRealTimeAfterEachShot) {
  ASSERT_NO_FATAL_FAILURE(OpenFight());
  StartFight();
  ASSERT_TRUE(RunUntilState(State::Attacking));
  // Slow motion does not stretch the wait.
  platform::Time::SetTimeScale(0.2f);
  Shot();
  EXPECT_FALSE(HitboxOpen());
  EXPECT_TRUE(Heli().IsHitboxReopeningPending());
  Frames(20);
  Shot();  // a second shot starts the wait again
  Frames(28);
  EXPECT_FALSE(HitboxOpen());
  Frames(4);
  EXPECT_TRUE(HitboxOpen());
  EXPECT_FALSE(Heli().IsHitboxReopeningPending());

  // A hit ends a pending opening.
  Shot();
  Frames(10);
  Hit();
  EXPECT_FALSE(Heli().IsHitboxReopeningPending());
  Frames(40);
  EXPECT_FALSE(HitboxOpen());
}

TEST_F(HelicopterNPCTest, APendingOpeningEndsWithTheLevel) {
  ASSERT_NO_FATAL_FAILURE(OpenFight());
  StartFight();
  ASSERT_TRUE(RunUntilState(State::Attacking));
  const std::size_t before = platform::PendingDelayCount();
  Shot();
  EXPECT_EQ(platform::PendingDelayCount(), before + 1);
  Frames(5);
  const auto unload = platform::SceneManager::UnloadSceneAsync(kBossLevel);
  ASSERT_TRUE(engine().RunUntil([&] { return unload->IsDone(); }, 10, test_support::kFrame));
  scene_ = nullptr;
  context_ = nullptr;
  EXPECT_EQ(platform::PendingDelayCount(), before) << "the wait went with the level";
  Frames(60);
  EXPECT_FALSE(platform::Application::HasFatalError());
}

}  // namespace
}  // namespace npc_test

// SPDX-License-Identifier: MIT
// The scenery that reacts to the fight, in a level of the tests' own run headless through the
// game's start-up, the real level installer (which makes the floor dust from its template) and
// real physics: obstacle packs, props, glass panes and the floor dust of bodies and feet.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "foundation/Signals/HitFloorSignal.h"
#include "gameplay/Game/Environment/CollisionDetector.h"
#include "gameplay/Game/Environment/FloorController.h"
#include "gameplay/Game/Environment/FloorHit.h"
#include "gameplay/Game/Environment/ObstaclePropsPack.h"
#include "gameplay/Game/Environment/PropController.h"
#include "gameplay/Game/Environment/WindowEnvironmentController.h"
#include "gameplay/Game/Route/RoutePoint.h"
#include "platform/Application.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider.h"
#include "platform/LayerMask.h"
#include "platform/Log.h"
#include "platform/ProjectContext.h"
#include "platform/Rigidbody.h"
#include "platform/SceneContext.h"
#include "platform/SceneManager.h"
#include "platform/SignalBus.h"
#include "platform/SphereCollider.h"
#include "platform/Time.h"
#include "startup/Core/Startup/GameStartup.h"
#include "test_support/GameAssetsFixture.h"
#include "test_support/TempDir.h"
#include "tests/gameplay/Game/Controllers/NpcLevelFixture.h"

namespace {

using Game::Environment::CollisionDetector;
using Game::Environment::FloorController;
using Game::Environment::FloorHit;
using Game::Environment::FootFloorHit;
using Game::Environment::ObstaclePropsPack;
using Game::Environment::PropController;
using Game::Environment::WindowEnvironmentController;

constexpr const char* kLevel = "EnvironmentTestLevel";

std::string Vec(const glm::vec3& v) {
  return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + "]";
}

/// A dynamic box of `size` at `position` (a piece of an obstacle pack when `detector`).
std::string BoxEntry(const std::string& id, const glm::vec3& position, float size, bool detector,
                     const std::string& parent = "") {
  return "{\"id\": \"" + id + "\", \"name\": \"" + id + "\"" +
         (parent.empty() ? "" : ", \"parent\": \"" + parent + "\"") + ", \"position\": " + Vec(position) +
         ", \"components\": [{\"$type\": \"Platform.Rigidbody\", \"mass\": 5}, {\"$type\": \"Platform.BoxCollider\", "
         "\"size\": " +
         Vec(glm::vec3(size)) + "}" + (detector ? ", {\"$type\": \"Game.Environment.CollisionDetector\"}" : "") + "]}";
}

class EnvironmentTest : public test_support::GameAssetsTest {
 protected:
  void SetUp() override {
    GameAssetsTest::SetUp();
    project_ = &Core::Startup::StartGame(false);
    subscriptions_.push_back(Bus().SubscribeScoped<Signals::HitFloorSignal>(
        [this](const Signals::HitFloorSignal& s) { floorHits_.push_back(s); }));
  }
  void TearDown() override {
    subscriptions_.clear();
    GameAssetsTest::TearDown();
  }

  platform::SignalBus& Bus() { return project_->Container().Resolve<platform::SignalBus>(); }

  /// Writes and opens the level: a floor tagged "Floor" with its top at 0, a route whose one
  /// point lists `triggers`, the floor dust of the game's template, and `entries`.
  void OpenLevel(const std::vector<std::string>& entries, const std::vector<std::string>& triggers = {}) {
    const std::string refs = RefList(triggers);
    std::string objects;
    for (const auto& entry : entries) objects += ",\n" + entry;
    ASSERT_NO_FATAL_FAILURE(
        OpenSceneFile(kLevel,
                      R"({"context": {"id": "context", "installers": [{"$type": "Installers.GameLevelInstaller",
              "playerRoute": {"$ref": "route"}, "floorController": "Game/Environment/FloorController"}]},
            "objects": [
              {"id": "floor", "name": "floor", "tag": "Floor", "position": [0, -0.5, 0],
               "components": [{"$type": "Platform.BoxCollider", "size": [120, 1, 120]}]},
              {"id": "route", "name": "Route", "components": [{"$type": "Game.Levels.Route",
                "routePoints": [{"$ref": "p0"}, {"$ref": "p1"}]}]},
              {"id": "p0", "name": "Point0", "parent": "route", "components": [{"$type": "Game.Levels.RoutePoint",
                "shouldWaitForAllTriggers": true, "triggerContainers": [)" +
                          refs + R"(]}]},
              {"id": "p1", "name": "Point1", "parent": "route", "position": [0, 0, -1],
               "components": [{"$type": "Game.Levels.RoutePoint"}]})" +
                          objects + "]}",
                      log_, scene_, context_));
  }

  template <class T>
  T& Get(const std::string& id) {
    platform::GameObject* object = scene_->Find(id);
    EXPECT_NE(object, nullptr) << id;
    return *object->GetComponent<T>();
  }

  /// A ball without gravity at `from`, flying at `velocity`.
  platform::GameObject& Ball(const glm::vec3& from, const glm::vec3& velocity, const std::string& tag = "") {
    platform::GameObject& ball = scene_->CreateGameObject("Ball");
    ball.SetTag(tag);
    ball.GetTransform().SetPosition(from);
    ball.AddComponent<platform::SphereCollider>(0.15f);
    auto& body = ball.AddComponent<platform::Rigidbody>(platform::RigidbodyDef{.useGravity = false});
    body.SetVelocity(velocity);
    return ball;
  }

  FloorController& Floor() { return context_->Container().Resolve<FloorController>(); }

  platform::ScopedLogCapture log_{true};
  platform::ProjectContext* project_ = nullptr;
  platform::Scene* scene_ = nullptr;
  platform::SceneContext* context_ = nullptr;
  std::vector<platform::ScopedSubscription> subscriptions_;
  std::vector<Signals::HitFloorSignal> floorHits_;
};

// Two pieces stacked and dropped onto the floor settle against each other and the floor in
// their first 0.2 s: the pack stays untriggered. A ball knocked into it later triggers it once,
// and its route point counts it done; more knocks raise nothing.
TEST_F(EnvironmentTest, AnObstaclePackTriggersOnceOnAKnockAfterItSettled) {
  ASSERT_NO_FATAL_FAILURE(OpenLevel(
      {R"({"id": "pack", "name": "pack", "position": [0, 0, 6], "components": [{"$type": "Game.Environment.ObstaclePropsPack",
          "obstacles": [{"$ref": "piece0", "component": "Game.Environment.CollisionDetector"},
                        {"$ref": "piece1", "component": "Game.Environment.CollisionDetector"}]}]})",
       BoxEntry("piece0", {0.f, 0.3f, 0.f}, 0.5f, true, "pack"),
       BoxEntry("piece1", {0.f, 0.8f, 0.f}, 0.5f, true, "pack")},
      {"pack"}));
  auto& pack = Get<ObstaclePropsPack>("pack");
  int triggered = 0;
  auto subscription = pack.OnTriggered().SubscribeScoped([&](Game::Movement::Triggers::ITriggerable&) { ++triggered; });
  Frames(60);
  EXPECT_FALSE(pack.IsTriggered()) << "settling contacts do not count";
  EXPECT_EQ(Get<CollisionDetector>("piece0").GetGameObject().Layer(),
            platform::LayerMask::NameToLayer("CollisionDetector"));

  Ball({3.f, 0.3f, 6.f}, {-8.f, 0.f, 0.f});
  Frames(30);
  EXPECT_TRUE(pack.IsTriggered());
  EXPECT_EQ(triggered, 1);
  EXPECT_EQ(pack.Type(), Game::Movement::Triggers::ETriggerType::Obstacle);

  Ball({-3.f, 0.8f, 6.f}, {8.f, 0.f, 0.f});
  Frames(30);
  EXPECT_EQ(triggered, 1) << "a second knock raises nothing";
  pack.Initialize();
  pack.Reset();
  EXPECT_TRUE(pack.IsTriggered()) << "initialising and resetting leave it triggered";
}

// A pane breaks on the first thing that flies into it, once, and never on an object tagged
// "Glass" or while it may not break.
TEST_F(EnvironmentTest, AGlassPaneBreaksOnceAndIgnoresGlass) {
  struct Case {
    const char* name;
    const char* ballTag;
    bool canBroke;
    bool breaks;
  };
  const Case cases[] = {{"a plain object", "", true, true},
                        {"a shard", "Glass", true, false},
                        {"a pane that may not break", "", false, false}};
  std::vector<std::string> entries;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const std::string n = std::to_string(i);
    const glm::vec3 at(-8.f + 8.f * static_cast<float>(i), 1.f, 6.f);
    entries.push_back(
        "{\"id\": \"pane" + n + "\", \"name\": \"pane" + n + "\", \"position\": " + Vec(at) +
        ", \"components\": [{\"$type\": \"Platform.BoxCollider\", \"isTrigger\": true, \"size\": [2, 2, 0.1]},"
        " {\"$type\": \"Platform.AudioSource\"}, {\"$type\": \"Game.Environment.WindowEnvironmentController\","
        " \"detectCollider\": {\"$ref\": \"pane" +
        n + "\", \"component\": \"Platform.BoxCollider\"}, \"audioSource\": {\"$ref\": \"pane" + n +
        "\", \"component\": \"Platform.AudioSource\"}, \"fullGlass\": {\"$ref\": \"whole" + n +
        "\"}, \"slicesGlass\": {\"$ref\": \"slices" + n +
        "\"}, \"canBroke\": " + (cases[i].canBroke ? "true" : "false") + "}]}");
    entries.push_back("{\"id\": \"whole" + n + "\", \"name\": \"Whole\", \"parent\": \"pane" + n + "\"}");
    entries.push_back("{\"id\": \"slices" + n + "\", \"name\": \"Slices\", \"parent\": \"pane" + n +
                      "\", \"active\": false, \"tag\": \"Glass\"}");
  }
  ASSERT_NO_FATAL_FAILURE(OpenLevel(entries));
  Frames(20);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    auto& pane = Get<WindowEnvironmentController>("pane" + std::to_string(i));
    int broken = 0;
    auto subscription = pane.OnBroken.SubscribeScoped([&] { ++broken; });
    const glm::vec3 at = pane.GetTransform().Position();
    Ball(at + glm::vec3(0.f, 0.f, 2.f), {0.f, 0.f, -8.f}, c.ballTag);
    Frames(40);
    EXPECT_EQ(pane.IsBroken(), c.breaks);
    EXPECT_EQ(broken, c.breaks ? 1 : 0);
    EXPECT_EQ(pane.fullGlass->ActiveSelf(), !c.breaks);
    EXPECT_EQ(pane.slicesGlass->ActiveSelf(), c.breaks);
    EXPECT_EQ(pane.detectCollider->Enabled(), !c.breaks);
    EXPECT_EQ(pane.audioSource->IsPlaying(), c.breaks) << "the breaking sound";
    if (!c.breaks) continue;
    Ball(at + glm::vec3(0.f, 0.f, -2.f), {0.f, 0.f, 8.f});
    Frames(40);
    EXPECT_EQ(broken, 1) << "it breaks once";
  }
}

// A prop that strikes a character kills it from collisionMagnitudeForKill on, at the relative
// speed of the collision, and never when it may not kill.
TEST_F(EnvironmentTest, AFastPropKillsACharacterFromItsThresholdOn) {
  struct Case {
    const char* name;
    float speed;
    bool canKill;
    bool kills;
  };
  const Case cases[] = {
      {"at 49.9", 49.9f, true, false}, {"at 50", 50.f, true, true}, {"may not kill", 80.f, false, false}};
  std::vector<std::string> entries;
  for (std::size_t i = 0; i < std::size(cases); ++i)
    entries.push_back(npc_test::Place("npc" + std::to_string(i), "Game/Characters/HostileNPC",
                                      {-8.f + 8.f * static_cast<float>(i), 0.f, 14.f},
                                      npc_test::NpcValues(R"("behaviourData": {"idleDurationOnActivation": 1000})")));
  ASSERT_NO_FATAL_FAILURE(OpenLevel(entries));
  Frames(2);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    auto& npc = Get<Game::Controllers::HostileNPC>("npc" + std::to_string(i));
    glm::vec3 torso{0.f};
    FootFloorHit* foot = nullptr;
    for (const auto& ref : npc.hitboxes) {
      if (ref->GetGameObject().Name() == "Torso") torso = ref->GetTransform().Position();
      if (ref->GetGameObject().Name() == "ShinL") foot = ref->GetGameObject().GetComponent<FootFloorHit>();
    }
    ASSERT_NE(foot, nullptr) << "the character's feet raise floor dust";
    foot->SetActive(false);
    npc.Reset();
    EXPECT_TRUE(foot->Active()) << "a character that is reset raises dust with its feet";
    npc.Initialize();
    platform::GameObject& prop = scene_->CreateGameObject("Barrel");
    prop.GetTransform().SetPosition(torso + glm::vec3(0.f, 0.25f, 1.5f));
    prop.AddComponent<platform::BoxCollider>(glm::vec3(0.3f));
    auto& body = prop.AddComponent<platform::Rigidbody>(platform::RigidbodyDef{
        .useGravity = false, .collisionDetectionMode = platform::CollisionDetectionMode::ContinuousSpeculative});
    auto& controller = prop.AddComponent<PropController>();
    controller.propType = Game::Environment::EPropType::Barrel;
    controller.canKill = c.canKill;
    body.SetVelocity({0.f, 0.f, -c.speed});
    Frames(20);
    EXPECT_EQ(npc.IsAlive(), !c.kills);
    EXPECT_EQ(foot->Active(), !c.kills) << "a dead character's feet raise no dust";
  }
}

// A struck car is silent up to 0.2 s after its start (that long included) and while its sound
// still plays; otherwise it sounds a hit (at half volume) or its alarm, by its chance.
TEST_F(EnvironmentTest, AStruckCarSoundsAHitOrItsAlarmOnlyAfterItSettledAndWhenSilent) {
  ASSERT_NO_FATAL_FAILURE(OpenLevel({R"({"id": "car", "name": "car", "position": [0, 0.8, 8], "components": [
          {"$type": "Platform.Rigidbody", "mass": 800}, {"$type": "Platform.BoxCollider", "size": [1.8, 1.4, 4]},
          {"$type": "Platform.AudioSource"}, {"$type": "Game.Hitboxes.RagdollHitbox"},
          {"$type": "Game.Environment.PropController", "propType": "Car", "chanceToSpecSound": 10,
           "audioSource": {"$ref": "car", "component": "Platform.AudioSource"}}]})"}));
  auto& car = Get<PropController>("car");
  auto& hitbox = Get<Game::Hitboxes::RagdollHitbox>("car");
  platform::AudioSource& source = *car.audioSource;
  ASSERT_TRUE(car.HasStarted());
  auto strike = [&] {
    hitbox.timeLastHit = 0.0;
    hitbox.Hit(car.GetTransform().Position(), 1.f, Game::Weapon::EHitType::Weapon, glm::vec3(0.f));
  };
  const double elapsed = platform::Time::GameTime() - car.StartTime();
  ASSERT_LT(elapsed, 0.2);
  Frames(1, PropController::kSettleSeconds - static_cast<float>(elapsed));
  strike();
  EXPECT_FALSE(source.IsPlaying()) << "struck 0.2 s after its start";

  Frames(1);
  strike();
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_FLOAT_EQ(source.Volume(), PropController::kHitCarVolume) << "a hit";

  car.chanceToSpecSound = 0;
  strike();
  EXPECT_FLOAT_EQ(source.Volume(), PropController::kHitCarVolume) << "silent while its sound plays";
  ASSERT_TRUE(engine().RunUntil([&] { return !source.IsPlaying(); }, 600, test_support::kFrame));
  strike();
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_FLOAT_EQ(source.Volume(), 1.f) << "the alarm";
}

/// A body part (a foot when `foot`) of `size`, `mass` kg, dropped from `position`.
std::string PartEntry(const std::string& id, const glm::vec3& position, bool foot, bool trigger = false) {
  return "{\"id\": \"" + id + "\", \"name\": \"" + id + "\", \"position\": " + Vec(position) +
         ", \"components\": [{\"$type\": \"Platform.Rigidbody\", \"mass\": 3}, {\"$type\": \"Platform.BoxCollider\", "
         "\"size\": [0.2, 0.2, 0.3], \"isTrigger\": " +
         (trigger ? "true" : "false") + "}, {\"$type\": \"Game.Environment." + (foot ? "FootFloorHit" : "FloorHit") +
         "\"}]}";
}

// Feet landing together, with two idle systems in the foot-dust pool: the two play and one new
// system is made for the third (its copy of the template, under the pool's parent); a foot
// switched off raises nothing. A body part landing hard plays the first idle body dust.
TEST_F(EnvironmentTest, FloorDustPoolsGrowOnlyWhenEverySystemPlays) {
  std::vector<std::string> entries;
  for (int i = 0; i < 4; ++i)
    entries.push_back(PartEntry("foot" + std::to_string(i), {-3.f + 2.f * static_cast<float>(i), 1.2f, 4.f}, true));
  entries.push_back(PartEntry("body", {0.f, 1.2f, 8.f}, false));
  entries.push_back(PartEntry("triggerFoot", {5.f, 3.f, 4.f}, true, true));
  ASSERT_NO_FATAL_FAILURE(OpenLevel(entries));
  Get<FootFloorHit>("foot3").SetActive(false);
  FloorController& floor = Floor();
  ASSERT_EQ(floor.footDustParticles.size(), 2u);
  ASSERT_EQ(floor.dustParticles.size(), 2u);
  for (const auto& ref : floor.footDustParticles) EXPECT_FALSE(ref->IsPlaying());

  auto count = [&](Signals::EFloorHitType type) {
    return std::count_if(floorHits_.begin(), floorHits_.end(), [&](const auto& hit) { return hit.HitType == type; });
  };
  ASSERT_TRUE(engine().RunUntil([&] { return count(Signals::EFloorHitType::Foot) >= 3; }, 120, test_support::kFrame));
  EXPECT_EQ(count(Signals::EFloorHitType::Foot), 3) << "the three feet land in one step";
  ASSERT_EQ(floor.footDustParticles.size(), 3u) << "two reused, one new for the third";
  for (const auto& ref : floor.footDustParticles) EXPECT_TRUE(ref->IsPlaying());
  EXPECT_EQ(floor.footDustParticles[2]->GetTransform().Parent(), floor.footDustParent.Get());
  EXPECT_EQ(count(Signals::EFloorHitType::Other), 1);
  EXPECT_EQ(floor.dustParticles.size(), 2u) << "the body dust reuses its first idle system";
  EXPECT_TRUE(floor.dustParticles[0]->IsPlaying());
  EXPECT_FALSE(floor.dustParticles[1]->IsPlaying());
  EXPECT_NEAR(glm::distance(floor.dustParticles[0]->GetTransform().Position(), glm::vec3(0.f, 0.f, 8.f)), 0.f, 0.2f);

  // The foot with a trigger lands later, while the others still raise their dust.
  ASSERT_TRUE(engine().RunUntil([&] { return count(Signals::EFloorHitType::Foot) >= 4; }, 120, test_support::kFrame));
  EXPECT_EQ(floor.footDustParticles.size(), 4u);
  Frames(30);
  EXPECT_EQ(count(Signals::EFloorHitType::Foot), 4) << "the switched-off foot raises nothing";
  for (const auto& hit : floorHits_) {
    if (hit.HitType != Signals::EFloorHitType::Foot) continue;
    if (hit.HitPosition.x > 4.f) {
      // A trigger foot: the floor's point nearest the foot (the foot itself once it sank in).
      EXPECT_LE(hit.HitPosition.y, 0.f);
      EXPECT_GT(hit.HitPosition.y, -0.2f);
      EXPECT_NEAR(hit.HitPosition.x, 5.f, 1e-3f);
      EXPECT_NEAR(hit.HitPosition.z, 4.f, 1e-3f);
    } else {
      EXPECT_NEAR(hit.HitPosition.y, FootFloorHit::kContactLift, 0.02f) << "a foot: the contact raised by 0.1";
    }
  }
}

// The mean contact force of a body part's landing must be above 4: exactly 4 raises no dust.
TEST_F(EnvironmentTest, ABodyPartRaisesDustOnlyAboveAMeanContactForceOfFour) {
  ASSERT_NO_FATAL_FAILURE(OpenLevel({PartEntry("body", {0.f, 0.1f, 8.f}, false)}));
  Frames(30);
  floorHits_.clear();
  auto& part = Get<FloorHit>("body");
  platform::GameObject* floorObject = scene_->Find("floor");
  ASSERT_NE(floorObject, nullptr);
  struct Case {
    float meanForce;
    bool dust;
  };
  for (const Case c : {Case{4.f, false}, Case{4.01f, true}, Case{0.f, false}}) {
    SCOPED_TRACE(c.meanForce);
    floorHits_.clear();
    platform::Collision collision;
    collision.gameObject = floorObject;
    collision.impulse = glm::vec3(0.f, c.meanForce * platform::Time::FixedDeltaTime(), 0.f);
    platform::ContactPoint contact;
    contact.point = {0.f, 0.f, 8.f};
    collision.contacts.push_back(contact);
    part.OnCollisionEnter(collision);
    EXPECT_EQ(floorHits_.size(), c.dust ? 1u : 0u);
  }
}

}  // namespace

// A character of the game's template raises foot dust while it runs on the floor and body dust
// when its ragdoll falls; once it is down its feet raise none.
TEST_F(EnvironmentTest, ACharacterRaisesFootDustWhileItRunsAndBodyDustWhenItFalls) {
  ASSERT_NO_FATAL_FAILURE(OpenLevel({npc_test::Place("npc", "Game/Characters/HostileNPC", {0.f, 0.f, 12.f})}));
  auto& npc = Get<Game::Controllers::HostileNPC>("npc");
  Frames(2);
  npc.Initialize();
  auto count = [&](Signals::EFloorHitType type) {
    return std::count_if(floorHits_.begin(), floorHits_.end(), [&](const auto& hit) { return hit.HitType == type; });
  };
  ASSERT_TRUE(engine().RunUntil([&] { return count(Signals::EFloorHitType::Foot) >= 3; }, 300, test_support::kFrame))
      << "no foot dust while it runs";
  EXPECT_LT(npc.GetTransform().Position().z, 11.f) << "it ran";
  for (const auto& hit : floorHits_) {
    EXPECT_NEAR(hit.HitPosition.x, 0.f, 0.5f);
    EXPECT_NEAR(hit.HitPosition.y, FootFloorHit::kContactLift, 0.1f);
  }
  EXPECT_EQ(count(Signals::EFloorHitType::Other), 0);

  npc.Kill(npc.GetTransform().Position() + glm::vec3(0.f, 1.2f, 0.f), true);
  const auto feetAtDeath = count(Signals::EFloorHitType::Foot);
  ASSERT_TRUE(engine().RunUntil([&] { return count(Signals::EFloorHitType::Other) >= 1; }, 180, test_support::kFrame))
      << "the falling body raised no dust";
  Frames(60);
  EXPECT_EQ(count(Signals::EFloorHitType::Foot), feetAtDeath) << "a dead character's feet raise no dust";
}

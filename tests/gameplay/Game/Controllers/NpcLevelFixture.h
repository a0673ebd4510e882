// SPDX-License-Identifier: MIT
// A level of the tests' own for the hostile characters, run headless through the game's start-up
// and the real level installer: a camera with slow motion, a route whose first point lists the
// characters as its triggers (the player stands at the origin until the play starts), a floor,
// and the characters placed from their templates. Records the signals the characters fire.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "foundation/Signals/NpcEliminatedSignal.h"
#include "foundation/Signals/NpcHitReactionSignal.h"
#include "foundation/Signals/NpcInitializedSignal.h"
#include "foundation/Signals/PlayerDeathSignal.h"
#include "gameplay/Game/Controllers/HostileNPC.h"
#include "gameplay/Game/Controllers/HostileNpcBehaviour.h"
#include "gameplay/Game/Controllers/PlayerController.h"
#include "gameplay/Game/Controllers/TimeScaleController.h"
#include "gameplay/Game/Route/RoutePoint.h"
#include "gameplay/Game/Weapon/WeaponController.h"
#include "platform/Application.h"
#include "platform/BoxCollider.h"
#include "platform/Log.h"
#include "platform/ProjectContext.h"
#include "platform/Rigidbody.h"
#include "platform/SceneContext.h"
#include "platform/SceneManager.h"
#include "platform/SignalBus.h"
#include "platform/Time.h"
#include "startup/Core/Startup/GameStartup.h"
#include "test_support/GameAssetsFixture.h"
#include "test_support/TempDir.h"

namespace npc_test {

using Game::Controllers::HostileNPC;

inline constexpr const char* kLevel = "NpcTestLevel";

/// A scene entry placing the template `templatePath` as object `id` at `position`, with
/// `overrides` (a JSON array text) merged over its components.
inline std::string Place(const std::string& id, const std::string& templatePath, const glm::vec3& position,
                         const std::string& overrides = "[]") {
  return "{\"id\": \"" + id + "\", \"name\": \"" + id + "\", \"template\": \"" + templatePath + "\", \"position\": [" +
         std::to_string(position.x) + ", " + std::to_string(position.y) + ", " + std::to_string(position.z) +
         "], \"overrides\": " + overrides + "}";
}

/// Overrides of the character's own component (the template's root).
inline std::string NpcValues(const std::string& values, const char* component = "Game.Controllers.HostileNPC") {
  return std::string("[{\"component\": \"") + component + "\", \"values\": {" + values + "}}]";
}

/// Moves its object at a steady velocity in each fixed step, as the hand swings a weapon, and
/// takes it out of the world once it has gone `distance` (the swing is over).
class Mover final : public platform::Component {
 public:
  glm::vec3 velocity{0.f};
  float distance = 2.4f;
  void FixedUpdate() override {
    if (distance <= 0.f) {
      GetGameObject().SetActive(false);
      return;
    }
    const float step = std::min(glm::length(velocity) * platform::Time::DeltaTime(), distance);
    GetTransform().Translate(glm::normalize(velocity) * step);
    distance -= step;
  }
};

class NpcLevelTest : public test_support::GameAssetsTest {
 protected:
  static constexpr const char* kNpc = "Game/Characters/HostileNPC";
  static constexpr const char* kShieldNpc = "Game/Characters/HostileNPCWithShield";

  void SetUp() override {
    GameAssetsTest::SetUp();
    project_ = &Core::Startup::StartGame(false);
    auto& bus = Bus();
    subscriptions_.push_back(bus.SubscribeScoped<Signals::NpcEliminatedSignal>(
        [this](const Signals::NpcEliminatedSignal& s) { eliminated_.push_back(s.NPC); }));
    subscriptions_.push_back(bus.SubscribeScoped<Signals::NpcInitializedSignal>(
        [this](const Signals::NpcInitializedSignal& s) { initialized_.push_back(s.Npc); }));
    subscriptions_.push_back(bus.SubscribeScoped<Signals::NpcHitReactionSignal>([this] { ++hitReactions_; }));
    subscriptions_.push_back(bus.SubscribeScoped<Signals::PlayerDeathSignal>([this] { ++playerDeaths_; }));
  }
  void TearDown() override {
    subscriptions_.clear();
    GameAssetsTest::TearDown();
  }

  platform::SignalBus& Bus() { return project_->Container().Resolve<platform::SignalBus>(); }

  /// Writes and opens the level: `entries` are scene entries (see Place); the route's first
  /// point lists the objects `triggers` as its triggers and waits for them. The floor's top is at
  /// 0 and it reaches 60 m around the origin unless `floor` is false.
  void OpenLevel(const std::vector<std::string>& entries, const std::vector<std::string>& triggers, bool floor = true) {
    const std::string refs = RefList(triggers);
    std::string objects;
    for (const auto& entry : entries) objects += ",\n" + entry;
    ASSERT_NO_FATAL_FAILURE(
        OpenSceneFile(kLevel,
                      R"({"context": {"id": "context", "installers": [{"$type": "Installers.GameLevelInstaller",
              "playerRoute": {"$ref": "route"}, "cameraController": {"$ref": "camera"}}]},
            "objects": [
              {"id": "camera", "name": "Camera", "position": [0, 1.6, 0],
               "components": [{"$type": "Platform.Camera"}, {"$type": "Game.Controllers.CameraController"}]},
              {"id": "route", "name": "Route", "components": [{"$type": "Game.Levels.Route",
                "routePoints": [{"$ref": "p0"}, {"$ref": "p1"}, {"$ref": "p2"}]}]},
              {"id": "p0", "name": "Point0", "parent": "route", "components": [{"$type": "Game.Levels.RoutePoint",
                "shouldWaitForAllTriggers": true, "triggerContainers": [)" +
                          refs + R"(]}]},
              {"id": "p1", "name": "Point1", "parent": "route", "position": [0, 0, -0.5],
               "components": [{"$type": "Game.Levels.RoutePoint"}]},
              {"id": "p2", "name": "Point2", "parent": "route", "position": [0, 0, -1],
               "components": [{"$type": "Game.Levels.RoutePoint"}]})" +
                          objects + "]}",
                      log_, scene_, context_));
    if (floor) Box("Floor", {0.f, -0.5f, 0.f}, {120.f, 1.f, 120.f});
  }

  /// A static box of the level.
  platform::GameObject& Box(const std::string& name, const glm::vec3& centre, const glm::vec3& size) {
    platform::GameObject& box = scene_->CreateGameObject(name);
    box.GetTransform().SetPosition(centre);
    box.AddComponent<platform::BoxCollider>(size);
    return box;
  }

  /// A weapon as the hand holds it: a kinematic body that asks for kinematic contacts, with a
  /// blade along z of its own in each collider group (swipe allowed or not) and forces 10 to 20, started
  /// at `from` and moved by `velocity` each fixed step.
  Game::Weapon::WeaponController& Weapon(const glm::vec3& from, const glm::vec3& velocity, bool canHit,
                                         float bladeLength = 0.9f) {
    platform::GameObject& root = scene_->CreateGameObject("Weapon");
    root.SetActive(false);  // awakes once its fields are set
    root.GetTransform().SetPosition(from);
    root.AddComponent<platform::Rigidbody>(
        platform::RigidbodyDef{.useGravity = false, .isKinematic = true, .kinematicContacts = true});
    auto blade = [&](const char* name) -> platform::GameObject& {
      platform::GameObject& group = scene_->CreateGameObject(name);
      group.GetTransform().SetParent(&root.GetTransform(), false);
      group.AddComponent<platform::BoxCollider>(glm::vec3(0.08f, 0.08f, bladeLength));
      return group;
    };
    auto& weapon = root.AddComponent<Game::Weapon::WeaponController>();
    weapon.minForce = 10.f;
    weapon.maxForce = 20.f;
    weapon.canHitColliders = &blade("SwipeColliders");
    weapon.canNotHitColliders = &blade("RestColliders");
    weapon.hitWithSwipe = canHit;
    weapon.SetForce(0.5f);
    weapon.SetHitDirection(glm::normalize(velocity));
    root.AddComponent<Mover>().velocity = velocity;
    root.SetActive(true);
    return weapon;
  }

  /// A weapon of the game from its template (injected by the level's context), swung at full
  /// force: its blade (along its forward) crosses the character standing at `through` side-on,
  /// moving along -x at 6 m/s from 1.2 m to the right.
  Game::Weapon::WeaponController& SwungWeapon(const std::string& templatePath, const glm::vec3& through, bool canHit) {
    auto& weapon = context_->Container().InstantiateTemplate<Game::Weapon::WeaponController>(templatePath);
    // The blade's middle, 0.8 m along the weapon from its grip, passes through `through`.
    weapon.GetTransform().SetPosition(through + glm::vec3(1.2f, 0.f, -0.8f));
    weapon.SetCanHit(canHit);
    weapon.SetForce(1.f);
    weapon.SetHitDirection({-1.f, 0.f, 0.f});
    weapon.GetGameObject().AddComponent<Mover>().velocity = {-6.f, 0.f, 0.f};
    return weapon;
  }

  HostileNPC& Npc(const std::string& id) {
    platform::GameObject* object = scene_->Find(id);
    EXPECT_NE(object, nullptr) << id;
    return *object->GetComponent<HostileNPC>();
  }
  Game::Controllers::PlayerController& Player() {
    return context_->Container().Resolve<Game::Controllers::PlayerController>();
  }
  Game::Controllers::HostileNpcBehaviour& Behaviour() {
    return context_->Container().Resolve<Game::Controllers::HostileNpcBehaviour>();
  }
  Game::Controllers::TimeScaleController& TimeScale() {
    return context_->Container().Resolve<Game::Controllers::TimeScaleController>();
  }
  /// Steps frames until `done` (checked after each) or `maxFrames`; true when done.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 600) {
    return engine().RunUntil(done, maxFrames, test_support::kFrame);
  }
  /// Unloads the level and runs until it is gone.
  void UnloadLevel() {
    const auto unload = platform::SceneManager::UnloadSceneAsync(kLevel);
    ASSERT_TRUE(engine().RunUntil([&] { return unload->IsDone(); }, 10, test_support::kFrame));
    scene_ = nullptr;
    context_ = nullptr;
  }

  platform::ScopedLogCapture log_{true};
  platform::ProjectContext* project_ = nullptr;
  platform::Scene* scene_ = nullptr;
  platform::SceneContext* context_ = nullptr;
  std::vector<platform::ScopedSubscription> subscriptions_;
  std::vector<platform::Ref<HostileNPC>> eliminated_;
  std::vector<platform::Ref<HostileNPC>> initialized_;
  int hitReactions_ = 0;
  int playerDeaths_ = 0;
};

}  // namespace npc_test

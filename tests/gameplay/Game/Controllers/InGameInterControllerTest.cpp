// SPDX-License-Identifier: MIT
// The in-level interstitial trigger, headless through the game's start-up, the real level
// installer, the player's run along a route and real physics: the player (a body and a weapon
// carried with the camera) is run into the trigger volume. Where the answer of the interstitial
// entry matters, the trigger sits in a second scene whose context is a child of the level's and
// binds a scripted entry; elsewhere it sits in the level itself, whose entry is the dummy (the
// level is opened without the splash scene).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "foundation/RemoteConfig/GameAdsRemoteConfig.h"
#include "foundation/RemoteConfig/GameRemoteConfig.h"
#include "foundation/Signals/StartGameSignal.h"
#include "gameplay/Game/Controllers/InGameInterController.h"
#include "gameplay/Game/Route/Route.h"
#include "gameplay/Game/Route/RoutePoint.h"
#include "platform/Application.h"
#include "platform/DiContainer.h"
#include "platform/GameObject.h"
#include "platform/Installer.h"
#include "platform/InstallerRegistry.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/ProjectContext.h"
#include "platform/SceneContext.h"
#include "platform/SceneManager.h"
#include "platform/SignalBus.h"
#include "platform/TaskCompletionSource.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "services/ads/Ads/Service/IInterstialProvider.h"
#include "startup/Core/Startup/GameStartup.h"
#include "test_support/GameAssetsFixture.h"
#include "test_support/TempDir.h"

namespace {

using Game::Controllers::InGameInterController;

constexpr const char* kLevel = "InterTestLevel";
constexpr const char* kTriggerScene = "InterTestTrigger";

/// An interstitial entry whose answer the test scripts.
class ScriptedProvider final : public Ads::Service::IInterstialProvider {
 public:
  enum class Mode { Answer, Pending, Throw, Fault };
  static inline Mode mode = Mode::Answer;
  static inline bool answer = false;
  static inline std::vector<std::string> placements;
  static inline std::vector<float> timeScaleAtCall;
  static inline std::shared_ptr<platform::TaskCompletionSource<bool>> pending;

  static void Reset() {
    mode = Mode::Answer;
    answer = false;
    placements.clear();
    timeScaleAtCall.clear();
    pending.reset();
  }

  platform::Task<bool> ShowInterstitial(const std::string& placement) override {
    placements.push_back(placement);
    timeScaleAtCall.push_back(platform::Time::TimeScale());
    switch (mode) {
      case Mode::Answer:
        return platform::FromResult(answer);
      case Mode::Pending:
        pending = std::make_shared<platform::TaskCompletionSource<bool>>();
        return pending->GetTask();
      case Mode::Throw:
        throw std::runtime_error("the ad SDK is gone");
      case Mode::Fault:
        return platform::FromException<bool>(std::make_exception_ptr(std::runtime_error("show failed")));
    }
    return platform::FromResult(false);
  }
};

/// Binds the scripted entry in the trigger scene's context.
class ScriptedProviderInstaller final : public platform::Installer {
 public:
  void InstallBindings() override {
    Container().Bind<Ads::Service::IInterstialProvider>().To<ScriptedProvider>().AsSingle();
  }
  static void Describe(platform::ClassBuilder<ScriptedProviderInstaller>& c) {
    c.Name("Tests.ScriptedProviderInstaller", "Game");
  }
};

/// The trigger object: a trigger box across the route at z = 3 with the controller.
std::string TriggerEntry() {
  return R"({"id": "inter", "name": "InGameInter", "position": [0, 1.5, 3],
      "components": [{"$type": "Platform.BoxCollider", "isTrigger": true, "size": [4, 3, 0.4]},
                     {"$type": "Game.Controllers.InGameInterController",
                      "triggerCollider": {"$ref": "inter", "component": "Platform.BoxCollider"}}]})";
}

class InGameInterTest : public test_support::GameAssetsTest {
 protected:
  void SetUp() override {
    GameAssetsTest::SetUp();
    ScriptedProvider::Reset();
    platform::InstallerRegistry::Register<ScriptedProviderInstaller>();
    project_ = &Core::Startup::StartGame(false);
  }
  void TearDown() override {
    ScriptedProvider::Reset();
    GameAssetsTest::TearDown();
  }

  platform::DiContainer& Project() { return project_->Container(); }
  RemoteConfig::GameRemoteConfig& Remote() { return Project().Resolve<RemoteConfig::GameRemoteConfig>(); }
  RemoteConfig::GameAdsRemoteConfig& AdsRemote() { return Project().Resolve<RemoteConfig::GameAdsRemoteConfig>(); }

  /// Opens the level: a camera carrying the player's body ("PlayerCharacter") and weapon
  /// ("PlayerWeapon"), kinematic bodies side by side at the same depth, a route of three points along
  /// +z and a floor. With `scripted` the trigger goes into a second scene whose context binds
  /// the scripted entry; otherwise into the level.
  void OpenLevel(bool scripted) {
    test_support::WriteFile(dir_ / "assets/Scenes" / (std::string(kLevel) + ".scene.json"),
                            std::string(R"({"context": {"id": "context", "contractNames": ["InterTestLevel"],
              "installers": [{"$type": "Installers.GameLevelInstaller",
              "playerRoute": {"$ref": "route"}, "cameraController": {"$ref": "camera"}}]},
            "objects": [
              {"id": "camera", "name": "Camera", "position": [0, 1.6, 0],
               "components": [{"$type": "Platform.Camera"}, {"$type": "Game.Controllers.CameraController"}]},
              {"id": "body", "name": "PlayerBody", "tag": "PlayerCharacter", "parent": "camera",
               "components": [{"$type": "Platform.Rigidbody", "isKinematic": true, "useGravity": false,
                               "kinematicContacts": true},
                              {"$type": "Platform.SphereCollider", "radius": 0.3}]},
              {"id": "weapon", "name": "Weapon", "tag": "PlayerWeapon", "parent": "camera", "position": [0.4, 0, 0],
               "components": [{"$type": "Platform.Rigidbody", "isKinematic": true, "useGravity": false,
                               "kinematicContacts": true},
                              {"$type": "Platform.BoxCollider", "size": [0.1, 0.1, 0.6]}]},
              {"id": "floor", "name": "Floor", "tag": "Floor", "position": [0, -0.5, 10],
               "components": [{"$type": "Platform.BoxCollider", "size": [20, 1, 40]}]},
              {"id": "route", "name": "Route", "components": [{"$type": "Game.Levels.Route",
                "routePoints": [{"$ref": "p0"}, {"$ref": "p1"}, {"$ref": "p2"}]}]},
              {"id": "p0", "name": "Point0", "parent": "route", "components": [{"$type": "Game.Levels.RoutePoint"}]},
              {"id": "p1", "name": "Point1", "parent": "route", "position": [0, 0, 8],
               "components": [{"$type": "Game.Levels.RoutePoint"}]},
              {"id": "p2", "name": "Point2", "parent": "route", "position": [0, 0, 16],
               "components": [{"$type": "Game.Levels.RoutePoint"}]})") +
                                (scripted ? "" : ",\n" + TriggerEntry()) + "]}");
    Load(kLevel);
    if (scripted) {
      test_support::WriteFile(dir_ / "assets/Scenes" / (std::string(kTriggerScene) + ".scene.json"),
                              R"({"context": {"id": "context", "parentContractName": "InterTestLevel",
                "installers": [{"$type": "Tests.ScriptedProviderInstaller"}]},
              "objects": [)" + TriggerEntry() +
                                  "]}");
      Load(kTriggerScene);
    }
    ASSERT_NE(Controller(), nullptr);
  }

  void Load(const char* name) {
    const auto load = platform::SceneManager::LoadSceneAsync(name, platform::LoadSceneMode::Additive);
    ASSERT_TRUE(engine().RunUntil([&] { return load->IsDone(); }, 60, test_support::kFrame));
    ASSERT_FALSE(platform::Application::HasFatalError()) << testing::PrintToString(log_.Texts());
    ASSERT_NE(platform::SceneManager::GetSceneByName(name), nullptr) << testing::PrintToString(log_.Texts());
  }

  InGameInterController* Controller() {
    for (const char* name : {kTriggerScene, kLevel})
      if (platform::Scene* scene = platform::SceneManager::GetSceneByName(name))
        if (auto* c = scene->FindObjectOfType<InGameInterController>(true)) return c;
    return nullptr;
  }
  platform::GameObject& TriggerObject() { return Controller()->triggerCollider.Get()->GetGameObject(); }
  platform::Transform& Camera() {
    return platform::SceneManager::GetSceneByName(kLevel)->Find("Camera")->GetTransform();
  }

  /// Starts the play (the player leaves the first point) and steps until the trigger fired.
  bool RunIntoTrigger(int maxFrames = 600) {
    Project().Resolve<platform::SignalBus>().Fire(Signals::StartGameSignal{});
    return engine().RunUntil([&] { return Controller()->FiredCount() > 0; }, maxFrames, test_support::kFrame);
  }

  int AdShownCount() { return platform::PlayerPrefs::GetInt("AdsShownCount", 0); }

  platform::ScopedLogCapture log_{true};
  platform::ProjectContext* project_ = nullptr;
};

}  // namespace

// The player's body and weapon reach the volume in the same physics step: one advertisement,
// for "inside_level", with game time frozen while it is asked for; the answer decides whether
// the shown-advertisement milestone counts, and time runs again afterwards.
TEST_F(InGameInterTest, ThePlayerRunningInFiresOnceWithTimeFrozen) {
  struct Case {
    const char* name;
    bool answer;
    int counted;
  };
  for (const Case c : {Case{"shown", true, 1}, Case{"not shown", false, 0}}) {
    SCOPED_TRACE(c.name);
    ScriptedProvider::Reset();
    ScriptedProvider::answer = c.answer;
    ASSERT_NO_FATAL_FAILURE(OpenLevel(true));
    const int before = AdShownCount();
    ASSERT_TRUE(RunIntoTrigger());
    EXPECT_EQ(ScriptedProvider::placements, std::vector<std::string>{"inside_level"});
    EXPECT_EQ(ScriptedProvider::timeScaleAtCall, std::vector<float>{0.f});
    EXPECT_FLOAT_EQ(platform::Time::TimeScale(), 1.f);
    EXPECT_EQ(AdShownCount() - before, c.counted);
    // The body and the weapon both stay inside and both had their enter: still one call.
    Frames(30);
    EXPECT_EQ(Controller()->FiredCount(), 1);
    EXPECT_EQ(ScriptedProvider::placements.size(), 1u);
    for (const char* scene : {kTriggerScene, kLevel}) {
      const auto unload = platform::SceneManager::UnloadSceneAsync(scene);
      ASSERT_TRUE(engine().RunUntil([&] { return unload->IsDone(); }, 10, test_support::kFrame));
    }
  }
}

// With the A/B switch off the volume's object is inactive at the first frame and stays so at the
// start of play; the run passes through and nothing is asked for. A remote change between plays
// takes effect at the next start of play.
TEST_F(InGameInterTest, TheAbSwitchOffKeepsTheTriggerInactive) {
  Remote().abAllowInGameInter = false;
  ASSERT_NO_FATAL_FAILURE(OpenLevel(true));
  Frames(2);
  EXPECT_FALSE(TriggerObject().ActiveSelf());
  Project().Resolve<platform::SignalBus>().Fire(Signals::StartGameSignal{});
  ASSERT_TRUE(engine().RunUntil([&] { return Camera().Position().z > 5.f; }, 900, test_support::kFrame));
  EXPECT_TRUE(ScriptedProvider::placements.empty());
  EXPECT_EQ(Controller()->FiredCount(), 0);

  Remote().abAllowInGameInter = true;
  Project().Resolve<platform::SignalBus>().Fire(Signals::StartGameSignal{});
  EXPECT_TRUE(TriggerObject().ActiveSelf());
}

// Opened without the splash scene, the level's entry is the dummy: it logs the placement and
// answers false at once, so the time scale is back within the same frame.
TEST_F(InGameInterTest, WithoutTheSplashFlowTheDummyAnswersAndTimeIsUntouched) {
  ASSERT_NO_FATAL_FAILURE(OpenLevel(false));
  const int before = AdShownCount();
  ASSERT_TRUE(RunIntoTrigger());
  EXPECT_EQ(log_.Count("Shown dummy interstitial for placement: inside_level"), 1);
  EXPECT_FLOAT_EQ(platform::Time::TimeScale(), 1.f);
  EXPECT_EQ(AdShownCount(), before);
}

// Whatever the time scale was when the trigger fired comes back after the show, however the
// show ends: an answer, a fault, or an entry that throws.
TEST_F(InGameInterTest, TheTimeScaleIsRestoredHoweverTheShowEnds) {
  struct Case {
    const char* name;
    ScriptedProvider::Mode mode;
    float scale;
  };
  const Case cases[] = {{"slow motion, answered", ScriptedProvider::Mode::Answer, 0.2f},
                        {"a faulted show", ScriptedProvider::Mode::Fault, 0.2f},
                        {"an entry that throws", ScriptedProvider::Mode::Throw, 0.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedProvider::Reset();
    ScriptedProvider::mode = c.mode;
    platform::Time::SetTimeScale(1.f);
    ASSERT_NO_FATAL_FAILURE(OpenLevel(true));
    Project().Resolve<platform::SignalBus>().Fire(Signals::StartGameSignal{});
    ASSERT_TRUE(engine().RunUntil(
        [&] {
          // Slow motion as the time-scale controller would hold it, until the trigger fires.
          if (Controller()->FiredCount() == 0) platform::Time::SetTimeScale(c.scale);
          return Controller()->FiredCount() > 0;
        },
        3000, test_support::kFrame));
    EXPECT_EQ(ScriptedProvider::timeScaleAtCall, std::vector<float>{0.f});
    EXPECT_FLOAT_EQ(platform::Time::TimeScale(), c.scale);
    platform::Time::SetTimeScale(1.f);
    for (const char* scene : {kTriggerScene, kLevel}) {
      const auto unload = platform::SceneManager::UnloadSceneAsync(scene);
      ASSERT_TRUE(engine().RunUntil([&] { return unload->IsDone(); }, 10, test_support::kFrame));
    }
  }
}

// An entry that answers some frames later keeps game time at 0 for all of them (the player
// stands still), then the time scale is put back and the run goes on.
TEST_F(InGameInterTest, TimeStaysFrozenUntilALateAnswer) {
  ScriptedProvider::mode = ScriptedProvider::Mode::Pending;
  ASSERT_NO_FATAL_FAILURE(OpenLevel(true));
  ASSERT_TRUE(RunIntoTrigger());
  const float z = Camera().Position().z;
  for (int i = 0; i < 20; ++i) {
    Frames(1);
    ASSERT_FLOAT_EQ(platform::Time::TimeScale(), 0.f) << "frame " << i;
  }
  EXPECT_FLOAT_EQ(Camera().Position().z, z) << "the player stands still while the advertisement shows";
  const int before = AdShownCount();
  ASSERT_NE(ScriptedProvider::pending, nullptr);
  ScriptedProvider::pending->TrySetResult(true);
  Frames(2);
  EXPECT_FLOAT_EQ(platform::Time::TimeScale(), 1.f);
  EXPECT_EQ(AdShownCount(), before + 1);
  Frames(10);
  EXPECT_GT(Camera().Position().z, z);
}

// After a firing the trigger ignores the player for interTimeoutAfterInter seconds of game time,
// then fires again: the volume is moved onto the running player, so that the player's colliders
// enter it anew, once while it cools down and once after.
TEST_F(InGameInterTest, TheTriggerReArmsAfterTheInterstitialTimeOut) {
  AdsRemote().interTimeoutAfterInter = 2;
  ASSERT_NO_FATAL_FAILURE(OpenLevel(true));
  ASSERT_TRUE(RunIntoTrigger());
  EXPECT_TRUE(Controller()->IgnoreCollision());
  auto enterAgain = [&] {
    TriggerObject().GetTransform().SetPosition(Camera().Position() + glm::vec3(0.f, 0.f, 0.3f));
    Frames(3);
  };
  Frames(60);
  enterAgain();
  EXPECT_EQ(Controller()->FiredCount(), 1) << "cooling down";
  EXPECT_EQ(ScriptedProvider::placements.size(), 1u);
  Frames(62);  // past 2 s of game time since the firing
  EXPECT_FALSE(Controller()->IgnoreCollision());
  TriggerObject().GetTransform().SetPosition({0.f, 1.5f, -20.f});  // out of the player's way
  Frames(3);
  enterAgain();
  EXPECT_EQ(Controller()->FiredCount(), 2);
  EXPECT_EQ(ScriptedProvider::placements.size(), 2u);
}

// The combat levels that carry a trigger: a trigger collider across the lane (the player's path,
// x = 0), strictly between the route's first and last points, active with the A/B switch on.
TEST_F(InGameInterTest, TheCombatLevelsPlaceATriggerMidRoute) {
  for (const char* level : {"Level_4", "Level_5", "Level_7"}) {
    SCOPED_TRACE(level);
    ASSERT_NO_FATAL_FAILURE(Load(level));
    platform::Scene* scene = platform::SceneManager::GetSceneByName(level);
    auto* controller = scene->FindObjectOfType<InGameInterController>(true);
    ASSERT_NE(controller, nullptr);
    platform::Collider* trigger = controller->triggerCollider.Get();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->IsTrigger());
    Frames(2);
    EXPECT_TRUE(trigger->GetGameObject().ActiveInHierarchy());
    auto* route = scene->FindObjectOfType<Game::Levels::Route>(true);
    ASSERT_NE(route, nullptr);
    ASSERT_GE(route->RoutePointsCount(), 2);
    const glm::vec3 at = trigger->GetTransform().Position();
    EXPECT_GT(at.z, route->routePoints.front().Get()->GetTransform().Position().z);
    EXPECT_LT(at.z, route->routePoints.back().Get()->GetTransform().Position().z);
    EXPECT_FLOAT_EQ(at.x, 0.f);
    const auto unload = platform::SceneManager::UnloadSceneAsync(level);
    ASSERT_TRUE(engine().RunUntil([&] { return unload->IsDone(); }, 10, test_support::kFrame));
  }
}

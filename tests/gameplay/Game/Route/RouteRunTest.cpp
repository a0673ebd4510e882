// SPDX-License-Identifier: MIT
// The player's run along real level scenes, loaded by themselves under the project context
// (the way a developer opens a level): placed at the first point, started by StartGameSignal,
// walked to the finish through timed stand-in triggers, the level counter saved once.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "foundation/DataEntities/Generated/WeaponsEntityData.h"
#include "foundation/DataEntities/Generated/WeaponsHandsEntityData.h"
#include "foundation/QuillonCommon/SaveSystem/DataContainer.h"
#include "foundation/RemoteConfig/GameRemoteConfig.h"
#include "foundation/Signals/ChangeJumpParticleStateSignal.h"
#include "foundation/Signals/LevelFinishImmediatelySignal.h"
#include "foundation/Signals/LevelFinishedSignal.h"
#include "foundation/Signals/NpcHitReactionSignal.h"
#include "foundation/Signals/PlayerDeathSignal.h"
#include "foundation/Signals/RevivePlayerSignal.h"
#include "foundation/Signals/SetTimePauseSignal.h"
#include "foundation/Signals/SlowMotionStatusSignal.h"
#include "foundation/Signals/StartGameSignal.h"
#include "foundation/UserProfile/ProfileModel.h"
#include "gameplay/Game/Controllers/CameraController.h"
#include "gameplay/Game/Controllers/PlayerController.h"
#include "gameplay/Game/Movement/Triggers/DelayTrigger.h"
#include "gameplay/Game/Movement/Triggers/IKillCamTrigger.h"
#include "gameplay/Game/Route/Route.h"
#include "gameplay/Game/Route/RoutePoint.h"
#include "gameplay/Game/Settings/PlayerSettings.h"
#include "gameplay/Game/Visual/PlayerEntityVisual.h"
#include "platform/Application.h"
#include "platform/Assets.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ProjectContext.h"
#include "platform/SceneContext.h"
#include "platform/SceneManager.h"
#include "platform/Sdk.h"
#include "platform/SdkSettings.h"
#include "platform/SignalBus.h"
#include "startup/Core/Startup/GameStartup.h"
#include "test_support/FailingRecord.h"
#include "test_support/GameAssetsFixture.h"
#include "test_support/TempDir.h"

namespace fs = std::filesystem;
using Game::Controllers::PlayerController;
using Game::Levels::Route;
using Game::Levels::RoutePoint;
using platform::SceneManager;

namespace {

/// A stand-in enemy the camera follows after it falls.
class KillCamTrigger : public Game::Movement::Triggers::DelayTrigger, public Game::Movement::Triggers::IKillCamTrigger {
 public:
  platform::Transform* KillCamTransform() override { return &GetTransform(); }
  static void Describe(platform::ClassBuilder<KillCamTrigger>& c) {
    c.Name("Tests.KillCamTrigger", "GameTests");
    c.Base<Game::Movement::Triggers::DelayTrigger>();
  }
};

class RouteRunTest : public test_support::GameAssetsTest {
 protected:
  void SetUp() override {
    GameAssetsTest::SetUp();
    platform::ComponentRegistry::Register<KillCamTrigger>();
    project_ = &Core::Startup::StartGame(false);
    auto& bus = Bus();
    subscriptions_.push_back(bus.SubscribeScoped<Signals::LevelFinishedSignal>([this] { ++finished_; }));
    subscriptions_.push_back(bus.SubscribeScoped<Signals::ChangeJumpParticleStateSignal>(
        [this](const Signals::ChangeJumpParticleStateSignal& s) { particles_.push_back(s.Active); }));
    subscriptions_.push_back(bus.SubscribeScoped<Signals::SetTimePauseSignal>(
        [this](const Signals::SetTimePauseSignal& s) { pauses_.push_back(s.IsPaused); }));
  }
  void TearDown() override {
    subscriptions_.clear();
    GameAssetsTest::TearDown();
  }

  platform::SignalBus& Bus() { return project_->Container().Resolve<platform::SignalBus>(); }

  /// Opens the level scene by itself; its context's services are then ready. These walks have
  /// no weapon in a hand, so the profile owns every weapon and hand: a level's skin pick-up then
  /// has nothing to draw and lets its point pass, as it does for a player who owns them all.
  void Open(const std::string& name) {
    auto& progress = project_->Container().Resolve<UserProfile::ProfileModel>().ProgressData();
    for (const auto& row : project_->Container().Resolve<DataEntities::Generated::WeaponsEntityData>().Entities())
      progress.WeaponsProgress.Set(row.Id(), 1.f);
    for (const auto& row : project_->Container().Resolve<DataEntities::Generated::WeaponsHandsEntityData>().Entities())
      progress.HandsProgress.Set(row.Id(), 1.f);
    const auto load = SceneManager::LoadSceneAsync(name, platform::LoadSceneMode::Additive);
    ASSERT_TRUE(engine().RunUntil([&] { return load->IsDone(); }, 60, test_support::kFrame)) << name;
    ASSERT_FALSE(platform::Application::HasFatalError());
    auto* scene = SceneManager::GetSceneByName(name);
    ASSERT_NE(scene, nullptr) << name << " did not open: " << testing::PrintToString(log_.Texts());
    context_ = scene->FindObjectOfType<platform::SceneContext>(true);
    ASSERT_NE(context_, nullptr);
  }
  /// A scene file of the test's own next to the level scenes.
  void WriteScene(const std::string& name, const std::string& objects) {
    test_support::WriteFile(dir_ / "assets/Scenes" / (name + ".scene.json"),
                            R"({"context": {"id": "context", "installers": [{"$type": "Installers.GameLevelInstaller",
                                 "playerRoute": {"$ref": "route"}}]}, "objects": [)" +
                                objects + "]}");
  }

  PlayerController& Player() { return context_->Container().Resolve<PlayerController>(); }
  Route& LevelRoute() { return context_->Container().Resolve<Route>(); }
  RoutePoint& Point(int index) { return *LevelRoute().GetPointByIndex(index); }

  /// Steps frames until the level is finished (or `maxFrames`), calling `each` after every frame.
  bool RunToFinish(int maxFrames = 3000, const std::function<void()>& each = {}) {
    for (int i = 0; i < maxFrames && finished_ == 0; ++i) {
      Frames(1);
      if (each) each();
    }
    return finished_ > 0;
  }

  int SavedLevelCounter() const {
    const auto text = test_support::ReadFile(dir_ / "Saves" / "UserProgressData.sav");
    return nlohmann::json::parse(text).at("currentlevelIndex").get<int>();
  }

  platform::ScopedLogCapture log_{true};
  platform::ProjectContext* project_ = nullptr;
  platform::SceneContext* context_ = nullptr;
  std::vector<platform::ScopedSubscription> subscriptions_;
  int finished_ = 0;
  std::vector<bool> particles_;
  std::vector<bool> pauses_;
};

struct LevelCase {
  const char* scene;
  int pointsAfterFiltering;
  std::vector<bool> jumpParticles;
};

class LevelWalkTest : public RouteRunTest, public testing::WithParamInterface<LevelCase> {};

}  // namespace

TEST_P(LevelWalkTest, RouteIsWalkedToItsFinishAndTheLevelCountsOnce) {
  const LevelCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Open(c.scene));
  auto& player = Player();
  EXPECT_EQ(LevelRoute().RoutePointsCount(), c.pointsAfterFiltering);
  for (const auto& object : LevelRoute().bonusLevelObjectsShow) EXPECT_TRUE(object->ActiveSelf()) << "bonus levels on";
  for (const auto& object : LevelRoute().bonusLevelObjectsHide) EXPECT_FALSE(object->ActiveSelf());
  const glm::vec3 start = Point(0).Position();

  Frames(30);
  EXPECT_EQ(player.CurrentRouteIndex(), -1) << "placed, not moving, until the play starts";
  EXPECT_EQ(player.Position(), start);

  Bus().Fire(Signals::StartGameSignal{});
  EXPECT_EQ(player.CurrentRouteIndex(), 0);
  bool waited = false;
  float highest = start.y;
  ASSERT_TRUE(RunToFinish(3000, [&] {
    waited = waited || player.IsWaitingForNextPoint();
    highest = std::max(highest, player.Position().y);
  }));
  EXPECT_TRUE(player.HasReachedFinish());
  EXPECT_TRUE(waited) << "a point asked the run to wait for its stand-in enemies";
  EXPECT_EQ(particles_, c.jumpParticles);
  if (!c.jumpParticles.empty()) {
    EXPECT_GT(highest, 2.5f) << "the jump follows an arc over the platform";
  }
  EXPECT_EQ(SavedLevelCounter(), 1);

  // A finish signal after the route's own finish counts nothing more.
  Bus().Fire(Signals::LevelFinishImmediatelySignal{});
  Frames(60);
  EXPECT_EQ(finished_, 1);
  EXPECT_EQ(SavedLevelCounter(), 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelWalkTest,
                         testing::Values(LevelCase{"Level_1", 4, {}}, LevelCase{"Level_2", 4, {true, true, false}},
                                         LevelCase{"Level_3", 3, {}}),
                         [](const testing::TestParamInfo<LevelCase>& p) { return std::string(p.param.scene); });

// The player's visual comes from its template: it follows the run turned like the camera, plays
// the take-off sound and the wind loop on its own sources for each segment towards a jump point,
// and the landing sound at the end of the jumps, which also stops the wind.
TEST_F(RouteRunTest, PlayerVisualFollowsTheRunAndSoundsItsJumps) {
  ASSERT_NO_FATAL_FAILURE(Open("Level_2"));
  auto& visual = context_->Container().Resolve<Game::Visual::PlayerEntityVisual>();
  ASSERT_TRUE(visual.audioSource && visual.windAS) << "the template's two sources";
  auto& camera = context_->Container().Resolve<Game::Controllers::CameraController>();
  EXPECT_EQ(visual.GetTransform().Position(), Point(0).Position()) << "placed at the start with the run";

  Bus().Fire(Signals::StartGameSignal{});
  std::vector<std::string> playerClips;
  bool windInJump = false, followed = true;
  ASSERT_TRUE(RunToFinish(3000, [&] {
    const auto& clip = visual.audioSource->Clip();
    const std::string name = clip ? clip->Name() : "";
    if (!name.empty() && (playerClips.empty() || playerClips.back() != name)) playerClips.push_back(name);
    if (Player().IsJumping())
      windInJump = windInJump || (visual.windAS->IsPlaying() && visual.windAS->Clip()->Name() == "Wind");
    followed = followed &&
               glm::distance(visual.GetTransform().Position(), Player().Position() + camera.ShakeShift()) < 1e-4f &&
               std::abs(glm::dot(visual.GetTransform().Rotation(), camera.Rotation())) > 0.9999f;
  }));
  EXPECT_TRUE(followed);
  EXPECT_EQ(playerClips, (std::vector<std::string>{"Jump", "JumpEnd"}));
  EXPECT_TRUE(windInJump);
  EXPECT_FALSE(visual.windAS->IsPlaying()) << "the landing stops the wind";
}

TEST_F(RouteRunTest, BonusPointsAndObjectsFollowTheRemoteSwitchAndShopPointsTheShop) {
  project_->Container().Resolve<RemoteConfig::GameRemoteConfig>().abAllowBonusLevels = false;
  ASSERT_NO_FATAL_FAILURE(Open("Level_3"));
  ASSERT_EQ(LevelRoute().RoutePointsCount(), 2) << "the shop point and the bonus point are dropped";
  EXPECT_EQ(Point(1).GetGameObject().Name(), "RoutePoint_3");
  bool bonusGate = true, regularGate = false;
  for (const auto& ref : LevelRoute().bonusLevelObjectsShow) bonusGate = ref->ActiveSelf();
  for (const auto& ref : LevelRoute().bonusLevelObjectsHide) regularGate = ref->ActiveSelf();
  EXPECT_FALSE(bonusGate);
  EXPECT_TRUE(regularGate);
  Bus().Fire(Signals::StartGameSignal{});
  EXPECT_TRUE(RunToFinish());
  EXPECT_EQ(SavedLevelCounter(), 1);
}

TEST_F(RouteRunTest, ImmediateFinishBeforeTheRouteEndsCountsOnceAndStopsTheRun) {
  ASSERT_NO_FATAL_FAILURE(Open("Level_1"));
  Bus().Fire(Signals::StartGameSignal{});
  Frames(30);
  Bus().Fire(Signals::LevelFinishImmediatelySignal{});
  const glm::vec3 stopped = Player().Position();
  Frames(1200);
  EXPECT_EQ(Player().Position(), stopped);
  EXPECT_EQ(finished_, 1);
  EXPECT_EQ(SavedLevelCounter(), 1);
}

TEST_F(RouteRunTest, AFinishWhoseSaveFailsIsStillSignalledAndTheFailureIsLoggedOnceAndReported) {
  auto failing = std::make_shared<SaveTests::FailingRecord>();
  project_->Container().Resolve<QuillonCommon::SaveSystem::DataContainer>().RegisterSaveable(failing);
  failing->failing = true;
  ASSERT_NO_FATAL_FAILURE(Open("Level_1"));
  Bus().Fire(Signals::StartGameSignal{});
  ASSERT_TRUE(RunToFinish()) << "LevelFinishedSignal fires";
  EXPECT_TRUE(Player().HasReachedFinish());
  EXPECT_EQ(project_->Container().Resolve<UserProfile::ProfileModel>().GlobalLevelIndex(), 1);
  EXPECT_EQ(SavedLevelCounter(), 1) << "the records that could be written were";
  int errors = 0;
  for (const auto& line : log_.Lines()) errors += line.level == platform::LogLevel::Error ? 1 : 0;
  EXPECT_EQ(errors, 1);
  EXPECT_TRUE(log_.Contains(platform::LogLevel::Error, "Saving the records after the level's completion failed"));
  ASSERT_EQ(platform::Application::Failures().size(), 1u);
  EXPECT_EQ(platform::Application::Failures()[0].detail, "FailingRecord: no space left on the device");
  Frames(60);
  EXPECT_EQ(finished_, 1);
}

namespace {

std::string TriggerSpec(const std::string& id, const std::string& parent, float delay, int type = 0) {
  return R"({"id": ")" + id + R"(", "name": ")" + id + R"(", "parent": ")" + parent +
         R"(", "components": [{"$type": "Game.Movement.Triggers.DelayTrigger", "delaySeconds": )" +
         std::to_string(delay) + R"(, "triggerType": )" + std::to_string(type) + "}]}";
}

std::string PointSpec(const std::string& id, const std::string& position, const std::string& triggers = "",
                      bool wait = false, float jumpHeight = -1.f) {
  const std::string type = jumpHeight < 0.f ? "Game.Levels.RoutePoint" : "Game.Movement.JumpPoint";
  std::string refs;
  for (std::size_t start = 0; start < triggers.size();) {
    const auto end = std::min(triggers.find(',', start), triggers.size());
    refs += std::string(refs.empty() ? "" : ", ") + R"({"$ref": ")" + triggers.substr(start, end - start) + R"("})";
    start = end + 1;
  }
  return R"({"id": ")" + id + R"(", "name": ")" + id + R"(", "parent": "route", "position": )" + position +
         R"(, "components": [{"$type": ")" + type + R"(", "shouldWaitForAllTriggers": )" + (wait ? "true" : "false") +
         R"(, "triggerContainers": [)" + refs + "]" +
         (jumpHeight < 0.f ? std::string() : R"(, "height": )" + std::to_string(jumpHeight)) + "}]}";
}

std::string RouteOf(const std::string& points) {
  std::string refs;
  for (std::size_t start = 0; start < points.size();) {
    const auto end = std::min(points.find(',', start), points.size());
    refs += std::string(refs.empty() ? "" : ", ") + R"({"$ref": ")" + points.substr(start, end - start) + R"("})";
    start = end + 1;
  }
  return R"({"id": "route", "name": "Route", "components": [{"$type": "Game.Levels.Route", "routePoints": [)" + refs +
         "]}]}";
}

}  // namespace

// An obstacle pack already knocked over when its point is entered reports inside its own
// Initialize(): it is counted down once, and the point is not done while its enemy still stands.
TEST_F(RouteRunTest, TriggerDoneInsideInitializeNeitherEndsThePointEarlyNorCountsTwice) {
  WriteScene("RouteInitTriggers", RouteOf("p0,p1,p2") + ", " + PointSpec("p0", "[0, 0, 0]", "knocked,enemy", true) +
                                      ", " + TriggerSpec("knocked", "p0", 0.f, 2) + ", " +
                                      TriggerSpec("enemy", "p0", 3.f) + ", " + PointSpec("p1", "[0, 0, 1]", "pickup") +
                                      ", " + TriggerSpec("pickup", "p1", 0.f, 3) + ", " + PointSpec("p2", "[0, 0, 2]"));
  ASSERT_NO_FATAL_FAILURE(Open("RouteInitTriggers"));
  int p0Done = 0, p1Done = 0;
  auto s0 = Point(0).OnAllTriggersActivated.SubscribeScoped([&] { ++p0Done; });
  auto s1 = Point(1).OnAllTriggersActivated.SubscribeScoped([&] { ++p1Done; });

  Bus().Fire(Signals::StartGameSignal{});
  EXPECT_EQ(Point(0).TriggersLeftToActivate(), 1) << "the standing enemy still holds the point";
  EXPECT_EQ(p0Done, 0);

  Frames(60);  // 1 s: the run has reached point 1 and waits there for point 0's enemy
  EXPECT_EQ(Player().CurrentRouteIndex(), 0);
  EXPECT_TRUE(Player().IsWaitingForNextPoint());
  EXPECT_EQ(p0Done, 0);
  ASSERT_TRUE(RunToFinish(600));
  EXPECT_EQ(p0Done, 1) << "the enemy's fall ends the point, once";
  EXPECT_EQ(Point(1).TriggersLeftToActivate(), 0) << "a pick-up with nothing to offer is done at once";
  EXPECT_EQ(p1Done, 2) << "once on entry, once on arrival at the next point";
}

// Degenerate geometry: a point on top of the start point (no direction to run in) and a jump
// straight up (take-off and landing share x and z) still walk to the finish with finite values.
TEST_F(RouteRunTest, CoincidentPointsAndAVerticalJumpReachTheFinish) {
  WriteScene("RouteDegenerate", RouteOf("p0,p1,p2,p3,p4") + ", " + PointSpec("p0", "[0, 0, 0]") + ", " +
                                    PointSpec("p1", "[0, 0, 0]") + ", " + PointSpec("p2", "[0, 0, 2]") + ", " +
                                    PointSpec("p3", "[0, 2, 2]", "", false, 1.f) + ", " + PointSpec("p4", "[0, 2, 4]"));
  ASSERT_NO_FATAL_FAILURE(Open("RouteDegenerate"));
  Bus().Fire(Signals::StartGameSignal{});
  bool finite = true;
  ASSERT_TRUE(RunToFinish(600, [&] {
    const glm::vec3 p = Player().Position();
    finite = finite && std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
  }));
  EXPECT_TRUE(finite);
  EXPECT_NEAR(glm::distance(Player().Position(), glm::vec3(0, 2, 4)), 0.f, 0.1f);
  EXPECT_EQ(particles_, (std::vector<bool>{true, false}));
}

// The jump's height and progress against values worked out by hand (in double precision) from
// the run's formulas with the settings given here, from a take-off at the origin to a jump point
// 4 ahead and 0.5 up with height 1. Each frame the height is set from the horizontal progress t
// (the straight line plus an arc of height + mean end height), the top speed from the speed
// curve at t, then the position is smoothed towards the jump point; the jump ends within 0.1 of it.
TEST_F(RouteRunTest, JumpHeightAndTimeMatchReferenceValues) {
  test_support::WriteFile(dir_ / "assets/Settings/PlayerSettings.json", R"({
    "$type": "Game.Settings.PlayerSettings",
    "defaultMovementSpeed": 2.5, "defaultJumpSpeed": 6.0, "movementSmoothTime": 0.04, "minStartSpeed": 3.0,
    "jumpSpeedAnimationCurve": [{"time": 0.0, "value": 1.0, "inTangent": 0.0, "outTangent": 0.0},
                                {"time": 0.5, "value": 0.5, "inTangent": 0.0, "outTangent": 0.0},
                                {"time": 1.0, "value": 1.0, "inTangent": 0.0, "outTangent": 0.0}]})");
  // The run starts on the take-off point (p1 stands on p0), so the jump starts from rest there.
  WriteScene("RouteJump", RouteOf("p0,p1,p2,p3") + ", " + PointSpec("p0", "[0, 0, 0]") + ", " +
                              PointSpec("p1", "[0, 0, 0]") + ", " + PointSpec("p2", "[0, 0.5, 4]", "", false, 1.f) +
                              ", " + PointSpec("p3", "[0, 0.5, 6]"));
  ASSERT_NO_FATAL_FAILURE(Open("RouteJump"));
  ASSERT_EQ(context_->Container().Resolve<Game::Settings::PlayerSettings>().defaultJumpSpeed, 6.f)
      << "the settings given here";
  Bus().Fire(Signals::StartGameSignal{});
  Frames(1);
  ASSERT_EQ(Player().CurrentRouteIndex(), 1);
  ASSERT_TRUE(Player().IsJumping());

  struct Instant {
    int frame;
    float progress;  // GetJumpTime at the position after the frame
    float height;
  };
  const Instant reference[] = {
      {2, 0.0175213f, 0.0087607f},  {11, 0.1933834f, 0.8050539f}, {21, 0.3431947f, 1.2570482f},
      {41, 0.5617423f, 1.4894365f}, {61, 0.7796301f, 1.2356754f}, {76, 0.9798607f, 0.5877875f},
  };
  const glm::vec3 takeOff(0.f), jumpPoint(0.f, 0.5f, 4.f);
  int frame = 1;
  for (const Instant& r : reference) {
    Frames(r.frame - frame);
    frame = r.frame;
    SCOPED_TRACE(testing::Message() << "frame " << frame);
    EXPECT_TRUE(Player().IsJumping());
    EXPECT_NEAR(Route::GetJumpTime(takeOff, jumpPoint, Player().Position()), r.progress, 1e-4f);
    EXPECT_NEAR(Player().Position().y, r.height, 1e-4f);
    EXPECT_EQ(Player().Position().x, 0.f);
  }
  Frames(1);  // frame 77: within 0.1 of the jump point, the jump is over
  EXPECT_FALSE(Player().IsJumping());
  EXPECT_EQ(Player().CurrentRouteIndex(), 2);
  EXPECT_EQ(particles_, (std::vector<bool>{true, false}));
}

TEST_F(RouteRunTest, HitReactionSlowMotionAndPauseHaltTheRunAndDeathPausesTime) {
  ASSERT_NO_FATAL_FAILURE(Open("Level_1"));
  Bus().Fire(Signals::StartGameSignal{});
  Frames(10);
  auto halted = [&](int frames) {
    const glm::vec3 before = Player().Position();
    Frames(frames);
    return Player().Position() == before;
  };

  Bus().Fire(Signals::NpcHitReactionSignal{});
  EXPECT_TRUE(halted(20));
  Bus().Fire(Signals::NpcHitReactionSignal{});  // restarts the half second
  EXPECT_TRUE(halted(25));
  EXPECT_FALSE(halted(10));

  Bus().Fire(Signals::SlowMotionStatusSignal{.IsEnabled = true, .IsPaused = false});
  EXPECT_TRUE(halted(30));
  Bus().Fire(Signals::SlowMotionStatusSignal{.IsEnabled = false, .IsPaused = true});
  EXPECT_TRUE(halted(30));
  Bus().Fire(Signals::SlowMotionStatusSignal{});
  EXPECT_FALSE(halted(5));

  Bus().Fire(Signals::PlayerDeathSignal{});
  EXPECT_FALSE(Player().IsAlive());
  Bus().Fire(Signals::RevivePlayerSignal{});
  EXPECT_TRUE(Player().IsAlive());
  EXPECT_EQ(pauses_, (std::vector<bool>{true, false}));
}

TEST(RouteGeometryTest, JumpTimeAndHeight) {
  const glm::vec3 a(0, 0, 0), b(0, 0, 4);
  EXPECT_FLOAT_EQ(Route::GetJumpTime(a, b, a), 0.f);
  EXPECT_FLOAT_EQ(Route::GetJumpTime(a, b, glm::vec3(0, 3, 2)), 0.5f) << "horizontal progress only";
  EXPECT_FLOAT_EQ(Route::GetJumpTime(a, b, b), 1.f);
  EXPECT_GT(Route::GetJumpTime(a, b, glm::vec3(0, 0, 5)), 1.f);
  EXPECT_FLOAT_EQ(Route::GetJumpTime(a, glm::vec3(0, 2, 0), glm::vec3(0, 1, 0)), 1.f)
      << "no horizontal way to go: the arc is at its end";

  EXPECT_FLOAT_EQ(Route::GetJumpHeight(a, b, 2.f, 0.f), 0.f);
  EXPECT_FLOAT_EQ(Route::GetJumpHeight(a, b, 2.f, 0.5f), 2.f);
  EXPECT_FLOAT_EQ(Route::GetJumpHeight(a, b, 2.f, 1.f), 0.f);
  EXPECT_FLOAT_EQ(Route::GetJumpHeight(glm::vec3(0, 1, 0), glm::vec3(0, 1, 4), 2.f, 0.5f), 4.f)
      << "the bump adds the mean end height";

  EXPECT_EQ(PlayerController::SafeNormalize(glm::vec3(0.f)), glm::vec3(0.f));
  EXPECT_EQ(PlayerController::SafeNormalize(glm::vec3(0, 0, 3)), glm::vec3(0, 0, 1));
}

// One step of the run's critically damped smoothing against values worked out by hand (in double
// precision) from the published formula: capped by the top speed, uncapped, one axis backwards,
// and an overshoot that lands on the target with the velocity cleared.
TEST(RouteGeometryTest, SmoothDampStepMatchesReferenceValues) {
  struct Case {
    glm::vec3 current, target, velocity;
    float smoothTime, maxSpeed, dt;
    glm::vec3 position, newVelocity;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 10}, {0, 0, 3.5f}, 0.025f, 2.5f, 1.f / 60.f, {0, 0, 0.0391274238f}, {0, 0, 1.46913336f}},
      {{0, 0, 0}, {0, 0, 10}, {0, 0, 0}, 0.5f, 100.f, 1.f / 60.f, {0, 0, 0.0206102120f}, {0, 0, 2.49484745f}},
      {{1, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0.3f, 10.f, 0.1f, {0.854863222f, 0, 0}, {-2.27963526f, 0, 0}},
      {{0, 0, 9.99f}, {0, 0, 10}, {0, 0, 5}, 0.025f, 2.5f, 1.f / 60.f, {0, 0, 10}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.current.z) + " -> " + testing::PrintToString(c.target.z));
    glm::vec3 velocity = c.velocity;
    const glm::vec3 p = PlayerController::SmoothDamp(c.current, c.target, velocity, c.smoothTime, c.maxSpeed, c.dt);
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(p[axis], c.position[axis], 1e-5f);
      EXPECT_NEAR(velocity[axis], c.newVelocity[axis], 1e-4f);
    }
  }
}

// The camera follows the last kill-cam enemy of a point: one event, when the second of two falls,
// with its transform, and before the point reports all its triggers done.
TEST_F(RouteRunTest, KillCamEventComesOnceWithTheLastKillCamTriggerBeforeAllDone) {
  auto killCam = [](const std::string& id, float delay) {
    return R"({"id": ")" + id + R"(", "name": ")" + id +
           R"(", "parent": "p0", "components": [{"$type": "Tests.KillCamTrigger", "delaySeconds": )" +
           std::to_string(delay) + "}]}";
  };
  WriteScene("RouteKillCam", RouteOf("p0,p1,p2") + ", " + PointSpec("p0", "[0, 0, 0]", "plain,killA,killB", true) +
                                 ", " + TriggerSpec("plain", "p0", 0.2f) + ", " + killCam("killA", 0.5f) + ", " +
                                 killCam("killB", 1.f) + ", " + PointSpec("p1", "[0, 0, 1]") + ", " +
                                 PointSpec("p2", "[0, 0, 2]"));
  ASSERT_NO_FATAL_FAILURE(Open("RouteKillCam"));
  EXPECT_EQ(Point(0).KillCamTriggersCount(), 2);
  std::vector<std::string> events;
  auto k = Point(0).OnAllKillCamTriggersActivated.SubscribeScoped(
      [&](platform::Transform* t) { events.push_back("killcam " + (t ? t->GetGameObject().Name() : "none")); });
  auto a = Point(0).OnAllTriggersActivated.SubscribeScoped([&] { events.push_back("all"); });
  Bus().Fire(Signals::StartGameSignal{});
  ASSERT_TRUE(RunToFinish(600));
  EXPECT_EQ(events, (std::vector<std::string>{"killcam killB", "all"}));
}

// SPDX-License-Identifier: MIT
// The bonus finale's walls and their manager in a level of the tests' own, through the real level
// installer, physics and templates (the jester's and the wall's): the jester's launch sets the
// multiplier to 1, each wall a body breaks sets it to that wall's score, and the level finishes
// 3 s of game time after the latest of these; each broken wall dissolves 1.5 s after its own
// break. A manager whose level is gone sends nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "foundation/Signals/ChangeBonusMultiplierSignal.h"
#include "foundation/Signals/LevelFinishImmediatelySignal.h"
#include "foundation/Signals/LevelFinishedSignal.h"
#include "foundation/Signals/StartGameSignal.h"
#include "foundation/Signals/TimingTapCompleteSignal.h"
#include "gameplay/Game/Controllers/JesterNPC.h"
#include "gameplay/Game/Environment/BonusWallData.h"
#include "gameplay/Game/Environment/BonusWallsManager.h"
#include "platform/Renderer.h"
#include "platform/Rigidbody.h"
#include "platform/Shader.h"
#include "platform/SphereCollider.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "tests/gameplay/Game/Controllers/NpcLevelFixture.h"

namespace {

using Game::Controllers::JesterNPC;
using Game::Environment::BonusWallData;
using Game::Environment::BonusWallsManager;

constexpr const char* kJester = "Game/Characters/JesterNPC";
constexpr const char* kWall = "Game/Environment/BonusWall";

struct WallSpec {
  float label;  // visualizeScoreMod
  float score;  // scoreMod
};

class BonusWallsTest : public npc_test::NpcLevelTest {
 protected:
  void SetUp() override {
    NpcLevelTest::SetUp();
    subscriptions_.push_back(Bus().SubscribeScoped<Signals::ChangeBonusMultiplierSignal>(
        [this](const Signals::ChangeBonusMultiplierSignal& s) {
          multipliers_.push_back(s.Value);
          multiplierTimes_.push_back(platform::Time::GameTime());
        }));
    subscriptions_.push_back(Bus().SubscribeScoped<Signals::LevelFinishImmediatelySignal>([this] {
      ++finishes_;
      finishedAt_ = platform::Time::GameTime();
    }));
    subscriptions_.push_back(Bus().SubscribeScoped<Signals::LevelFinishedSignal>([this] { ++levelsFinished_; }));
  }

  /// Opens a level with the jester 3 m in front of the player (the first point's trigger), the
  /// walls beside its flight (8 m apart from x = 8 on, out of its reach) and the manager linking
  /// them, and starts the play.
  void OpenFinale(const std::vector<WallSpec>& walls) {
    std::vector<std::string> entries{
        R"({"id": "jester", "name": "jester", "template": "Game/Characters/JesterNPC", "position": [0, 0, 3], "rotation": [0, 180, 0]})"};
    std::vector<std::string> wallIds;
    for (std::size_t i = 0; i < walls.size(); ++i) {
      const std::string id = "wall" + std::to_string(i);
      entries.push_back(npc_test::Place(
          id, kWall, {8.f + 8.f * static_cast<float>(i), 0.f, 3.f},
          R"([{"component": "Game.Environment.BonusWallData", "values": {"visualizeScoreMod": )" +
              std::to_string(walls[i].label) + ", \"scoreMod\": " + std::to_string(walls[i].score) + "}}]"));
      wallIds.push_back(id);
    }
    entries.push_back(
        R"({"id": "manager", "name": "BonusWalls", "components": [{"$type": "Game.Environment.BonusWallsManager", "jesterNpc": {"$ref": "jester"}, "walls": [)" +
        RefList(wallIds) + "]}]}");
    ASSERT_NO_FATAL_FAILURE(OpenLevel(entries, {"jester"}));
    Frames(1);
    Bus().Fire(Signals::StartGameSignal{});
    Frames(30);  // past the walls' first 0.2 s, in which nothing breaks them
  }

  JesterNPC& Jester() { return *scene_->Find("jester")->GetComponent<JesterNPC>(); }
  BonusWallData& Wall(std::size_t i) {
    return *scene_->Find("wall" + std::to_string(i))->GetComponent<BonusWallData>();
  }

  /// Launches the jester with the weakest push and steps until it flies; returns the launch's
  /// game time.
  double Launch() {
    double launchedAt = -1.0;
    auto launched = Jester().OnNPCHitted.SubscribeScoped([&] { launchedAt = platform::Time::GameTime(); });
    Bus().Fire(Signals::TimingTapCompleteSignal{0.f});
    EXPECT_TRUE(RunUntil([&] { return launchedAt >= 0.0; }, 60));
    return launchedAt;
  }

  /// Throws a small body into the wall's trigger; steps until the wall is broken and returns the
  /// break's game time.
  double Strike(BonusWallData& wall) {
    double brokenAt = -1.0;
    auto broken = wall.OnWallBroken.SubscribeScoped([&](float) { brokenAt = platform::Time::GameTime(); });
    platform::GameObject& ball = scene_->CreateGameObject("Ball");
    ball.GetTransform().SetPosition(wall.GetTransform().Position() + glm::vec3(0.f, 1.5f, -0.6f));
    ball.AddComponent<platform::SphereCollider>(0.15f);
    ball.AddComponent<platform::Rigidbody>(platform::RigidbodyDef{.useGravity = false}).SetVelocity({0.f, 0.f, 6.f});
    EXPECT_TRUE(RunUntil([&] { return brokenAt >= 0.0; }, 300)) << wall.GetGameObject().Name();
    return brokenAt;
  }

  /// Steps until `seconds` of game time have passed since `since`.
  void RunUntilGameTime(double since, double seconds) {
    ASSERT_TRUE(RunUntil([&] { return platform::Time::GameTime() - since >= seconds; }, 20000));
  }

  /// One frame's step of game time now (time runs slow while the camera follows the body).
  static double Step() { return test_support::kFrame * platform::Time::TimeScale() + 1e-4; }

  std::vector<float> multipliers_;
  std::vector<double> multiplierTimes_;
  int finishes_ = 0;
  int levelsFinished_ = 0;
  double finishedAt_ = -1.0;
};

// The launch sets the multiplier to 1; with no wall broken the level finishes 3 s of game time
// later, once, through the player's run. A wall the body reaches after the finish changes nothing.
TEST_F(BonusWallsTest, WithNoWallBrokenTheMultiplierIsOneAndTheLevelFinishesThreeSecondsAfterTheLaunch) {
  ASSERT_NO_FATAL_FAILURE(OpenFinale({{2.f, 2.f}}));
  EXPECT_TRUE(multipliers_.empty()) << "nothing before the launch";
  const double launchedAt = Launch();
  ASSERT_EQ(multipliers_, std::vector<float>{1.f});
  EXPECT_NEAR(multiplierTimes_[0], launchedAt, 1e-9);

  ASSERT_TRUE(RunUntil([&] { return finishes_ > 0; }, 20000));
  EXPECT_NEAR(finishedAt_ - launchedAt, 3.0, Step());
  EXPECT_EQ(levelsFinished_, 1) << "the run finishes the level at once";
  EXPECT_TRUE(Player().HasReachedFinish());
  EXPECT_TRUE(scene_->Find("BonusWalls")->GetComponent<BonusWallsManager>()->HasFinished());

  // The body still reaches a wall after the finish: no new multiplier, no second finish.
  Strike(Wall(0));
  RunUntilGameTime(platform::Time::GameTime(), 4.0);
  EXPECT_EQ(multipliers_, std::vector<float>{1.f});
  EXPECT_EQ(finishes_, 1);
  EXPECT_EQ(levelsFinished_, 1);
}

// Walls worth 2, 3 and 5 broken a second apart: the multipliers 1, 2, 3, 5 in that order, each
// break restarting the timeout, and the finish 3 s after the third break. The third wall shows 10
// but is worth 5: it reports 5. Each wall sounds as a wall, and dissolves 1.5 s after its own
// break, its parts only, whatever the other walls and the finish do.
TEST_F(BonusWallsTest, WallsBrokenASecondApartSignalTheirScoresInOrderAndTheFinishFollowsTheLast) {
  const std::vector<WallSpec> specs{{2.f, 2.f}, {3.f, 3.f}, {10.f, 5.f}};
  ASSERT_NO_FATAL_FAILURE(OpenFinale(specs));
  const char* labels[] = {"x2", "x3", "x10"};
  for (std::size_t i = 0; i < specs.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Wall(i).multiplierLabel->text, labels[i]);
    EXPECT_FALSE(Wall(i).windowEnvironmentController->IsGlass()) << "a wall sounds as a wall";
  }

  // The dissolve's start of each wall, seen each frame.
  std::vector<double> dissolvedAt(specs.size(), -1.0);
  auto probe = [&] {
    for (std::size_t i = 0; i < specs.size(); ++i)
      if (dissolvedAt[i] < 0.0 && Wall(i).IsDissolving()) dissolvedAt[i] = platform::Time::GameTime();
    return false;
  };

  const double launchedAt = Launch();
  std::vector<double> brokenAt;
  for (std::size_t i = 0; i < specs.size(); ++i) {
    const double from = i == 0 ? launchedAt : brokenAt.back();
    ASSERT_TRUE(RunUntil([&] { return probe() || platform::Time::GameTime() - from >= 1.0; }, 20000));
    brokenAt.push_back(Strike(Wall(i)));
    EXPECT_FALSE(Wall(i).IsDissolving()) << "not at the break";
    EXPECT_EQ(finishes_, 0) << "each break restarts the timeout";
  }
  ASSERT_TRUE(RunUntil([&] { return probe() || finishes_ > 0; }, 20000));
  EXPECT_EQ(multipliers_, (std::vector<float>{1.f, 2.f, 3.f, 5.f}));
  for (std::size_t i = 0; i < specs.size(); ++i) EXPECT_NEAR(multiplierTimes_[i + 1], brokenAt[i], 1e-9);
  EXPECT_NEAR(finishedAt_ - brokenAt[2], 3.0, Step());
  EXPECT_EQ(finishes_, 1);
  EXPECT_EQ(levelsFinished_, 1);

  for (std::size_t i = 0; i < specs.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(dissolvedAt[i] - brokenAt[i], BonusWallData::kDissolveDelaySeconds, Step());
  }

  // The dissolve ends with the parts gone; the solid wall keeps its colours and no cutoff.
  RunUntilGameTime(platform::Time::GameTime(), 2.0);
  const int cutoff = platform::Shader::PropertyToID("_CutoffValue");
  const int color = platform::Shader::PropertyToID("_Color");
  for (std::size_t i = 0; i < specs.size(); ++i) {
    SCOPED_TRACE(i);
    BonusWallData& wall = Wall(i);
    EXPECT_FLOAT_EQ(wall.DissolveValue(), 1.f);
    for (const auto& part : wall.wallParts) {
      platform::MaterialPropertyBlock block;
      part->GetPropertyBlock(block);
      EXPECT_FLOAT_EQ(block.GetFloat(cutoff), 1.f);
      EXPECT_EQ(block.GetColor(color), wall.color);
    }
    platform::MaterialPropertyBlock solid;
    wall.solidWall->GetPropertyBlock(solid);
    EXPECT_FALSE(solid.HasProperty(cutoff));
    EXPECT_EQ(solid.GetColor(color), wall.color);
    EXPECT_FALSE(platform::Tween::IsTweening(wall.DissolveTweenId())) << "the dissolve has ended";
  }
}

// The wall's colours reach its solid wall and every part through its property block, over what
// the solid wall's block already held; the unlit colour is white with no weight.
TEST_F(BonusWallsTest, TheWallsColoursGoThroughOnePropertyBlockOverTheSolidWallsOwnValues) {
  ASSERT_NO_FATAL_FAILURE(OpenFinale({{2.f, 2.f}}));
  BonusWallData& wall = Wall(0);
  const int extra = platform::Shader::PropertyToID("_GrayscaleProgress");
  platform::MaterialPropertyBlock own;
  own.SetFloat(extra, 0.25f);
  wall.solidWall->SetPropertyBlock(own);
  wall.color = platform::Color(0.1f, 0.2f, 0.3f, 1.f);
  wall.colorBack = platform::Color(0.4f, 0.5f, 0.6f, 1.f);
  scene_->Find("BonusWalls")->GetComponent<BonusWallsManager>()->RefreshWalls();

  std::vector<platform::Renderer*> renderers{wall.solidWall.Get()};
  for (const auto& part : wall.wallParts) renderers.push_back(part.Get());
  ASSERT_EQ(renderers.size(), 9u);
  for (platform::Renderer* renderer : renderers) {
    SCOPED_TRACE(renderer->GetGameObject().Name());
    platform::MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    EXPECT_EQ(block.GetColor("_Color"), wall.color);
    EXPECT_EQ(block.GetColor("_ColorBack"), wall.colorBack);
    EXPECT_EQ(block.GetColor("_UnlitColor"), platform::Color(1.f, 1.f, 1.f, 0.f));
    EXPECT_FLOAT_EQ(block.GetFloat(extra), 0.25f);
  }
  // The dissolve value is taken within 0 to 1.
  for (const auto& [given, taken] : {std::pair{-0.5f, 0.f}, std::pair{0.4f, 0.4f}, std::pair{3.f, 1.f}}) {
    wall.SetDissolveValue(given);
    platform::MaterialPropertyBlock block;
    wall.wallParts[0]->GetPropertyBlock(block);
    EXPECT_FLOAT_EQ(block.GetFloat("_CutoffValue"), taken) << given;
  }
}

// A level unloaded while the timeout runs sends no finish, and no tween of the finale stays.
TEST_F(BonusWallsTest, AManagerWhoseLevelIsUnloadedSendsNoFinish) {
  ASSERT_NO_FATAL_FAILURE(OpenFinale({{2.f, 2.f}}));
  Launch();
  Strike(Wall(0));
  const std::string dissolveId = Wall(0).DissolveTweenId();
  ASSERT_TRUE(platform::Tween::IsTweening(BonusWallsManager::kTimeoutTweenId));
  ASSERT_NO_FATAL_FAILURE(UnloadLevel());
  EXPECT_FALSE(platform::Tween::IsTweening(BonusWallsManager::kTimeoutTweenId));
  Frames(20 * 60);  // 20 s, at whatever time scale
  EXPECT_EQ(finishes_, 0);
  EXPECT_EQ(levelsFinished_, 0);
  EXPECT_FALSE(platform::Tween::IsTweening(dissolveId));
}

// The label shows the format with the number in its shortest form; a format that cannot show the
// number logs once and the label shows the number alone.
TEST(BonusWallLabel, TheFormatTakesTheNumberInItsShortestFormOrTheNumberStandsAlone) {
  struct Case {
    const char* format;
    float value;
    const char* text;
    bool logs;
  };
  const Case cases[] = {
      {"x{0}", 2.f, "x2", false},       {"x{0}", 1.5f, "x1.5", false}, {"{0} times", 10.f, "10 times", false},
      {"x{0:.1f}", 2.f, "x2.0", false}, {"x", 2.f, "2", true},         {"", 3.f, "3", true},
      {"x{0", 2.f, "2", true},          {"x{{0}}", 1.5f, "1.5", true}, {"x{1}", 5.f, "5", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    platform::ScopedLogCapture log(true);
    EXPECT_EQ(BonusWallData::FormatLabel(c.format, c.value, "wall"), c.text);
    EXPECT_EQ(log.Texts().size(), c.logs ? 1u : 0u) << testing::PrintToString(log.Texts());
  }
}

}  // namespace

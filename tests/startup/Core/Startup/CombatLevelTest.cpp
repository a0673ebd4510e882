// SPDX-License-Identifier: MIT
// The combat levels played through the real game: started by the start-up entry, opened by the
// scene flow from the saved level index, the finger a scripted touch source. A player who keeps
// swiping across the middle of the screen knocks every character down (those a wave spawns too)
// and finishes; one who does nothing is struck at the first wait point, which holds the run until
// its characters are down. The same play gives the same state twice, each time after a save and a restart.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "foundation/Signals/LevelFinishedSignal.h"
#include "foundation/Signals/NpcEliminatedSignal.h"
#include "foundation/Signals/PlayerDeathSignal.h"
#include "foundation/Signals/StartGameSignal.h"
#include "foundation/UserProfile/ProfileModel.h"
#include "gameplay/Game/Controllers/HostileNPC.h"
#include "gameplay/Game/Controllers/PlayerController.h"
#include "gameplay/Game/Levels/LevelManager.h"
#include "platform/Application.h"
#include "platform/DiContainer.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/PlayerPrefs.h"
#include "platform/ProjectContext.h"
#include "platform/SceneContext.h"
#include "platform/Sdk.h"
#include "platform/SdkSettings.h"
#include "platform/SignalBus.h"
#include "platform/Time.h"
#include "platform/TouchScript.h"
#include "platform/TouchScriptSource.h"
#include "platform/Transform.h"
#include "startup/Core/Startup/GameStartup.h"
#include "test_support/StateHash.h"
#include "test_support/UiFixture.h"
#include "tests/startup/Core/Startup/LevelPlayFixture.h"
#include "ui/UI/MainScreen/MainScreenWindowController.h"
#include "ui/UI/Windows/WindowsController/WindowsController.h"

namespace {

using Game::Controllers::HostileNPC;
using Game::Controllers::PlayerController;

struct CombatLevel {
  int index;  // row of the level table
  const char* scene;
  int characters;
  int spawnedByWaves = 0;  // of the characters, those a wave spawns during the play
};

void PrintTo(const CombatLevel& level, std::ostream* os) { *os << "row " << level.index << " " << level.scene; }

constexpr CombatLevel kPlainLevel{3, "Level_4", 5};
constexpr CombatLevel kShieldLevel{4, "Level_5", 4};
constexpr CombatLevel kWaveLevel{5, "Level_6", 4, 4};
constexpr CombatLevel kRocketLevel{6, "Level_7", 3};

class CombatLevelTest : public level_play::LevelPlayTest {
 protected:
  /// The combat level's row opened from a first start and a restart.
  void OpenCombatLevel(const CombatLevel& level) { ASSERT_NO_FATAL_FAILURE(OpenLevel(level.index, level.scene)); }

  std::vector<HostileNPC*> Characters() const {
    std::vector<HostileNPC*> out;
    for (platform::Scene* scene : engine_->Scenes())
      for (platform::GameObject* object : scene->AllObjects())
        if (auto* npc = object->GetComponent<HostileNPC>()) out.push_back(npc);
    return out;
  }

  /// Starts the play, with a swipe every half second when `swipes`, and counts what happens.
  void StartPlay(bool swipes) {
    ASSERT_NO_FATAL_FAILURE(LevelPlayTest::StartPlay(swipes ? 240 : 0));
    playStart_ = platform::Time::GameTime();
  }

  /// The state of the game's and the level's objects and of the run, from the start of the play.
  /// The interface scene is left out: what it shows between plays follows the saved records (a
  /// reward handed out once), not the play.
  std::uint64_t HashPlay() const {
    test_support::StateHash hash;
    for (platform::Scene* scene : engine_->Scenes()) {
      if (scene->Name() == "Ui") continue;
      hash.Add(scene->Name());
      for (platform::GameObject* object : scene->AllObjects()) {
        hash.Add(object->Name());
        hash.Add(object->ActiveInHierarchy() ? "on" : "off");
        hash.Add(object->GetTransform().Position());
        hash.Add(object->GetTransform().Rotation());
      }
    }
    if (auto* player = Player()) {
      hash.Add(fmt::format("route {}", player->CurrentRouteIndex()));
      hash.Add(player->Position());
    }
    hash.Add(platform::Time::GameTime() - playStart_);
    hash.Add(fmt::format("{} down, {} deaths", eliminated_, deaths_));
    return hash.Value();
  }

  double playStart_ = 0.0;
};

class CombatLevels : public CombatLevelTest, public testing::WithParamInterface<CombatLevel> {};

}  // namespace

TEST_P(CombatLevels, SwipingKnocksEveryCharacterDownAndFinishesTheLevel) {
  const CombatLevel level = GetParam();
  ASSERT_NO_FATAL_FAILURE(OpenCombatLevel(level));
  ASSERT_EQ(static_cast<int>(Characters().size()), level.characters - level.spawnedByWaves);
  ASSERT_NO_FATAL_FAILURE(StartPlay(true));
  // The run holds at a wait point until its characters are down: no character of a point that
  // the run has left is still standing.
  bool passedAStandingCharacter = false;
  const bool done = engine().RunUntil(
      [&] {
        if (auto* player = Player())
          for (HostileNPC* npc : Characters())
            if (npc->IsAlive() && npc->GetTransform().Position().z < player->Position().z - 0.5f)
              passedAStandingCharacter = true;
        return finished_ > 0 || deaths_ > 0;
      },
      7200, test_support::kFrame);
  ASSERT_TRUE(done) << "the play neither finished nor failed";
  EXPECT_EQ(deaths_, 0);
  EXPECT_EQ(finished_, 1);
  EXPECT_EQ(eliminated_, level.characters) << "each character is counted once";
  EXPECT_FALSE(passedAStandingCharacter);
  EXPECT_EQ(Profile().ProgressData().LevelIndex(), level.index + 1);
}

TEST_P(CombatLevels, DoingNothingIsStruckDownAtTheFirstWaitPoint) {
  const CombatLevel level = GetParam();
  ASSERT_NO_FATAL_FAILURE(OpenCombatLevel(level));
  ASSERT_NO_FATAL_FAILURE(StartPlay(false));
  ASSERT_TRUE(engine().RunUntil([&] { return deaths_ > 0 || finished_ > 0; }, 3600, test_support::kFrame));
  EXPECT_EQ(deaths_, 1);
  EXPECT_EQ(finished_, 0);
  EXPECT_EQ(eliminated_, 0);
  ASSERT_NE(Player(), nullptr);
  EXPECT_EQ(Player()->CurrentRouteIndex(), 1) << "the first wait point holds the run";
  engine().RunFrames(120, test_support::kFrame);
  EXPECT_EQ(deaths_, 1) << "the game is paused once the player is down";
  EXPECT_EQ(Profile().ProgressData().LevelIndex(), level.index);
}

INSTANTIATE_TEST_SUITE_P(Levels, CombatLevels, testing::Values(kPlainLevel, kShieldLevel, kWaveLevel, kRocketLevel),
                         [](const testing::TestParamInfo<CombatLevel>& p) { return std::string(p.param.scene); });

TEST_F(CombatLevelTest, ThePlayGivesTheSameStateEachTimeAfterASaveAndARestart) {
  constexpr int kFrames = 900;  // 15 s: characters knocked down at both wait points
  ASSERT_NO_FATAL_FAILURE(OpenCombatLevel(kPlainLevel));
  std::vector<std::uint64_t> hashes;
  for (int run = 0; run < 2; ++run) {
    if (run > 0) {
      Restart();
      eliminated_ = deaths_ = finished_ = 0;
      ASSERT_NO_FATAL_FAILURE(Boot(kPlainLevel.scene));
    }
    ASSERT_NO_FATAL_FAILURE(StartPlay(true));
    engine().RunFrames(kFrames, test_support::kFrame);
    EXPECT_GT(eliminated_, 0) << "run " << run;
    hashes.push_back(HashPlay());
  }
  EXPECT_EQ(hashes[0], hashes[1]);
}

// SPDX-License-Identifier: MIT
// Every level of the level table played by the real `game` executable headless, each from a fresh
// data folder with its level index set, as a scripted player: a tap on the main screen, swipes
// across the middle of the screen at a steady rhythm (the first touch of the bonus finale's
// timing tap among them), then the success window's claim. Each level finishes, pays its reward
// (coins per knocked-out character, times the bonus multiplier) and opens the next, and no run
// logs an error. Left alone, the levels that can kill end in the player's death.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "test_support/TempDir.h"
#include "tests/app/GameRun.h"

namespace {

using test_support::ReadFile;
using test_support::TempDir;
using test_support::WriteFile;

struct LevelPlay {
  const char* scene;
  int eliminations;                      // characters knocked out by the swiping player
  bool canKill;                          // a player who does nothing dies
  std::vector<double> multipliers{1.0};  // the bonus multipliers the finale can end with
  bool shopStop = false;                 // the in-game shop's window opens on the route (and is skipped)
};

// What each level of the table holds. A level added to the table needs its line here.
const LevelPlay kLevels[] = {
    {"Level_1", 0, false},                        // timed stops
    {"Level_2", 0, false},                        // timed stops and jumps
    {"Level_3", 0, false, {1.0}, true},           // the in-game shop's stop
    {"Level_4", 5, true},                         // characters at the wait points
    {"Level_5", 4, true},                         // shields
    {"Level_6", 4, true},                         // a wave
    {"Level_7", 3, true},                         // shooters
    {"Level_8", 1, true},                         // the helicopter boss and its rider
    {"Level_9", 1, false, {1.0, 2.0, 3.0, 5.0}},  // the bonus finale: the jester through walls worth 2, 3 and 5
};

struct TableRow {
  int index;
  std::string scene;
  int moneyPerElimination;
};

std::vector<TableRow> ReadLevelTable() {
  const auto table = nlohmann::json::parse(ReadFile(std::string(ASSETS_DIR) + "/Resources/Data/LevelEntityData.json"));
  std::vector<TableRow> rows;
  for (const auto& row : table.at("entities").at("$values"))
    rows.push_back({static_cast<int>(rows.size()), row.at("sceneName").get<std::string>(),
                    row.at("reward").at("moneyPerElimination").get<int>()});
  return rows;
}

void PrintTo(const TableRow& row, std::ostream* os) { *os << "row " << row.index << " " << row.scene; }

const LevelPlay* PlayOf(const std::string& scene) {
  const auto* it =
      std::find_if(std::begin(kLevels), std::end(kLevels), [&](const LevelPlay& l) { return scene == l.scene; });
  return it == std::end(kLevels) ? nullptr : it;
}

std::string HeadlessArgs(const TempDir& dir, int frames) {
  return "--headless --data-dir '" + dir.Path().string() + "' --frames " + std::to_string(frames);
}

/// The rows of the levels that can kill a player who does nothing.
std::vector<TableRow> KillingRows() {
  std::vector<TableRow> rows;
  for (const TableRow& row : ReadLevelTable())
    if (const LevelPlay* play = PlayOf(row.scene); play && play->canKill) rows.push_back(row);
  return rows;
}

class LevelTable : public testing::TestWithParam<TableRow> {};
class KillingLevel : public testing::TestWithParam<TableRow> {};

}  // namespace

TEST(LevelTableContent, EveryLevelOfTheTableIsPlayedHere) {
  for (const TableRow& row : ReadLevelTable()) EXPECT_NE(PlayOf(row.scene), nullptr) << row.scene;
}

TEST_P(LevelTable, SwipingFinishesTheLevelAndPaysItsReward) {
  const TableRow row = GetParam();
  const LevelPlay* play = PlayOf(row.scene);
  ASSERT_NE(play, nullptr) << row.scene;
  constexpr int kFrames = 10800;     // three minutes of game time
  constexpr int kSwipeUntil = 7200;  // then the claim is tried every half second
  TempDir dir;
  ASSERT_EQ(app_test::RunGame(HeadlessArgs(dir, 3)).exitCode, 0);
  ASSERT_NO_FATAL_FAILURE(app_test::SetSavedLevelIndex(dir, row.index));
  const double before = app_test::SavedCoins(dir);
  std::string script = app_test::PlayFromTheMainScreen(kFrames, "ClaimButton", kSwipeUntil);
  // The shop's window waits for its skip button, which fades in late.
  if (play->shopStop)
    for (int frame = 300; frame < kSwipeUntil; frame += 60)
      script += fmt::format("frame {} tapui 2 InGameShop/SkipButton\n", frame);
  WriteFile(dir / "play.txt", script);
  WriteFile(dir / "sdk.json", R"({"ads": {"rewarded": "unavailable", "interstitial": "unavailable"}})");
  const auto r = app_test::RunGame(HeadlessArgs(dir, kFrames) + " --touch-script '" + (dir / "play.txt").string() +
                                   "' --sdk-config '" + (dir / "sdk.json").string() + "'");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output.find("Error: "), std::string::npos) << r.output;
  EXPECT_EQ(app_test::SavedLevelIndex(dir), row.index + 1) << r.output;
  EXPECT_NE(r.output.find("Window shown: UI::Windows::ResultWindows::ResultSuccessWindowController"), std::string::npos)
      << r.output;
  const double base = static_cast<double>(play->eliminations) * row.moneyPerElimination;
  const double paid = app_test::SavedCoins(dir) - before;
  const bool known = std::any_of(play->multipliers.begin(), play->multipliers.end(),
                                 [&](double m) { return paid == std::trunc(base * m); });
  EXPECT_TRUE(known) << row.scene << " paid " << paid << " coins for " << play->eliminations << " x "
                     << row.moneyPerElimination;
}

TEST_P(KillingLevel, DoingNothingEndsInThePlayersDeath) {
  const TableRow row = GetParam();
  TempDir dir;
  ASSERT_EQ(app_test::RunGame(HeadlessArgs(dir, 3)).exitCode, 0);
  ASSERT_NO_FATAL_FAILURE(app_test::SetSavedLevelIndex(dir, row.index));
  const auto r = app_test::RunGame(HeadlessArgs(dir, 3600) + " --autostart");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output.find("Error: "), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Window shown: UI::Windows::ResultWindows::ResultDeathWindowController"), std::string::npos)
      << r.output;
  EXPECT_EQ(app_test::SavedLevelIndex(dir), row.index) << r.output;
}

INSTANTIATE_TEST_SUITE_P(Rows, LevelTable, testing::ValuesIn(ReadLevelTable()),
                         [](const testing::TestParamInfo<TableRow>& p) { return p.param.scene; });
INSTANTIATE_TEST_SUITE_P(Rows, KillingLevel, testing::ValuesIn(KillingRows()),
                         [](const testing::TestParamInfo<TableRow>& p) { return p.param.scene; });

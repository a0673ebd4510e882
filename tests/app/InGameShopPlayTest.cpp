// SPDX-License-Identifier: MIT
// The in-game shop stop played by the real `game` executable headless: a player with coins starts
// the level of the table that has the shop stand on its route, buys the first offer when the
// stand opens, skips the rest and finishes the level. The saved records show the skin bought,
// worn and paid for, and the route went on to the level's end.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "test_support/TempDir.h"
#include "tests/app/GameRun.h"

namespace {

using test_support::ReadFile;
using test_support::TempDir;
using test_support::WriteFile;

constexpr const char* kShopLevel = "Level_3";

/// The row of the level table that plays `scene`; -1 when none does.
int RowOf(const std::string& scene) {
  const auto table = nlohmann::json::parse(ReadFile(std::string(ASSETS_DIR) + "/Resources/Data/LevelEntityData.json"));
  int row = 0;
  for (const auto& level : table.at("entities").at("$values")) {
    if (level.at("sceneName") == scene) return row;
    ++row;
  }
  return -1;
}

void SetSavedCoins(const TempDir& dir, double coins) {
  const auto path = dir / "Saves/UserInventory.sav";
  auto inventory = nlohmann::json::parse(ReadFile(path));
  inventory.at("_inventoryItems")["coins"] = coins;
  WriteFile(path, inventory.dump(2));
}

}  // namespace

TEST(InGameShopPlay, ThePlayerBuysAnOfferAtTheStandAndTheRouteGoesOnToTheLevelsEnd) {
  const int row = RowOf(kShopLevel);
  ASSERT_GE(row, 0);
  TempDir dir;
  ASSERT_EQ(app_test::RunGame("--headless --data-dir '" + dir.Path().string() + "' --frames 3").exitCode, 0);
  ASSERT_NO_FATAL_FAILURE(app_test::SetSavedLevelIndex(dir, row));
  ASSERT_NO_FATAL_FAILURE(SetSavedCoins(dir, 1000));

  // A tap that starts the play; then, tried all along (a try that finds nothing is logged and
  // changes nothing): the first offer's get button, the skip button (usable only once it has
  // faded in, well after the first try on the offer), the success window's claim.
  std::string script = "frame 240 tap 0 540 960\n";
  for (int frame = 300; frame < 3500; frame += 10) {
    if (frame % 20 == 0) script += fmt::format("frame {} tapui 1 InGameShop/Item0/GetButton\n", frame);
    if (frame % 30 == 0) script += fmt::format("frame {} tapui 2 InGameShop/SkipButton\n", frame);
    if (frame % 30 == 10) script += fmt::format("frame {} tapui 3 ResultSuccess/ClaimButton\n", frame);
  }
  WriteFile(dir / "play.txt", script);
  WriteFile(dir / "sdk.json", R"({"ads": {"rewarded": "unavailable", "interstitial": "unavailable"}})");
  const auto r =
      app_test::RunGame("--headless --data-dir '" + dir.Path().string() + "' --frames 3600 --touch-script '" +
                        (dir / "play.txt").string() + "' --sdk-config '" + (dir / "sdk.json").string() + "'");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output.find("Error: "), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Modal window shown: UI::Windows::InGameShopWindow::InGameShopWindowController"),
            std::string::npos)
      << r.output;

  // One purchase, reported with its price.
  const std::string marker = "Analytics event: game_get_item ";
  const auto at = r.output.find(marker);
  ASSERT_NE(at, std::string::npos) << r.output;
  EXPECT_EQ(r.output.find(marker, at + 1), std::string::npos) << "one offer bought";
  const auto event =
      nlohmann::json::parse(r.output.substr(at + marker.size(), r.output.find('\n', at) - at - marker.size()));
  EXPECT_EQ(event.at("placement"), "in_game_shop");
  EXPECT_EQ(event.at("currency_type"), "coins");
  EXPECT_EQ(event.at("item_type"), "trail");
  const std::string id = event.at("item_id");
  const int price = event.at("coins_minus");
  EXPECT_GT(price, 0);

  // The saved records: the trail owned and worn, its price paid, the level won after the stop.
  const auto progress = nlohmann::json::parse(ReadFile(dir / "Saves/UserProgressData.sav"));
  EXPECT_TRUE((std::set<std::string>{"trail_ice", "trail_fire", "trail_toxic"}).contains(id)) << id;
  EXPECT_EQ(progress.at("TrailsProgress").at(id), 1.0);
  EXPECT_EQ(progress.at("equippedTrailId"), id);
  EXPECT_EQ(progress.at("NeedNotify").at("Trails"), true);
  EXPECT_EQ(app_test::SavedCoins(dir), 1000.0 - price);
  EXPECT_EQ(app_test::SavedLevelIndex(dir), row + 1) << r.output;
}

// SPDX-License-Identifier: MIT
// The skin shop in the real executable: a scripted headless run opens it from the main screen
// and buys a random skin with the coins the saved wallet holds.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "test_support/TempDir.h"
#include "tests/app/GameRun.h"

namespace app_test {
namespace {

using test_support::TempDir;

/// The skins with progress of at least 1 in UserProgressData.sav.
int SavedOwnedSkins(const TempDir& dir) {
  const auto record = nlohmann::json::parse(test_support::ReadFile(dir / "Saves" / "UserProgressData.sav"));
  int owned = 0;
  for (const char* category : {"WeaponsProgress", "TrailsProgress", "HandsProgress"})
    for (const auto& [id, value] : record.at(category).items())
      if (id != "$type" && value.get<double>() >= 1.0) ++owned;
  return owned;
}

std::string Headless(const TempDir& dir, int frames) {
  return "--headless --data-dir '" + dir.Path().string() + "' --frames " + std::to_string(frames);
}

TEST(ShopRun, TheRandomUnlockFromTheMainScreenBuysOneSkinForAThousandCoins) {
  TempDir dir;
  ASSERT_EQ(RunGame(Headless(dir, 5)).exitCode, 0);
  // A wallet of 1500 coins.
  const auto inventory = dir / "Saves" / "UserInventory.sav";
  auto wallet = nlohmann::json::parse(test_support::ReadFile(inventory));
  wallet.at("_inventoryItems")["coins"] = 1500.0;
  test_support::WriteFile(inventory, wallet.dump(2));
  ASSERT_EQ(SavedCoins(dir), 1500);
  const int ownedBefore = SavedOwnedSkins(dir);

  test_support::WriteFile(dir / "sdk.json", R"({"ads": {"interstitial": "unavailable"}})");
  test_support::WriteFile(dir / "taps.txt",
                          "# the main screen's shop button, then the shop's random unlock\n"
                          "frame 300 tapui 0 ShopButton\n"
                          "frame 420 tapui 0 Shop/RandomSkinButton\n");
  const auto r = RunGame(Headless(dir, 600) + " --sdk-config '" + (dir / "sdk.json").string() + "' --touch-script '" +
                         (dir / "taps.txt").string() + "'");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output.find("Error: "), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Window shown: UI::Windows::ShopWindow::ShopWindowController"), std::string::npos)
      << r.output;
  EXPECT_EQ(SavedOwnedSkins(dir), ownedBefore + 1) << r.output;
  EXPECT_EQ(SavedCoins(dir), 500) << r.output;
  EXPECT_NE(r.output.find("Analytics event: game_get_item"), std::string::npos) << r.output;
}

// The unlock-all button grants every skin only in a run with the debug tools; in any other run the
// tap finds no such button.
TEST(ShopRun, UnlockAllExistsOnlyInARunWithTheDebugTools) {
  const struct {
    const char* option;
    int owned;
  } cases[] = {{"", 3}, {" --debug-tools", 14}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    TempDir dir;
    test_support::WriteFile(dir / "sdk.json", R"({"ads": {"interstitial": "unavailable"}})");
    test_support::WriteFile(dir / "taps.txt",
                            "frame 300 tapui 0 ShopButton\n"
                            "frame 420 tapui 0 Shop/UnlockAllButton\n"
                            "frame 480 tapui 0 Shop/CloseButton\n");
    const auto r = RunGame(Headless(dir, 600) + c.option + " --sdk-config '" + (dir / "sdk.json").string() +
                           "' --touch-script '" + (dir / "taps.txt").string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(SavedOwnedSkins(dir), c.owned) << r.output;
    EXPECT_EQ(SavedCoins(dir), 0) << r.output;
  }
}

}  // namespace
}  // namespace app_test

// SPDX-License-Identifier: MIT
// The analytics of a real play: the `game` executable headless plays a combat level from the
// main screen through the success window's claim while the analytics-and-configuration service
// becomes ready 2 s after start, and what each analytics network's SDK received is read back
// from the calls file.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "test_support/TempDir.h"
#include "tests/app/GameRun.h"

namespace {

using test_support::ReadFile;
using test_support::TempDir;
using test_support::WriteFile;

std::string HeadlessArgs(const TempDir& dir, int frames) {
  return "--headless --data-dir '" + dir.Path().string() + "' --frames " + std::to_string(frames);
}

std::vector<nlohmann::json> SdkCalls(const TempDir& dir) {
  std::vector<nlohmann::json> calls;
  std::istringstream lines(ReadFile(dir / "sdk-calls.jsonl"));
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) calls.push_back(nlohmann::json::parse(line));
  return calls;
}

// The SDK call of each network that takes the game's events.
struct Network {
  const char* service;
  const char* call;
};
constexpr Network kTrackNetworks[] = {
    {"eventCollection", "LogEvent"},
    {"eventLog", "ReportEvent"},
    {"appEvents", "LogAppEvent"},
    {"analytics", "LogEvent"},
};

}  // namespace

TEST(PlayAnalytics, ACombatLevelReportsItsStartAndCompletionOncePerNetworkWithItsNumber) {
  constexpr int kRow = 3;  // Level_4: characters at the wait points
  constexpr int kFrames = 10800;
  constexpr int kSwipeUntil = 7200;
  TempDir dir;
  ASSERT_EQ(app_test::RunGame(HeadlessArgs(dir, 3)).exitCode, 0);
  ASSERT_NO_FATAL_FAILURE(app_test::SetSavedLevelIndex(dir, kRow));
  WriteFile(dir / "play.txt", app_test::PlayFromTheMainScreen(kFrames, "ClaimButton", kSwipeUntil));
  WriteFile(
      dir / "sdk.json",
      R"({"analytics": {"readyAfterMs": 2000}, "ads": {"rewarded": "unavailable", "interstitial": "unavailable"}})");
  const auto r = app_test::RunGame(HeadlessArgs(dir, kFrames) + " --touch-script '" + (dir / "play.txt").string() +
                                   "' --sdk-config '" + (dir / "sdk.json").string() + "'");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output.find("Error: "), std::string::npos) << r.output;
  ASSERT_EQ(app_test::SavedLevelIndex(dir), kRow + 1) << r.output;

  const auto calls = SdkCalls(dir);
  for (const Network& network : kTrackNetworks) {
    SCOPED_TRACE(network.service);
    std::vector<nlohmann::json> levelEvents;
    for (const auto& call : calls) {
      if (call["service"] != network.service || call["call"] != network.call) continue;
      const std::string name = call["args"]["name"];
      if (name == "game_start_level" || name == "game_complete_level") levelEvents.push_back(call["args"]);
    }
    ASSERT_EQ(levelEvents.size(), 2u);
    EXPECT_EQ(levelEvents[0]["name"], "game_start_level");
    EXPECT_EQ(levelEvents[1]["name"], "game_complete_level");
    // The level's number: the level counter + 1 before the play, the risen counter after it.
    for (const auto& event : levelEvents) EXPECT_EQ(event["parameters"]["level_number"], kRow + 1) << event.dump();
  }
  // Track never reaches the attribution network.
  for (const auto& call : calls)
    if (call["service"] == "attribution" && call["call"] == "SendEvent") {
      EXPECT_NE(call["args"]["name"], "game_start_level");
    }
}

// The x2 claim with a rewarded advertisement that fails to play, in a real play: nothing extra is
// paid (the plain claim pays the plain reward), the failed show goes through the ad-mediation SDK
// and is reported to every network, and none of the account's keys and ids (set here in a copy
// of the assets) reaches the log or the calls file.
TEST(PlayAnalytics, AFailedRewardedAdvertisementForTheX2ClaimPaysNothingExtraAndIsReported) {
  constexpr int kRow = 3;  // Level_4: five characters, 15 coins each
  constexpr int kFrames = 10800;
  constexpr int kSwipeUntil = 4500;
  constexpr int kX2Until = 6000;
  TempDir dir;
  const auto assets = dir / "assets";
  std::filesystem::copy(ASSETS_DIR, assets, std::filesystem::copy_options::recursive);
  const std::vector<std::string> secrets = {"9876543210", "c0ffeec0ffeec0ffeec0ffeec0ffee00",
                                            "applovinsecretkeyapplovinsecretkey", "pangleappid42", "fyberappid42"};
  WriteFile(assets / "Settings/MoPubManager.json",
            R"({"logLevel": "debug", "storeAppId": ")" + secrets[0] + R"(", "initAdUnitId": ")" + secrets[1] +
                R"(", "networks": {"applovinSdkKey": ")" + secrets[2] + R"(", "pangleAndroidAppId": ")" + secrets[3] +
                R"(", "fyberAndroidAppId": ")" + secrets[4] + R"("}})");
  ASSERT_EQ(app_test::RunGame(HeadlessArgs(dir, 3) + " --assets '" + assets.string() + "'").exitCode, 0);
  ASSERT_NO_FATAL_FAILURE(app_test::SetSavedLevelIndex(dir, kRow));
  const double before = app_test::SavedCoins(dir);
  std::string script = app_test::PlayFromTheMainScreen(kX2Until, "ClaimX2Button", kSwipeUntil);
  for (int frame = kX2Until; frame + 60 < kFrames; frame += 30)
    script += "frame " + std::to_string(frame) + " tapui 1 ResultSuccess/ClaimButton\n";
  WriteFile(dir / "play.txt", script);
  WriteFile(dir / "sdk.json", R"({"ads": {"rewarded": "failed", "interstitial": "unavailable"}})");
  const auto r =
      app_test::RunGame(HeadlessArgs(dir, kFrames) + " --assets '" + assets.string() + "' --touch-script '" +
                        (dir / "play.txt").string() + "' --sdk-config '" + (dir / "sdk.json").string() + "'");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output.find("Error: "), std::string::npos) << r.output;
  ASSERT_EQ(app_test::SavedLevelIndex(dir), kRow + 1) << r.output;
  EXPECT_EQ(app_test::SavedCoins(dir), before + 5 * 15) << "the plain reward, nothing for the x2 claim";

  const auto calls = SdkCalls(dir);
  int failedShows = 0;
  for (const auto& call : calls)
    failedShows +=
        call["service"] == "mediation" && call["call"] == "ShowRewarded" && call["args"]["answer"] == "fails";
  EXPECT_GE(failedShows, 1);
  for (const Network& network : kTrackNetworks) {
    SCOPED_TRACE(network.service);
    int fails = 0;
    for (const auto& call : calls)
      if (call["service"] == network.service && call["call"] == network.call &&
          call["args"]["name"] == "ad_rewarded_fail")
        ++fails;
    EXPECT_EQ(fails, failedShows);
  }
  const std::string callsText = ReadFile(dir / "sdk-calls.jsonl");
  for (const auto& secret : secrets) {
    EXPECT_EQ(r.output.find(secret), std::string::npos) << secret;
    EXPECT_EQ(callsText.find(secret), std::string::npos) << secret;
  }
}

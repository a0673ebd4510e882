// SPDX-License-Identifier: MIT
// The application leaving the screen and coming back in a real headless run: a touch script's
// pause schedules the reminder notifications (recorded in the calls file) and its resume
// withdraws them.
#include <gtest/gtest.h>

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

TEST(Lifecycle, APauseSchedulesTheRemindersAndAResumeWithdrawsThem) {
  TempDir dir;
  WriteFile(dir / "script.txt", "frame 200 pause\nframe 220 resume\n");
  const auto r = app_test::RunGame("--headless --data-dir '" + dir.Path().string() + "' --frames 240 --touch-script '" +
                                   (dir / "script.txt").string() + "'");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::vector<std::string> calls;
  std::vector<std::string> titles;
  std::istringstream lines(ReadFile(dir / "sdk-calls.jsonl"));
  for (std::string line; std::getline(lines, line);) {
    const auto call = nlohmann::json::parse(line);
    if (call["service"] != "notifications") continue;
    calls.push_back(call["call"]);
    if (call["call"] == "SendNotification") {
      EXPECT_EQ(call["args"]["channel"], "brakka_channel_id");
      EXPECT_FALSE(call["args"].contains("refused"));
      titles.push_back(call["args"]["title"]);
    }
  }
  // Enabled at the start: everything withdrawn; the pause: the channel and three reminders; the
  // resume: everything withdrawn again.
  const std::vector<std::string> expected{"CancelAllScheduledNotifications",
                                          "CancelAllDisplayedNotifications",
                                          "RegisterChannel",
                                          "SendNotification",
                                          "SendNotification",
                                          "SendNotification",
                                          "CancelAllScheduledNotifications",
                                          "CancelAllDisplayedNotifications"};
  EXPECT_EQ(calls, expected);
  ASSERT_EQ(titles.size(), 3u);
  EXPECT_EQ(titles[0], titles[2]) << "two texts in turn";
  EXPECT_NE(titles[0], titles[1]);
}

}  // namespace

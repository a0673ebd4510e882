// SPDX-License-Identifier: MIT
// The reminders through a real engine's pause and resume: what each pause schedules (delays
// added up from the pause, texts in turn, only the channel when there is no text), and that
// coming back withdraws what is scheduled and what is on display.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Sdk.h"
#include "tests/platform/sdk/SdkTestSupport.h"
#include "ui/Notifications/NotificationManager.h"

namespace {

using Notifications::NotificationData;
using Notifications::NotificationManager;
using Notifications::NotificationTimeData;
using std::chrono::system_clock;

class NotificationManagerTest : public sdk_test::SdkTest {
 protected:
  NotificationManager& Make(std::vector<NotificationTimeData> times, std::vector<NotificationData> texts) {
    auto& manager = engine().ActiveScene().CreateGameObject("Notifications").AddComponent<NotificationManager>();
    manager.timesData = std::move(times);
    manager.textsData = std::move(texts);
    Frames(1);
    return manager;
  }
};

TEST_F(NotificationManagerTest, EachPauseSchedulesTheListWithTheTextsInTurn) {
  const std::vector<NotificationData> two{{"A", "a"}, {"B", "b"}};
  const std::vector<NotificationData> three{{"A", "a"}, {"B", "b"}, {"C", "c"}};
  struct Case {
    const char* name;
    std::vector<NotificationTimeData> times;
    std::vector<NotificationData> texts;
    std::vector<std::string> titles;
    std::vector<int> afterSeconds;
  };
  const std::vector<Case> cases{
      {"three delays, two texts", {{0, 0, 10}, {1, 0, 0}, {2, 0, 0}}, two, {"A", "B", "A"}, {10, 3600, 7200}},
      {"two delays, three texts", {{0, 1, 0}, {0, 2, 0}}, three, {"A", "B"}, {60, 120}},
      {"parts simply added", {{1, 90, 0}}, two, {"A"}, {9000}},
      {"no texts", {{1, 0, 0}}, {}, {}, {}},
      {"no delays", {}, two, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::Sdk::Reset();
    NotificationManager& manager = Make(c.times, c.texts);
    const auto before = system_clock::now();
    engine().SetApplicationPause(true);
    const auto after = system_clock::now();
    const auto scheduled = platform::Sdk::Notifications().Scheduled();
    ASSERT_EQ(scheduled.size(), c.titles.size());
    for (std::size_t i = 0; i < scheduled.size(); ++i) {
      EXPECT_EQ(scheduled[i].title, c.titles[i]);
      EXPECT_EQ(scheduled[i].smallIcon, "icon_small");
      EXPECT_EQ(scheduled[i].largeIcon, "icon_large");
      const auto delay = std::chrono::seconds(c.afterSeconds[i]);
      EXPECT_GE(scheduled[i].fireTime, before + delay);
      EXPECT_LE(scheduled[i].fireTime, after + delay);
    }
    engine().SetApplicationPause(false);
    EXPECT_TRUE(platform::Sdk::Notifications().Scheduled().empty());
    platform::Destroy(manager.GetGameObject());
    Frames(1);
  }
}

// A delay of nothing is on display at once; coming back removes it with the pending ones, and a
// second pause schedules the list again.
TEST_F(NotificationManagerTest, ComingBackWithdrawsWhatIsOnDisplayAndWhatIsPending) {
  Make({{0, 0, 0}, {5, 0, 0}}, {{"Now", "n"}, {"Later", "l"}});
  engine().SetApplicationPause(true);
  EXPECT_EQ(platform::Sdk::Notifications().Displayed().size(), 1u);
  EXPECT_EQ(platform::Sdk::Notifications().Scheduled().size(), 1u);
  engine().SetApplicationPause(false);
  EXPECT_TRUE(platform::Sdk::Notifications().Displayed().empty());
  EXPECT_TRUE(platform::Sdk::Notifications().Scheduled().empty());
  engine().SetApplicationPause(true);
  EXPECT_EQ(platform::Sdk::Notifications().Scheduled().size(), 1u);
}

}  // namespace

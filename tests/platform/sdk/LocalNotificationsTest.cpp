// SPDX-License-Identifier: MIT
// The local-notification stand-in: notifications go out only on a registered channel, what has
// passed its fire time counts as displayed, the two cancels each clear their own kind, and every
// call is recorded with the notification's local fire time.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/ILocalNotifications.h"
#include "tests/platform/sdk/SdkTestSupport.h"

namespace sdk_test {
namespace {

using std::chrono::hours;
using std::chrono::system_clock;

platform::LocalNotification At(system_clock::time_point when, const char* title) {
  return {title, "text", "icon_small", "icon_large", when};
}

TEST_F(SdkTest, NotificationsAreScheduledOnRegisteredChannelsAndCancelledByKind) {
  auto& notifications = platform::Sdk::Notifications();
  const auto now = system_clock::now();
  EXPECT_EQ(notifications.SendNotification(At(now + hours(1), "early"), "channel"), -1) << "no channel yet";

  platform::NotificationChannel channel;
  channel.id = "channel";
  channel.name = "Name";
  notifications.RegisterChannel(channel);
  EXPECT_EQ(notifications.SendNotification(At(now - hours(1), "shown"), "channel"), 1);
  EXPECT_EQ(notifications.SendNotification(At(now + hours(2), "later"), "channel"), 2);
  ASSERT_EQ(notifications.Scheduled().size(), 1u);
  EXPECT_EQ(notifications.Scheduled()[0].title, "later");
  ASSERT_EQ(notifications.Displayed().size(), 1u);
  EXPECT_EQ(notifications.Displayed()[0].title, "shown");

  notifications.CancelAllScheduledNotifications();
  EXPECT_TRUE(notifications.Scheduled().empty());
  EXPECT_EQ(notifications.Displayed().size(), 1u) << "what is on display stays";
  notifications.CancelAllDisplayedNotifications();
  EXPECT_TRUE(notifications.Displayed().empty());

  const auto calls = Calls();
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_EQ(calls[0]["args"]["refused"], "channel not registered");
  EXPECT_EQ(calls[1]["call"], "RegisterChannel");
  EXPECT_EQ(calls[1]["args"]["importance"], 3);
  EXPECT_EQ(calls[3]["args"]["title"], "later");
  EXPECT_EQ(calls[3]["args"]["smallIcon"], "icon_small");
  EXPECT_EQ(calls[3]["args"]["fireTime"].get<std::string>().size(), 19u) << "YYYY-MM-DD HH:MM:SS";
  EXPECT_EQ(calls[4]["call"], "CancelAllScheduledNotifications");
  EXPECT_EQ(calls[5]["call"], "CancelAllDisplayedNotifications");
  for (const auto& call : calls) EXPECT_EQ(call["service"], "notifications");
}

}  // namespace
}  // namespace sdk_test

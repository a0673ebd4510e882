// SPDX-License-Identifier: MIT
#include "LocalNotificationsStandIn.h"

#include <ctime>

#include <fmt/format.h>

#include "ScriptedAnswer.h"

namespace platform::detail {
namespace {

using SystemClock = std::chrono::system_clock;

// Channels and accepted notifications are kept in memory, and calls that change them are logged. A
// notification is not moved from scheduled to displayed: each query or cancellation compares its
// fire time with the current system clock. A channel must be registered before notifications can
// be sent to it.
std::string LocalText(SystemClock::time_point at) {
  const std::time_t t = SystemClock::to_time_t(at);
  std::tm local{};
  localtime_r(&t, &local);
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 are written as 2024-01.
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                     local.tm_hour, local.tm_min, local.tm_sec);
}

}  // namespace

void LocalNotificationsStandIn::RegisterChannel(const NotificationChannel& channel) {
  RequireMainThread("RegisterChannel");
  log_->Record("notifications", "RegisterChannel",
               {{"id", channel.id},
                {"name", channel.name},
                {"description", channel.description},
                {"importance", channel.importance}});
  // Registering an id again replaces the earlier channel.
  channels_[channel.id] = channel;
}

int LocalNotificationsStandIn::SendNotification(const LocalNotification& notification, const std::string& channelId) {
  RequireMainThread("SendNotification");
  nlohmann::json args{{"channel", channelId},
                      {"title", notification.title},
                      {"text", notification.text},
                      {"smallIcon", notification.smallIcon},
                      {"largeIcon", notification.largeIcon},
                      {"fireTime", LocalText(notification.fireTime)}};
  // A refused notification is still logged, with the reason, but is not stored and uses up no id;
  // the caller gets -1.
  if (!channels_.contains(channelId)) {
    args["refused"] = "channel not registered";
    log_->Record("notifications", "SendNotification", std::move(args));
    return -1;
  }
  const int id = nextId_++;
  args["id"] = id;
  log_->Record("notifications", "SendNotification", std::move(args));
  // Stored whatever its fire time: one already in the past counts as displayed at once.
  entries_.push_back({id, notification});
  return id;
}

void LocalNotificationsStandIn::CancelAllScheduledNotifications() {
  RequireMainThread("CancelAllScheduledNotifications");
  log_->Record("notifications", "CancelAllScheduledNotifications");
  const auto now = SystemClock::now();
  // Removes only what is still to come. A fire time equal to now counts as displayed, here and in
  // the other three methods, so an entry belongs to exactly one group at a given moment.
  std::erase_if(entries_, [now](const Entry& e) { return e.notification.fireTime > now; });
}

void LocalNotificationsStandIn::CancelAllDisplayedNotifications() {
  RequireMainThread("CancelAllDisplayedNotifications");
  log_->Record("notifications", "CancelAllDisplayedNotifications");
  const auto now = SystemClock::now();
  // The complement of the scheduled test; later notifications stay in the list.
  std::erase_if(entries_, [now](const Entry& e) { return e.notification.fireTime <= now; });
}

// Returns copies in the order they were sent, not by fire time. The clock is read once, so all
// entries are judged against the same moment.
std::vector<LocalNotification> LocalNotificationsStandIn::Scheduled() const {
  const auto now = SystemClock::now();
  std::vector<LocalNotification> out;
  for (const Entry& e : entries_)
    if (e.notification.fireTime > now) out.push_back(e.notification);
  return out;
}

// Because the system clock decides, setting it back can move an entry from this list to the
// scheduled one.
std::vector<LocalNotification> LocalNotificationsStandIn::Displayed() const {
  const auto now = SystemClock::now();
  std::vector<LocalNotification> out;
  for (const Entry& e : entries_)
    if (e.notification.fireTime <= now) out.push_back(e.notification);
  return out;
}

}  // namespace platform::detail

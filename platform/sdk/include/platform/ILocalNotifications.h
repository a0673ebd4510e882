// SPDX-License-Identifier: MIT
// The phone's local notifications: channels to post on, notifications scheduled for a local
// time, and cancelling every scheduled or displayed one of the application. Main thread.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace platform {

/// How a channel's notifications interrupt: the platform's levels, 3 its default.
struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  int importance = 3;
  bool canBypassDnd = false;
  bool canShowBadge = false;
  bool enableLights = false;
  bool enableVibration = false;
  int lockScreenVisibility = 0;
  std::vector<long> vibrationPattern;
};

struct LocalNotification {
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  /// When it appears.
  std::chrono::system_clock::time_point fireTime;
};

class ILocalNotifications {
 public:
  virtual ~ILocalNotifications() = default;

  /// Registers (or updates) the channel with the channel's id.
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  /// Schedules `notification` on the channel `channelId` and answers its identifier (-1 when the
  /// channel is not registered: nothing is scheduled).
  virtual int SendNotification(const LocalNotification& notification, const std::string& channelId) = 0;
  /// Withdraws every scheduled notification that has not appeared yet.
  virtual void CancelAllScheduledNotifications() = 0;
  /// Removes every notification of the application on display.
  virtual void CancelAllDisplayedNotifications() = 0;

  /// What is scheduled and not yet on display, and what is on display (a scheduled notification
  /// is on display once its fire time has passed), oldest first.
  virtual std::vector<LocalNotification> Scheduled() const = 0;
  virtual std::vector<LocalNotification> Displayed() const = 0;
};

}  // namespace platform

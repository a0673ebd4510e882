// SPDX-License-Identifier: MIT
// The local-notification stand-in: a desktop's notification daemon shows notifications only at
// once, so this one keeps what is scheduled, shows it as displayed once its time has passed on
// the system clock, and records every call (fire times as local "YYYY-MM-DD HH:MM:SS").
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "SdkCallLog.h"
#include "platform/ILocalNotifications.h"

namespace platform::detail {

class LocalNotificationsStandIn final : public ILocalNotifications {
 public:
  explicit LocalNotificationsStandIn(std::shared_ptr<SdkCallLog> log) : log_(std::move(log)) {}

  void RegisterChannel(const NotificationChannel& channel) override;
  int SendNotification(const LocalNotification& notification, const std::string& channelId) override;
  void CancelAllScheduledNotifications() override;
  void CancelAllDisplayedNotifications() override;
  std::vector<LocalNotification> Scheduled() const override;
  std::vector<LocalNotification> Displayed() const override;

 private:
  struct Entry {
    int id = 0;
    LocalNotification notification;
  };
  std::shared_ptr<SdkCallLog> log_;
  std::map<std::string, NotificationChannel> channels_;
  std::vector<Entry> entries_;
  int nextId_ = 1;
};

}  // namespace platform::detail

// SPDX-License-Identifier: MIT
#include "ui/Notifications/NotificationManager.h"

#include <chrono>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Sdk.h"

namespace Notifications {

// Turns pause and resume into scheduling and withdrawing local notifications, from delays and
// texts that the Describe functions open to scene data. No handle to a sent notification is kept,
// so withdrawal can only be wholesale. Scheduling cancels nothing itself: two runs without
// CancelNotifications between them send the list twice.
void NotificationTimeData::Describe(platform::ClassBuilder<NotificationTimeData>& c) {
  c.Name("Notifications.NotificationTimeData", "Game");
  c.Field("Hours", &NotificationTimeData::Hours);
  c.Field("Minutes", &NotificationTimeData::Minutes);
  c.Field("Seconds", &NotificationTimeData::Seconds);
}

void NotificationData::Describe(platform::ClassBuilder<NotificationData>& c) {
  c.Name("Notifications.NotificationData", "Game");
  c.Field("Title", &NotificationData::Title);
  c.Field("Description", &NotificationData::Description);
}

void NotificationManager::Describe(platform::ClassBuilder<NotificationManager>& c) {
  c.Name("Notifications.NotificationManager", "Game");
  c.Field("timesData", &NotificationManager::timesData);
  c.Field("textsData", &NotificationManager::textsData);
}

void NotificationManager::Awake() { platform::Engine::Current().DontDestroyOnLoad(GetGameObject()); }

void NotificationManager::OnEnable() { CancelNotifications(); }

void NotificationManager::OnApplicationPause(bool paused) {
  if (paused)
    CreateAndroidNotifications();
  else
    CancelNotifications();
}

void NotificationManager::CancelNotifications() {
  auto& service = platform::Sdk::Notifications();
  service.CancelAllScheduledNotifications();
  service.CancelAllDisplayedNotifications();
}

void NotificationManager::CreateAndroidNotifications() {
  auto& service = platform::Sdk::Notifications();
  platform::NotificationChannel channel;
  channel.id = kChannelId;
  channel.name = "Brakka";
  channel.description = "Brakka notification channel";
  channel.importance = 3;
  service.RegisterChannel(channel);
  // Must stay ahead of the loop, which indexes textsData and takes a remainder by its size. The
  // channel is registered even when there are no texts.
  if (textsData.empty()) return;

  // Read once, so that all delays count from the same moment.
  const auto now = std::chrono::system_clock::now();
  std::size_t text = 0;
  for (const NotificationTimeData& delay : timesData) {
    const NotificationData& words = textsData[text];
    platform::LocalNotification notification;
    notification.title = words.Title;
    notification.text = words.Description;
    notification.smallIcon = "icon_small";
    notification.largeIcon = "icon_large";
    // The parts are summed without carrying or limits: Hours 1 and Minutes 90 fire 2 h 30 min
    // after now.
    notification.fireTime = now + std::chrono::hours(delay.Hours) + std::chrono::minutes(delay.Minutes) +
                            std::chrono::seconds(delay.Seconds);
    service.SendNotification(notification, kChannelId);
    // Wraps to the first text: three delays with two texts use texts 0, 1, 0.
    text = (text + 1) % textsData.size();
  }
}

}  // namespace Notifications

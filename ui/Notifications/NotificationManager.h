// SPDX-License-Identifier: MIT
// Reminders while the game is in the background: each time the application pauses, the
// component registers its channel and schedules one local notification per entry of timesData,
// fired that long after the pause, with the texts of textsData in turn; when the application comes
// back (and whenever the component is enabled) every notification of the application, scheduled
// or on display, is withdrawn. It survives scene loads. A scene leaving timesData or textsData out
// schedules nothing from it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/TypeOf.h"

namespace Notifications {

/// One notification's delay after the pause; the parts are simply added (90 minutes is 1 h 30 min).
struct NotificationTimeData {
  std::int32_t Hours = 0;
  std::int32_t Minutes = 0;
  std::int32_t Seconds = 0;

  static void Describe(platform::ClassBuilder<NotificationTimeData>& c);
};

/// One notification's text.
struct NotificationData {
  std::string Title;
  std::string Description;

  static void Describe(platform::ClassBuilder<NotificationData>& c);
};

class NotificationManager : public platform::Component {
 public:
  static constexpr const char* kChannelId = "brakka_channel_id";

  std::vector<NotificationTimeData> timesData;
  std::vector<NotificationData> textsData;

  /// Schedules the list, as a pause does.
  void CreateNotifications() { CreateAndroidNotifications(); }
  /// Withdraws every scheduled notification of the application, then every one on display.
  void CancelNotifications();

  static void Describe(platform::ClassBuilder<NotificationManager>& c);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnApplicationPause(bool paused) override;

 private:
  void CreateAndroidNotifications();
};

}  // namespace Notifications

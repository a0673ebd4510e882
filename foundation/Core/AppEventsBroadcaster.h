// SPDX-License-Identifier: MIT
// Relays the application's focus and pause changes as events. Its object survives every scene
// load, so it lives for the whole run.
#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/TypeOf.h"

namespace Core {

class AppEventsBroadcaster : public platform::Component {
 public:
  AppEventsBroadcaster();

  /// Raised with true when the application gains focus, false when it loses it.
  platform::Event<bool> ApplicationFocus;
  /// Raised with true when the application is paused, false when it resumes.
  platform::Event<bool> ApplicationPause;

  static void Describe(platform::ClassBuilder<AppEventsBroadcaster>& c) { c.Name("Core.AppEventsBroadcaster", "Game"); }

 protected:
  void Awake() override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationPause(bool paused) override;
};

}  // namespace Core

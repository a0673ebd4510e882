// SPDX-License-Identifier: MIT
// Scene components of the ads framework for hosts that set it up in a scene: a relay of the
// application's focus and pause changes, and a marker that keeps its object across scene loads.
// Both keep their object alive across scene loads.
#pragma once

#include "platform/Component.h"
#include "platform/Event.h"

namespace Ads::Service::Utils {

class AdsAppEvents : public platform::Component {
 public:
  AdsAppEvents();
  /// Raised with true when the application gains focus, false when it loses it.
  platform::Event<bool> ApplicationFocus;
  /// Raised with true when the application is paused, false when it resumes.
  platform::Event<bool> ApplicationPause;

 protected:
  void Awake() override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationPause(bool paused) override;
};

class DontDestroyComponent : public platform::Component {
 protected:
  void Awake() override;
};

}  // namespace Ads::Service::Utils

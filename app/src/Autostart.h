// SPDX-License-Identifier: MIT
// Starts a play as soon as each level has loaded, as the main screen's start would, for
// headless runs and tests until the main screen exists.
#pragma once

#include <string>

#include "platform/Engine.h"
#include "platform/Event.h"

namespace app {

class Autostart {
 public:
  explicit Autostart(platform::Engine& engine);
  ~Autostart();
  Autostart(const Autostart&) = delete;
  Autostart& operator=(const Autostart&) = delete;

 private:
  void Check();

  platform::Engine& engine_;
  platform::HookId hook_ = 0;
  platform::ScopedSubscription loaded_;
  std::string pendingLevel_;  // a scene that loaded and may be the level the manager opened
};

}  // namespace app

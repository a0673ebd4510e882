// SPDX-License-Identifier: MIT
// Starts a play as soon as the main screen waits for it, through the main screen's own start
// (as a touch outside the interface would), for headless runs and tests. Each time the main
// screen is shown and unlocked again (a new level), the next play starts. An interface scene
// without the window system has no main screen: there the play starts as soon as each level has
// loaded, with StartGameSignal.
#pragma once

#include <string>

#include "platform/Engine.h"
#include "platform/Event.h"

namespace platform {
class SceneContext;
}

namespace app {

class Autostart {
 public:
  explicit Autostart(platform::Engine& engine);
  ~Autostart();
  Autostart(const Autostart&) = delete;
  Autostart& operator=(const Autostart&) = delete;

 private:
  void Check();
  /// Without a main screen: fires StartGameSignal once the level that loaded is open.
  void StartWithoutMainScreen(platform::SceneContext& game);

  platform::Engine& engine_;
  platform::HookId hook_ = 0;
  platform::ScopedSubscription loaded_;
  std::string pendingLevel_;  // a scene that loaded and may be the level the manager opened
};

}  // namespace app

// SPDX-License-Identifier: MIT
// The application's state, shared by Application and the Engine that drives it.
#pragma once

#include "platform/Application.h"

namespace platform {

std::string DetectOperatingSystem();

struct Application::State {
  std::filesystem::path dataPath = Application::DefaultPersistentDataPath();
  std::string product = "Swing Route";
  std::string version = "0.1.0";
  std::string os = DetectOperatingSystem();
  bool playing = false;
  bool focus = true;
  bool paused = false;
  bool quitRequested = false;
  std::string fatalError;
  std::vector<Application::Failure> failures;
  int targetFrameRate = -1;
  bool debugTools = false;
  Event<bool> focusChanged;
  Event<bool> pauseChanged;
  Event<> quitting;
};

}  // namespace platform

// SPDX-License-Identifier: MIT
// A file of timed touches for headless runs, one event per line:
//
//   # a swipe to the right, then a tap
//   frame 30 down 0 200 400
//   frame 31 move 0 260 410
//   frame 40 up 0 260 410
//   frame 50 tap 1 540 960
//
// HelpText() describes the whole format. A script times its events either by frame number or
// by seconds of real time, not both.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/InputEvent.h"

namespace platform {

/// A script that cannot be used; the message names the script and every bad line.
class TouchScriptError : public std::runtime_error {
 public:
  struct LineError {
    int line;  // 1-based; 0 for the script as a whole
    std::string message;
  };
  TouchScriptError(const std::string& scriptName, std::vector<LineError> errors);
  const std::vector<LineError>& Errors() const { return errors_; }

 private:
  std::vector<LineError> errors_;
};

class TouchScript {
 public:
  enum class Clock { Frames, Seconds };

  struct Step {
    int line;  // the line that made the event
    /// The frame (Frames: Time::FrameCount(), the first frame is 1) or the real time in seconds
    /// (Seconds: Time::UnscaledTime()) from which the event is due.
    double moment;
    InputEvent event;
  };

  /// Throws TouchScriptError listing every bad line.
  static TouchScript Parse(std::string_view text, std::string_view scriptName = "touch script");
  /// Reads and parses a file; throws TouchScriptError, also when the file cannot be read.
  static TouchScript Load(const std::filesystem::path& path);
  /// The format, for the runner's --help.
  static std::string HelpText();

  Clock GetClock() const { return clock_; }
  /// The events in the order they are due (events of one moment in line order).
  const std::vector<Step>& Steps() const { return steps_; }

 private:
  Clock clock_ = Clock::Frames;
  std::vector<Step> steps_;
};

}  // namespace platform

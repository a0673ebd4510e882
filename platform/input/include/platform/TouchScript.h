// SPDX-License-Identifier: MIT
// A file of timed touches for headless runs, one event per line:
//
//   # a swipe to the right, then a tap
//   frame 30 down 0 200 400
//   frame 31 move 0 260 410
//   frame 40 up 0 260 410
//   frame 50 tap 1 540 960
//   frame 90 tapui 0 ResultSuccess/ClaimButton
//   frame 120 key escape
//
// HelpText() describes the whole format. A script times its
// events either by frame number or by seconds of real time, not both. A script is read in one pass, within bounds that
// keep a hostile or runaway file cheap: lines of at most kMaxLineBytes, at most kMaxEvents events in all (a tap or a
// tapui makes two, a swipe of K frames K + 2), and at most kMaxListedErrors bad lines listed before reading stops.
//
// A `tapui F NAME` taps an interface object by name: its two events carry the index of NAME in
// Targets(), and the point they touch is found only when the down falls due (see
// TouchScriptSource). NAME is an object's name, or a path of names ending in it
// ("ResultSuccess/ClaimButton": a ClaimButton with an ancestor named ResultSuccess).
#pragma once

#include <cstddef>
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

  /// Longest line, in bytes, not counting its line end.
  static constexpr std::size_t kMaxLineBytes = 4096;
  /// Most events one script may make.
  static constexpr std::size_t kMaxEvents = 1'000'000;
  /// Bad lines listed in one error; reading stops at the next one.
  static constexpr std::size_t kMaxListedErrors = 100;
  /// Largest coordinate, in pixels either side of the origin.
  static constexpr double kMaxCoordinate = 1'000'000.0;
  /// Characters of a bad token quoted in an error; a longer one is cut and ends in "…".
  static constexpr std::size_t kMaxQuotedChars = 40;
  /// Fingers are numbered 0 to kMaxFinger.
  static constexpr int kMaxFinger = 99;

  struct Step {
    int line;  // the line that made the event
    /// For the events of a `tapui`: the index of its name in Targets(); -1 for the others. The
    /// event's position is then only a placeholder.
    std::int32_t target = -1;
    /// The frame (Frames: Time::FrameCount(), the first frame is 1) or the real time in seconds
    /// (Seconds: Time::UnscaledTime()) from which the event is due.
    double moment;
    InputEvent event;
  };

  /// Throws TouchScriptError listing every bad line (up to kMaxListedErrors of them).
  static TouchScript Parse(std::string_view text, std::string_view scriptName = "touch script");
  /// Reads and parses a file line by line (an over-long line is never held whole); throws
  /// TouchScriptError, also when the file cannot be read or `path` is a folder.
  static TouchScript Load(const std::filesystem::path& path);
  /// The format, for the runner's --help.
  static std::string HelpText();

  Clock GetClock() const { return clock_; }
  /// The events in the order they are due (events of one moment in line order).
  const std::vector<Step>& Steps() const { return steps_; }
  /// The names the `tapui` lines tap, one per line, as written.
  const std::vector<std::string>& Targets() const { return targets_; }

 private:
  Clock clock_ = Clock::Frames;
  std::vector<Step> steps_;
  std::vector<std::string> targets_;
};

}  // namespace platform

// SPDX-License-Identifier: MIT
// What the game knows of the application around it: its data folder, name and version,
// focus, pause and quit, and whether it is playing.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Event.h"

namespace platform {

class Application {
 public:
  /// The per-user folder where saves and preferences live. Defaults to
  /// $XDG_DATA_HOME/<product folder> (or ~/.local/share/<product folder>).
  static const std::filesystem::path& PersistentDataPath();
  static void SetPersistentDataPath(std::filesystem::path path);
  static std::filesystem::path DefaultPersistentDataPath();

  static const std::string& ProductName();
  static const std::string& Version();
  static void SetVersion(std::string version);
  /// The operating-system description, as a phone engine reports it ("Linux 6.1 ...").
  static const std::string& OperatingSystem();
  static void SetOperatingSystem(std::string text);

  /// True from the engine's start until it begins to quit.
  static bool IsPlaying();
  static bool HasFocus();
  static bool IsPaused();
  static int TargetFrameRate();
  static void SetTargetFrameRate(int fps);
  /// Whether the game runs with its debug tools (the `game` option --debug-tools): screens may
  /// then show controls meant only for testing the game, such as granting every skin. Off by
  /// default.
  static bool DebugToolsEnabled();
  static void SetDebugToolsEnabled(bool enabled);

  /// Asks the runner to stop after the current frame.
  static void Quit();
  static bool QuitRequested();

  /// Records a failure the application cannot go on from (for example a start-up flow that
  /// ended on an exception). The caller logs it; a headless runner stops and exits non-zero,
  /// a window stays open on what it shows. The first failure is kept.
  static void ReportFatalError(std::string message);
  static const std::string& FatalError();
  static bool HasFatalError();

  /// A failure the application goes on from but that must not pass unnoticed.
  struct Failure {
    /// What kind of work failed, one noun a runner counts by: "save", "level load".
    std::string kind;
    /// What failed and why ("UserProgressData: cannot create '...': Permission denied").
    std::string detail;
  };
  /// Records a failure the application goes on from: a save that could not be written, a level
  /// that did not load. The caller logs it; a headless runner plays on and exits non-zero at its
  /// end, naming the failures. Kept in order from the engine's start.
  static void ReportFailure(std::string kind, std::string detail);
  static const std::vector<Failure>& Failures();

  /// Raised with the new focus / pause state; Quitting once before the engine shuts down.
  static Event<bool>& FocusChanged();
  static Event<bool>& PauseChanged();
  static Event<>& Quitting();

 private:
  friend class Engine;
  struct State;
  static State& S();
};

}  // namespace platform

// SPDX-License-Identifier: MIT
// Command-line options of the `game` executable.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool help = false;
  bool headless = false;
  /// Frames to run before quitting; 0 = until the window closes (headless: required).
  long frames = 0;
  /// Length of one frame in seconds in headless runs (and picture runs).
  float frameSeconds = 1.f / 60.f;
  /// Runs like --headless (fixed steps, no window, no sound) but draws every frame with OpenGL
  /// on a hidden context and writes the last one to this PNG file.
  std::optional<std::filesystem::path> screenshot;
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::filesystem::path> assetsDir;
  std::optional<std::filesystem::path> touchScript;
  std::optional<std::filesystem::path> sdkConfig;
  /// Starts a play as soon as a level has loaded, as the main screen's start would.
  bool autostart = false;
  /// Screens show their debug-only controls (the shop's unlock-all button).
  bool debugTools = false;
  /// Authoring commands: refill the data tables from CSV exports in a folder, or from each
  /// table's spreadsheet address, write them back to the assets folder, and exit.
  std::optional<std::filesystem::path> importTablesFrom;
  bool importSpreadsheets = false;
};

/// Fixed frame steps and no window: headless runs and picture runs.
inline bool RunsWithoutWindow(const Options& o) { return o.headless || o.screenshot.has_value(); }

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line was understood
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string HelpText();

}  // namespace app

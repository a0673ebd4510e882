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
  /// Length of one frame in seconds in headless runs.
  float frameSeconds = 1.f / 60.f;
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::filesystem::path> assetsDir;
  std::optional<std::filesystem::path> touchScript;
  std::optional<std::filesystem::path> sdkConfig;
  /// Starts a play as soon as a level has loaded, as the main screen's start would.
  bool autostart = false;
  /// Authoring commands: refill the data tables from CSV exports in a folder, or from each
  /// table's spreadsheet address, write them back to the assets folder, and exit.
  std::optional<std::filesystem::path> importTablesFrom;
  bool importSpreadsheets = false;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line was understood
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string HelpText();

}  // namespace app

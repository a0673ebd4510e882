// SPDX-License-Identifier: MIT
// Runs the real `game` executable (GAME_EXECUTABLE, set by the test program's build) with a
// command line and collects what it printed; reads and edits the records it saves; writes the
// touch scripts of a player who swipes across the middle of the screen.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "test_support/TempDir.h"

namespace app_test {

struct RunResult {
  int exitCode;
  std::string output;  // stdout and stderr together
};

inline RunResult RunGame(const std::string& args) {
  const std::string command = std::string("'") + GAME_EXECUTABLE + "' " + args + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {-1, "popen failed"};
  std::string output;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

/// The run's last line, without its newline.
inline std::string LastLine(const std::string& output) {
  const std::string text = output.ends_with('\n') ? output.substr(0, output.size() - 1) : output;
  const auto at = text.rfind('\n');
  return at == std::string::npos ? text : text.substr(at + 1);
}

/// The level index in UserProgressData.sav; -1 when the file or the key is missing.
inline int SavedLevelIndex(const test_support::TempDir& dir) {
  const std::string text = test_support::ReadFile(dir / "Saves" / "UserProgressData.sav");
  const auto key = text.find("\"currentlevelIndex\"");
  if (key == std::string::npos) return -1;
  const auto colon = text.find(':', key);
  return std::stoi(text.substr(colon + 1));
}

/// Sets the level index in UserProgressData.sav to `index`, with the reward of the level before it
/// handed out, so the next start opens the main screen at that level (not the level reward window).
inline void SetSavedLevelIndex(const test_support::TempDir& dir, int index) {
  const auto file = dir / "Saves" / "UserProgressData.sav";
  std::string text = test_support::ReadFile(file);
  const auto set = [&text](const char* name, int value) {
    const auto key = text.find(std::string("\"") + name + "\"");
    if (key == std::string::npos) return false;
    const auto colon = text.find(':', key);
    const auto end = text.find_first_of(",\n}", colon);
    text.replace(colon + 1, end - colon - 1, " " + std::to_string(value));
    return true;
  };
  ASSERT_TRUE(set("currentlevelIndex", index)) << text;
  ASSERT_TRUE(set("LastLevelRewardIndex", index - 1)) << text;
  test_support::WriteFile(file, text);
}

/// The "coins" of UserInventory.sav; 0 when the wallet holds none yet.
inline double SavedCoins(const test_support::TempDir& dir) {
  const std::string text = test_support::ReadFile(dir / "Saves" / "UserInventory.sav");
  const auto key = text.find("\"coins\"");
  if (key == std::string::npos) return 0;
  return std::stod(text.substr(text.find(':', key) + 1));
}

/// Script lines of a finger that swipes across the middle of the 1080 x 1920 screen every half
/// second from frame `first` while a swipe still ends before frame `until`, in turn left to right
/// and right to left.
inline std::string SwipeLines(int first, int until) {
  std::string lines;
  bool rightward = true;
  for (int frame = first; frame + 12 < until; frame += 30, rightward = !rightward)
    lines += rightward ? fmt::format("frame {} swipe 0 140 1000 940 920 8\n", frame)
                       : fmt::format("frame {} swipe 0 940 920 140 1000 8\n", frame);
  return lines;
}

/// Swipes across the middle of the screen every half second for `frames` frames.
inline std::string SwipesAcrossTheMiddle(int frames) {
  return "# a swipe across the middle of the screen every half second\n" + SwipeLines(60, frames);
}

/// A play from the main screen: a tap in the middle of it, swipes across the middle until
/// `swipeUntil` (half the run when negative), then taps on `button` of the success window and on
/// the ways on of the windows after it, tried every half second (the tries that find no such
/// button on screen are logged and change nothing).
inline std::string PlayFromTheMainScreen(int frames, const char* button, int swipeUntil = -1) {
  if (swipeUntil < 0) swipeUntil = frames / 2;
  std::string script = "# the main screen's middle, then swipes, then the result window's button\n";
  script += "frame 240 tap 0 540 960\n";
  script += SwipeLines(300, swipeUntil);
  for (int frame = swipeUntil; frame + 60 < frames; frame += 30) {
    script += fmt::format("frame {} tapui 1 ResultSuccess/{}\n", frame, button);
    // The windows a won level leads through to the main screen: the skin progress bar, its
    // offer when the bar is full, and the offer of a skin picked up on the way.
    script += fmt::format("frame {} tapui 5 SkinProgress/ContinueButton\n", frame + 10);
    script += fmt::format("frame {} tapui 6 SkinProgress/SkipButton\n", frame + 15);
    script += fmt::format("frame {} tapui 7 LevelSkinItem/SkipButton\n", frame + 20);
  }
  return script;
}

}  // namespace app_test

// SPDX-License-Identifier: MIT
// Runs the real `game` executable (GAME_EXECUTABLE, set by the test program's build) with a
// command line and collects what it printed.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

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

}  // namespace app_test

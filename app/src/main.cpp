// SPDX-License-Identifier: MIT
// `game`: the desktop player and the headless runner.
#include <cstdio>
#include <string>
#include <vector>

#include "GameRunner.h"
#include "Options.h"

int main(int argc, char** argv) {
  // Skips the program name; with `argc` 1 the list is empty.
  std::vector<std::string> args(argv + 1, argv + argc);
  const auto parsed = app::ParseOptions(args);
  // Tested before help, so an error wins when both are set: stderr and exit code 2.
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "game: %s\n", parsed.error.c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(app::HelpText().c_str(), stdout);
    return 0;
  }
  return app::RunGame(parsed.options);
}

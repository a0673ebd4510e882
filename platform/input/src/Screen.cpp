// SPDX-License-Identifier: MIT
#include "platform/Screen.h"

#include <cmath>

namespace platform {
namespace {
struct State {
  int width = Screen::kDefaultWidth;
  int height = Screen::kDefaultHeight;
  float dpi = Screen::kDefaultDpi;
};
State& S() {
  static State state;
  return state;
}
}  // namespace

int Screen::Width() { return S().width; }
int Screen::Height() { return S().height; }
float Screen::Dpi() { return S().dpi; }

void Screen::SetResolution(int width, int height) {
  if (width < 1 || height < 1) return;
  S().width = width;
  S().height = height;
}

void Screen::SetDpi(float dpi) {
  if (std::isfinite(dpi) && dpi > 0.f) S().dpi = dpi;
}

void Screen::Reset() { S() = State{}; }

}  // namespace platform

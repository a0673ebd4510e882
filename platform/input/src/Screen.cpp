// SPDX-License-Identifier: MIT
#include "platform/Screen.h"

#include <cmath>

namespace platform {
namespace {
// Keeps one process-wide screen state: the setters filter values before storing them, and the
// getters read it live.
struct State {
  int width = Screen::kDefaultWidth;
  int height = Screen::kDefaultHeight;
  float dpi = Screen::kDefaultDpi;
  glm::vec4 safeArea{0.f};  // zero size: the whole screen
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
  // Both sides are tested before either is stored, so (0, 500) changes neither.
  if (width < 1 || height < 1) return;
  S().width = width;
  S().height = height;
}

void Screen::SetDpi(float dpi) {
  if (std::isfinite(dpi) && dpi > 0.f) S().dpi = dpi;
}

glm::vec4 Screen::SafeArea() {
  const glm::vec4& a = S().safeArea;
  // Worked out on each read, so the default follows SetResolution: after (720, 1280) it is (0, 0,
  // 720, 1280).
  if (a.z <= 0.f || a.w <= 0.f) return {0.f, 0.f, static_cast<float>(S().width), static_cast<float>(S().height)};
  return a;
}

void Screen::SetSafeArea(const glm::vec4& area) {
  // A NaN size would pass SafeArea's <= 0 test, so one bad component drops the whole area.
  const bool finite = std::isfinite(area.x) && std::isfinite(area.y) && std::isfinite(area.z) && std::isfinite(area.w);
  S().safeArea = finite ? area : glm::vec4(0.f);
}

void Screen::Reset() { S() = State{}; }

}  // namespace platform

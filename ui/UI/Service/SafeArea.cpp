// SPDX-License-Identifier: MIT
#include "ui/UI/Service/SafeArea.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Screen.h"

namespace UI::Service {
namespace {

// Turns the screen's safe rectangle into panel anchors. Awake and each Update go through Refresh,
// which calls ApplySafeArea only when the current rectangle differs from the last one fitted.
// ApplySafeArea then stores the rectangle and writes the anchors worked out by FitAnchors. Since
// that comparison alone starts a fit, a confirm flag changed at run time takes effect at the next
// fit.
glm::vec4 Scaled(const glm::vec4& normalised, const glm::vec2& screen) {
  return {normalised.x * screen.x, normalised.y * screen.y, normalised.z * screen.x, normalised.w * screen.y};
}

glm::vec2 ScreenSize() {
  return {static_cast<float>(platform::Screen::Width()), static_cast<float>(platform::Screen::Height())};
}

}  // namespace

std::optional<SafeArea::Anchors> SafeArea::FitAnchors(const glm::vec4& safeRect, const glm::vec2& screenSize,
                                                      Edges edges) {
  // The negated comparison refuses a NaN size as well as zero and negative ones; the divisions
  // below would otherwise give infinite or NaN anchors.
  if (!(screenSize.x > 0.f) || !(screenSize.y > 0.f)) return std::nullopt;
  glm::vec2 min{0.f, 0.f};
  glm::vec2 max = screenSize;
  // z and w are sizes, not corners, so the far edges are sums: y 100 with height 1800 gives max.y
  // 1900, which is the anchor 0.95 on a screen 2000 pixels high.
  if (edges.yMax) max.y = safeRect.y + safeRect.w;
  if (edges.yMin) min.y = safeRect.y;
  if (edges.xMax) max.x = safeRect.x + safeRect.z;
  if (edges.xMin) min.x = safeRect.x;
  return Anchors{min / screenSize, max / screenSize};
}

void SafeArea::Awake() {
  if (!panel) panel = GetComponent<platform::RectTransform>();  // the object's own rectangle by default
  Refresh();
}

void SafeArea::Update() { Refresh(); }

glm::vec4 SafeArea::GetSafeArea() const {
  const glm::vec2 screen = ScreenSize();
  if (isRunInEditor) return Scaled(NSA_iPhoneX.portrait, screen);
  // There is no editor in this program, so the simulated device (Sim) never applies here.
  return platform::Screen::SafeArea();
}

void SafeArea::Refresh() {
  const glm::vec4 safe = GetSafeArea();
  if (safe != lastSafeArea_) ApplySafeArea(safe);
}

void SafeArea::ApplySafeArea(const glm::vec4& rect) {
  platform::RectTransform* target = panel.Get();
  // Leaves lastSafeArea_ as it was, so a panel set later is still fitted.
  if (!target) return;
  const auto anchors = FitAnchors(rect, ScreenSize(), Edges{confirmXmin, confirmXmax, confirmYmin, confirmYmax});
  if (!anchors) {
    // Not stored: the fit runs once the screen has a size.
    if (!loggedNoScreen_)
      platform::Log::Warning("SafeArea on '{}': the screen has no size; the panel keeps its anchors",
                             GetGameObject().Name());
    loggedNoScreen_ = true;
    return;
  }
  // Lets the warning appear again if the screen loses its size later.
  loggedNoScreen_ = false;
  lastSafeArea_ = rect;
  target->SetAnchorMin(anchors->min);
  target->SetAnchorMax(anchors->max);
}

void SafeArea::Describe(platform::ClassBuilder<SafeArea>& c) {
  c.Name("UI.Service.SafeArea", "Game");
  c.Field("panel", &SafeArea::panel);
  c.Field("isRunInEditor", &SafeArea::isRunInEditor);
  c.Field("confirmXmin", &SafeArea::confirmXmin);
  c.Field("confirmXmax", &SafeArea::confirmXmax);
  c.Field("confirmYmin", &SafeArea::confirmYmin);
  c.Field("confirmYmax", &SafeArea::confirmYmax);
}

}  // namespace UI::Service

// SPDX-License-Identifier: MIT
#include "platform/Canvas.h"

#include <algorithm>
#include <cmath>

#include "CanvasSystem.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Screen.h"
#include "platform/Transform.h"

namespace platform {

// Installing comes first because it makes the system that Find() then returns. The wake order
// decides the drawing order of canvases with equal sortingOrder. Refresh() does nothing for a root
// without a RectTransform, so one is added before it.
void Canvas::Awake() {
  EventSystem::EnsureInstalled();
  if (CanvasSystem* system = CanvasSystem::Find()) wakeOrder_ = system->NextWakeOrder();
  if (!GetGameObject().GetComponent<RectTransform>()) GetGameObject().AddComponent<RectTransform>();
  Refresh();
}

void Canvas::OnEnable() {
  if (CanvasSystem* system = CanvasSystem::Find()) system->Add(*this);
  // Only enabled canvases are checked for a new screen size each frame, so a change while this one
  // was off is caught up here.
  Refresh();
}

void Canvas::OnDisable() {
  if (CanvasSystem* system = CanvasSystem::Find()) system->Remove(*this);
}

void Canvas::OnDestroy() {
  // Remove() on a canvas that has already left the list changes nothing, so this may follow
  // OnDisable().
  if (CanvasSystem* system = CanvasSystem::Find()) system->Remove(*this);
}

bool Canvas::IsRoot() const {
  const Transform* parent = GetTransform().Parent();
  return !parent || !parent->GetGameObject().GetComponentInParent<Canvas>();
}

void Canvas::Refresh() {
  const glm::ivec2 screen(Screen::Width(), Screen::Height());
  // Noted before the early returns, so a nested canvas is not refreshed again every frame.
  laidOutFor_ = screen;
  // A canvas inside another one takes its place and scale from the outer canvas.
  if (!IsRoot()) return;
  RectTransform* rect = GetGameObject().GetComponent<RectTransform>();
  if (!rect) return;

  glm::vec2 reference = referenceResolution;
  // The negated comparisons also catch NaN, which fails every comparison.
  if (!(reference.x > 0.f) || !(reference.y > 0.f) || !std::isfinite(reference.x) || !std::isfinite(reference.y)) {
    Log::Error("Canvas on '{}': referenceResolution ({}, {}) is not a size; the screen's own is used",
               GetGameObject().Name(), reference.x, reference.y);
    reference = glm::vec2(screen);
    // Written back so that the error is logged once and not on every refresh.
    referenceResolution = reference;
  }
  float match = matchWidthOrHeight;
  if (!std::isfinite(match)) match = 0.f;
  match = std::clamp(match, 0.f, 1.f);
  // The geometric blend: log2 of the scale moves linearly from the width's ratio to the height's.
  const float logWidth = std::log2(static_cast<float>(screen.x) / reference.x);
  const float logHeight = std::log2(static_cast<float>(screen.y) / reference.y);
  // With a reference of 500 x 1000 on a 2000 x 1000 screen the ratios are 4 and 1, their logs 2
  // and 0; a match of 0.5 gives 2^1 = 2.
  scaleFactor_ = std::exp2(logWidth + (logHeight - logWidth) * match);

  Transform& t = GetTransform();
  t.SetPosition({screen.x * 0.5f, screen.y * 0.5f, 0.f});
  t.SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
  t.SetLocalScale({scaleFactor_, scaleFactor_, 1.f});
  rect->SetPivot({0.5f, 0.5f});
  // Divided by the scale so that the scaled rectangle covers the screen: 2000 x 1000 pixels at
  // scale 2 are 1000 x 500 units.
  rect->SetSizeDelta(glm::vec2(screen) / scaleFactor_);
}

void Canvas::RefreshIfScreenChanged() {
  if (laidOutFor_ != glm::ivec2(Screen::Width(), Screen::Height())) Refresh();
}

std::vector<Canvas*> Canvas::AllInDrawOrder() {
  const CanvasSystem* system = CanvasSystem::Find();
  return system ? system->InDrawOrder() : std::vector<Canvas*>{};
}

void Canvas::AllInDrawOrder(std::vector<Canvas*>& out) {
  out.clear();
  const CanvasSystem* system = CanvasSystem::Find();
  if (system) system->InDrawOrder(out);
}

// Refresh() leaves a nested canvas's own factor unset, so the outermost canvas is asked. The
// result is finite and above 0, with 1 standing in otherwise.
float Canvas::RootScaleFactor() const {
  const Canvas* root = this;
  while (!root->IsRoot()) {
    const Transform* parent = root->GetTransform().Parent();
    const Canvas* above = parent ? parent->GetGameObject().GetComponentInParent<Canvas>() : nullptr;
    if (!above) break;
    root = above;
  }
  const float scale = root->ScaleFactor();
  return std::isfinite(scale) && scale > 0.f ? scale : 1.f;
}

Canvas* Canvas::Of(const Component& component) { return component.GetGameObject().GetComponentInParent<Canvas>(); }

}  // namespace platform

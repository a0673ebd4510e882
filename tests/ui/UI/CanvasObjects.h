// SPDX-License-Identifier: MIT
// Interface objects for the tests of widgets: a screen-sized canvas and elements under it,
// laid out as the scene files lay them out.
#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Transform.h"

namespace test_support {

struct RectSpec {
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 sizeDelta{100.f, 100.f};
  glm::vec2 anchoredPosition{0.f, 0.f};
};

inline constexpr RectSpec kStretch{{0.f, 0.f}, {1.f, 1.f}, {0.f, 0.f}, {0.f, 0.f}};

/// A new element under `parent` (none: the scene's root). Built inactive when `active` is
/// false, so that components added next can be given their references before they wake.
inline platform::RectTransform& MakeElement(platform::Engine& engine, const std::string& name,
                                            platform::RectTransform* parent, const RectSpec& spec = {},
                                            bool active = true) {
  platform::GameObject& object = engine.ActiveScene().CreateGameObject(name);
  if (!active) object.SetActive(false);
  if (parent) object.GetTransform().SetParent(&parent->GetTransform(), false);
  auto& rect = object.AddComponent<platform::RectTransform>();
  rect.SetAnchorMin(spec.anchorMin);
  rect.SetAnchorMax(spec.anchorMax);
  rect.SetSizeDelta(spec.sizeDelta);
  rect.SetAnchoredPosition(spec.anchoredPosition);
  return rect;
}

/// A canvas over the whole screen (reference 1080 x 1920: scale 1 on the headless screen).
inline platform::RectTransform& MakeCanvas(platform::Engine& engine, int sortingOrder = 0) {
  platform::RectTransform& rect = MakeElement(engine, "Canvas", nullptr);
  auto& canvas = rect.GetGameObject().AddComponent<platform::Canvas>();
  canvas.sortingOrder = sortingOrder;
  canvas.Refresh();
  return rect;
}

}  // namespace test_support

// SPDX-License-Identifier: MIT
// A 2D rectangle: its lower-left corner (x, y) and its size. In pixels for textures and the
// screen (origin bottom-left), in 0..1 for a camera's viewport.
#pragma once

#include <glm/glm.hpp>

namespace platform {

struct Rect {
  float x = 0.f;
  float y = 0.f;
  float width = 0.f;
  float height = 0.f;

  constexpr Rect() = default;
  constexpr Rect(float left, float bottom, float w, float h) : x(left), y(bottom), width(w), height(h) {}

  constexpr float XMin() const { return x; }
  constexpr float YMin() const { return y; }
  constexpr float XMax() const { return x + width; }
  constexpr float YMax() const { return y + height; }
  glm::vec2 Position() const { return {x, y}; }
  glm::vec2 Size() const { return {width, height}; }
  glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  /// Lower and left edges included, upper and right excluded.
  bool Contains(const glm::vec2& p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }

  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace platform

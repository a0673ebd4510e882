// SPDX-License-Identifier: MIT
// A rectangle of a texture to draw as a 2D picture, with the point it is placed and turned by.
#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/Rect.h"
#include "platform/Texture2D.h"

namespace platform {

class Sprite {
 public:
  /// `rect` in the texture's pixels; `pivot` as a fraction of the rect (0.5, 0.5 = centre).
  /// Throws std::invalid_argument without a texture, for a rect of no area or one that leaves
  /// the texture, or for pixelsPerUnit not above 0.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Rect& rect, const glm::vec2& pivot,
                                        float pixelsPerUnit = 100.f);

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::shared_ptr<Texture2D>& GetTexture() const { return texture_; }
  const Rect& GetRect() const { return rect_; }
  /// In pixels from the rect's lower-left corner.
  glm::vec2 Pivot() const { return pivot_ * rect_.Size(); }
  /// As a fraction of the rect.
  const glm::vec2& NormalizedPivot() const { return pivot_; }
  float PixelsPerUnit() const { return pixelsPerUnit_; }
  /// The nine-slice border in the rect's pixels: (left, bottom, right, top); zero for none. A
  /// sliced image keeps the border's width at its corners and edges and stretches the middle.
  const glm::vec4& Border() const { return border_; }
  /// Throws std::invalid_argument for a negative or non-finite side, or for borders wider or
  /// taller together than the rect.
  void SetBorder(const glm::vec4& border);

 private:
  Sprite() = default;
  std::string name_;
  std::shared_ptr<Texture2D> texture_;
  Rect rect_;
  glm::vec2 pivot_{0.5f};
  float pixelsPerUnit_ = 100.f;
  glm::vec4 border_{0.f};
};

}  // namespace platform

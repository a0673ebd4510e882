// SPDX-License-Identifier: MIT
#include "platform/Sprite.h"

#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

namespace platform {

// Builds sprites as checked rectangles of a texture and checks the borders set on them. Create
// tests its arguments before it makes the sprite, so a finished one starts with a texture, a rect
// of positive size and a positive scale; SetBorder measures against that rect.
std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const Rect& rect, const glm::vec2& pivot,
                                       float pixelsPerUnit) {
  if (!texture) throw std::invalid_argument("A sprite needs a texture");
  // Written as !(x > 0) so that a NaN width or height fails too, which x <= 0 would let through.
  if (!(rect.width > 0.f) || !(rect.height > 0.f) || rect.x < 0.f || rect.y < 0.f ||
      rect.XMax() > static_cast<float>(texture->Width()) || rect.YMax() > static_cast<float>(texture->Height()))
    throw std::invalid_argument(fmt::format("Sprite rect ({}, {}, {}, {}) does not lie inside the {}x{} texture",
                                            rect.x, rect.y, rect.width, rect.height, texture->Width(),
                                            texture->Height()));
  if (!(pixelsPerUnit > 0.f)) throw std::invalid_argument("Sprite pixels per unit must be above 0");
  std::shared_ptr<Sprite> sprite(new Sprite());
  // The name is read before the next line moves the pointer away.
  sprite->name_ = texture->Name();
  sprite->texture_ = std::move(texture);
  sprite->rect_ = rect;
  sprite->pivot_ = pivot;
  sprite->pixelsPerUnit_ = pixelsPerUnit;
  return sprite;
}

void Sprite::SetBorder(const glm::vec4& border) {
  for (int i = 0; i < 4; ++i)
    if (!std::isfinite(border[i]) || border[i] < 0.f)
      throw std::invalid_argument(fmt::format("Sprite border ({}, {}, {}, {}) has a side that is not a size", border.x,
                                              border.y, border.z, border.w));
  // Opposite sides may meet but not overlap: on a 32 wide rect, x = 16 with z = 16 passes and x =
  // 20 with z = 16 throws. The old border stays in place on a throw.
  if (border.x + border.z > rect_.width || border.y + border.w > rect_.height)
    throw std::invalid_argument(fmt::format("Sprite border ({}, {}, {}, {}) does not fit the {}x{} sprite", border.x,
                                            border.y, border.z, border.w, rect_.width, rect_.height));
  border_ = border;
}

}  // namespace platform

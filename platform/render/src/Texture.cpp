// SPDX-License-Identifier: MIT
#include "platform/Texture.h"

#include <stdexcept>

#include <fmt/format.h>

namespace platform {

// Accepts a width and height from 1 to kMaxSize and throws otherwise, so derived constructors can
// build on a valid size.
Texture::Texture(int width, int height) {
  if (width < 1 || height < 1 || width > kMaxSize || height > kMaxSize)
    throw std::invalid_argument(fmt::format("Texture size {}x{} is outside 1..{}", width, height, kMaxSize));
  width_ = width;
  height_ = height;
}

}  // namespace platform

// SPDX-License-Identifier: MIT
#include "platform/RenderTexture.h"

#include <stdexcept>

#include <fmt/format.h>

namespace platform {

// Adds a checked depth to a texture; the base constructor runs first, so a bad size is reported
// before a bad depth.
RenderTexture::RenderTexture(int width, int height, int depth) : Texture(width, height), depth_(depth) {
  if (depth != 0 && depth != 16 && depth != 24 && depth != 32)
    throw std::invalid_argument(fmt::format("Render texture depth {} is not 0, 16, 24 or 32", depth));
}

}  // namespace platform

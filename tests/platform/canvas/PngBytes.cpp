// SPDX-License-Identifier: MIT
#include "tests/platform/canvas/PngBytes.h"

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace canvas_test {

// Builds PNG files in memory: stb's encoder appends its output to a string, and the white variant
// fills a pixel vector and goes through the same encoder.
std::string PngBytes(int w, int h, const std::vector<platform::Color32>& topDown) {
  std::string out;
  // Reads w * h four-byte pixels with no gap between rows, so topDown must hold at least that
  // many. If encoding fails, the string stays empty.
  stbi_write_png_to_func([](void* context, void* data,
                            int size) { static_cast<std::string*>(context)->append(static_cast<char*>(data), size); },
                         &out, w, h, 4, topDown.data(), w * 4);
  return out;
}

std::string WhitePng(int w, int h) {
  return PngBytes(w, h, std::vector<platform::Color32>(static_cast<std::size_t>(w * h), {255, 255, 255, 255}));
}

}  // namespace canvas_test

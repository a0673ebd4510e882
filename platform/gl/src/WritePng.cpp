// SPDX-License-Identifier: MIT
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/GlRenderBackend.h"

// The writer's functions stay private to this file, so another user of the library elsewhere
// in a program does not clash with them.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace platform {
namespace {
// Encodes an image as PNG in memory, then writes the bytes to a file. WritePng checks the pixel
// count, copies the rows in reverse order and passes Append to the encoder, which delivers its
// output through it into a vector. The file is opened only after encoding succeeds, so a failure
// before that leaves an existing file as it was.
void Append(void* context, void* data, int size) {
  auto& out = *static_cast<std::vector<unsigned char>*>(context);
  const auto* bytes = static_cast<const unsigned char*>(data);
  out.insert(out.end(), bytes, bytes + size);
}
}  // namespace

bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<Color32>& pixels,
              std::string& error) {
  // The sign tests come first because a negative size cast to size_t would become a huge number.
  if (width <= 0 || height <= 0 ||
      pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    error = fmt::format("'{}': {} pixels do not make an image of {} x {}", file.string(), pixels.size(), width, height);
    return false;
  }
  // PNG rows run from the top; the image's from the bottom.
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  // With a height of 3, output row 0 is source row 2, row 1 stays in place and row 2 is source row
  // 0.
  std::vector<unsigned char> flipped(rowBytes * static_cast<std::size_t>(height));
  const auto* source = reinterpret_cast<const unsigned char*>(pixels.data());
  for (int y = 0; y < height; ++y)
    std::copy(source + static_cast<std::size_t>(height - 1 - y) * rowBytes,
              source + static_cast<std::size_t>(height - y) * rowBytes,
              flipped.data() + static_cast<std::size_t>(y) * rowBytes);
  std::vector<unsigned char> png;
  if (!stbi_write_png_to_func(Append, &png, width, height, 4, flipped.data(), static_cast<int>(rowBytes))) {
    error = fmt::format("'{}': the image cannot be encoded as PNG", file.string());
    return false;
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (out) out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // Closing flushes the buffered bytes, so a late failure such as a full disk shows in the test
  // below.
  if (out) out.close();
  if (!out) {
    error = fmt::format("'{}' cannot be written", file.string());
    return false;
  }
  return true;
}

}  // namespace platform

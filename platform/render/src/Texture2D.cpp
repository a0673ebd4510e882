// SPDX-License-Identifier: MIT
#include "platform/Texture2D.h"

#include <stdexcept>

#include <fmt/format.h>

namespace platform {

// Keeps an image as one array of Color32, row after row, whose length stays width times height.
// Single writes outside the image are dropped, while reads outside it are folded back in by the
// wrap mode. The bulk setters throw unless given exactly as many pixels as the image has.
Texture2D::Texture2D(int width, int height)
    : Texture(width, height), pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {}

std::size_t Texture2D::Index(int x, int y) const {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(Width()) + static_cast<std::size_t>(x);
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return;
  pixels_[Index(x, y)] = Color32::FromColor(color);
}

Color Texture2D::GetPixel(int x, int y) const { return GetPixel32(x, y).ToColor(); }

Color32 Texture2D::GetPixel32(int x, int y) const {
  auto wrap = [this](int v, int size) {
    switch (WrapMode()) {
      case TextureWrapMode::Clamp:
        return v < 0 ? 0 : (v >= size ? size - 1 : v);
      case TextureWrapMode::Mirror: {
        // The image runs forward, then backward: with size 4 the period is 8, so 4 reads 3, 7
        // reads 0, and -1 becomes 7 and also reads 0.
        const int period = 2 * size;
        int m = v % period;
        if (m < 0) m += period;
        return m < size ? m : period - 1 - m;
      }
      case TextureWrapMode::Repeat:
        break;
    }
    const int m = v % size;
    // The remainder of a negative number is never positive in C++, so it is shifted up: with size
    // 4, -1 gives 3 and -4 gives 0.
    return m < 0 ? m + size : m;
  };
  return pixels_[Index(wrap(x, Width()), wrap(y, Height()))];
}

void Texture2D::SetPixels(const std::vector<Color>& pixels) {
  if (pixels.size() != pixels_.size())
    throw std::invalid_argument(
        fmt::format("Texture '{}': {} pixels given for a {}x{} image", Name(), pixels.size(), Width(), Height()));
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels_[i] = Color32::FromColor(pixels[i]);
}

// Taken by value, so a caller that moves its vector in hands over the storage without a copy.
void Texture2D::SetPixels32(std::vector<Color32> pixels) {
  if (pixels.size() != pixels_.size())
    throw std::invalid_argument(
        fmt::format("Texture '{}': {} pixels given for a {}x{} image", Name(), pixels.size(), Width(), Height()));
  pixels_ = std::move(pixels);
}

std::vector<Color> Texture2D::GetPixels() const {
  std::vector<Color> out;
  out.reserve(pixels_.size());
  for (const auto& p : pixels_) out.push_back(p.ToColor());
  return out;
}

}  // namespace platform

// SPDX-License-Identifier: MIT
// An image in memory, RGBA with 8 bits per channel, row by row from the bottom row up (pixel
// (0, 0) is the lower-left corner). Pixel edits stay on the CPU until Apply, which is when a
// backend uploads them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Color.h"
#include "platform/Color32.h"
#include "platform/Texture.h"

namespace platform {

class Texture2D final : public Texture {
 public:
  /// Every pixel transparent black. Throws std::invalid_argument for a side outside 1..kMaxSize.
  Texture2D(int width, int height);

  /// Writes outside the image are ignored.
  void SetPixel(int x, int y, const Color& color);
  /// Coordinates outside the image follow the wrap mode (repeat, clamp or mirror).
  Color GetPixel(int x, int y) const;
  Color32 GetPixel32(int x, int y) const;
  /// Throws std::invalid_argument unless there is one entry per pixel.
  void SetPixels(const std::vector<Color>& pixels);
  void SetPixels32(std::vector<Color32> pixels);
  std::vector<Color> GetPixels() const;
  const std::vector<Color32>& GetPixels32() const { return pixels_; }

  /// Makes the edits so far the image a backend draws.
  void Apply() { ++appliedVersion_; }
  /// Grows at each Apply; a backend re-uploads a texture whose version moved.
  std::uint64_t AppliedVersion() const { return appliedVersion_; }

 private:
  std::size_t Index(int x, int y) const;
  std::vector<Color32> pixels_;
  std::uint64_t appliedVersion_ = 1;
};

}  // namespace platform

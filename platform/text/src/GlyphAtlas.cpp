// SPDX-License-Identifier: MIT
#include "platform/GlyphAtlas.h"

#include <algorithm>
#include <vector>

#include <fmt/format.h>

#include "platform/Font.h"
#include "platform/Log.h"

namespace platform {
namespace {

// Empty pixels are white with no coverage, so that filtering at a glyph's edge blends towards
// white and not towards black.
constexpr Color32 kEmpty{255, 255, 255, 0};
// Free pixels kept around every glyph, so that filtering never reaches a neighbour.
constexpr int kPadding = 1;

std::uint64_t g_growths = 0;

int FirstSide(int pixelSize) {
  // Room for a few dozen glyphs of the size before the atlas grows (a label's worth).
  int side = 64;
  while (side < pixelSize * 6 && side < GlyphAtlas::kMaxSide) side *= 2;
  return side;
}

std::shared_ptr<Texture2D> MakeTexture(const Font& font, int pixelSize, int width, int height) {
  auto texture = std::make_shared<Texture2D>(width, height);
  texture->SetName(fmt::format("Glyphs {} {}px", font.Name(), pixelSize));
  texture->SetWrapMode(TextureWrapMode::Clamp);
  texture->SetFilterMode(FilterMode::Bilinear);
  texture->SetPixels32(
      std::vector<Color32>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), kEmpty));
  return texture;
}

}  // namespace

GlyphAtlas::GlyphAtlas(const Font& font, int pixelSize)
    : font_(font), pixelSize_(std::clamp(pixelSize, 1, kMaxPixelSize)) {
  const int side = FirstSide(pixelSize_);
  texture_ = MakeTexture(font_, pixelSize_, side, side);
  texture_->Apply();
}

std::uint64_t GlyphAtlas::GrowthCount() { return g_growths; }

const AtlasGlyph& GlyphAtlas::Glyph(int glyphIndex) {
  if (auto it = glyphs_.find(glyphIndex); it != glyphs_.end()) return it->second.glyph;
  Entry& entry = glyphs_[glyphIndex];
  GlyphBitmap bitmap;
  if (!font_.Rasterize(glyphIndex, pixelSize_, bitmap)) return entry.glyph;
  const glm::ivec2 size(bitmap.width, bitmap.height);
  glm::ivec2 at(0);
  if (!Place(size, at)) {
    if (!fullLogged_)
      Log::Error("The glyph atlas of '{}' at {} px is full; further glyphs are not drawn", font_.Name(), pixelSize_);
    fullLogged_ = true;
    return entry.glyph;
  }
  entry.at = at;
  entry.glyph.size = size;
  entry.glyph.offset = {bitmap.left, bitmap.bottom};
  for (int row = 0; row < bitmap.height; ++row) {
    const std::uint8_t* line = bitmap.coverage.data() + static_cast<std::size_t>(row) * bitmap.width;
    // The bitmap runs top down; the texture bottom up.
    const int y = at.y + bitmap.height - 1 - row;
    for (int x = 0; x < bitmap.width; ++x) texture_->SetPixel(at.x + x, y, Color(1.f, 1.f, 1.f, line[x] / 255.f));
  }
  SetUv(entry);
  texture_->Apply();
  return entry.glyph;
}

void GlyphAtlas::SetUv(Entry& entry) const {
  const glm::vec2 texSize(static_cast<float>(texture_->Width()), static_cast<float>(texture_->Height()));
  entry.glyph.uvMin = glm::vec2(entry.at) / texSize;
  entry.glyph.uvMax = glm::vec2(entry.at + entry.glyph.size) / texSize;
}

bool GlyphAtlas::Place(glm::ivec2 size, glm::ivec2& at) {
  const glm::ivec2 padded = size + glm::ivec2(2 * kPadding);
  if (padded.x > kMaxSide || padded.y > kMaxSide) return false;
  for (;;) {
    if (cursorX_ + padded.x > texture_->Width()) {
      // The shelf is full: start the next one above it.
      shelfY_ += shelfHeight_;
      shelfHeight_ = 0;
      cursorX_ = 0;
    }
    if (shelfY_ + padded.y <= texture_->Height() && cursorX_ + padded.x <= texture_->Width()) {
      at = glm::ivec2(cursorX_, shelfY_) + glm::ivec2(kPadding);
      cursorX_ += padded.x;
      shelfHeight_ = std::max(shelfHeight_, padded.y);
      return true;
    }
    if (!Grow()) return false;
  }
}

bool GlyphAtlas::Grow() {
  const int w = texture_->Width();
  const int h = texture_->Height();
  if (w >= kMaxSide && h >= kMaxSide) return false;
  // Taller first, then wider, so that the shelves stay long.
  const int newW = h > w ? std::min(w * 2, kMaxSide) : w;
  const int newH = h > w ? h : std::min(h * 2, kMaxSide);
  auto grown = MakeTexture(font_, pixelSize_, newW, newH);
  std::vector<Color32> pixels = grown->GetPixels32();
  const std::vector<Color32>& old = texture_->GetPixels32();
  for (int y = 0; y < h; ++y)
    std::copy_n(old.begin() + static_cast<std::ptrdiff_t>(y) * w, w,
                pixels.begin() + static_cast<std::ptrdiff_t>(y) * newW);
  grown->SetPixels32(std::move(pixels));
  grown->Apply();
  texture_ = std::move(grown);
  for (auto& [index, entry] : glyphs_)
    if (entry.glyph.size.x > 0) SetUv(entry);
  ++g_growths;
  return true;
}

}  // namespace platform

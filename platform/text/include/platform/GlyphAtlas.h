// SPDX-License-Identifier: MIT
// The glyph bitmaps of one face at one pixel size, packed into a texture: white in rgb, the
// glyph's coverage in alpha, bottom row first like every Texture2D. A glyph is rasterised the
// first time it is asked for, and the texture is Apply()ed then, so a backend uploads it again
// only when the atlas gained glyphs.
//
// When the texture is full the atlas moves to one twice as large (up to kMaxSide a side), with
// every glyph kept in place; the old texture is left as it was for whoever still draws with
// it (a layout keeps the textures its quads use), and GrowthCount() moves so that layouts can
// be made again against the new one. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include <glm/glm.hpp>

#include "platform/Texture2D.h"

namespace platform {

class Font;

/// One glyph of an atlas, at the atlas's pixel size.
struct AtlasGlyph {
  /// The bitmap's size in pixels; zero for a glyph that shows nothing.
  glm::ivec2 size{0};
  /// The bitmap's lower-left corner from the pen on the baseline, pixels, y up.
  glm::ivec2 offset{0};
  /// Where the bitmap lies in Texture(), 0..1 from the lower-left corner.
  glm::vec2 uvMin{0.f};
  glm::vec2 uvMax{0.f};
};

class GlyphAtlas {
 public:
  static constexpr int kMaxPixelSize = 256;
  static constexpr int kMaxSide = 4096;

  /// `font` must outlive the atlas (a face owns its atlases).
  GlyphAtlas(const Font& font, int pixelSize);

  int PixelSize() const { return pixelSize_; }
  /// The glyph, rasterised and packed on first use. A glyph that no longer fits in an atlas of
  /// the largest size is logged once and shows nothing.
  const AtlasGlyph& Glyph(int glyphIndex);
  const std::shared_ptr<Texture2D>& Texture() const { return texture_; }
  std::size_t GlyphCount() const { return glyphs_.size(); }

  /// Grows each time any atlas moves to a larger texture.
  static std::uint64_t GrowthCount();

 private:
  struct Entry {
    AtlasGlyph glyph;
    glm::ivec2 at{0};  // the bitmap's lower-left pixel in the texture
  };
  bool Place(glm::ivec2 size, glm::ivec2& at);
  bool Grow();
  void SetUv(Entry& entry) const;

  const Font& font_;
  int pixelSize_;
  std::shared_ptr<Texture2D> texture_;
  std::unordered_map<int, Entry> glyphs_;
  // The shelf being filled: its bottom row, height and the next free column.
  int shelfY_ = 0;
  int shelfHeight_ = 0;
  int cursorX_ = 0;
  bool fullLogged_ = false;
};

}  // namespace platform

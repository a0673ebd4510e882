// SPDX-License-Identifier: MIT
// TrueType faces for text, read with stb_truetype, and the family of four styles that labels
// are set in. A face answers metrics and glyph shapes at any size; its glyph atlases (one per
// pixel size, GlyphAtlas.h) keep the bitmaps a backend draws.
//
// Sizes are em sizes in pixels: a 40 px face has an em square of 40 pixels, and its line
// height is (ascent - descent + line gap) at that size, as the face's metrics say.
//
// A file that is missing or not a font is logged once, naming its path, and stands in as a
// placeholder face whose glyphs are hollow boxes (spaces stay blank), so text stays visible and
// the game goes on. Faces are loaded once per path and kept for the run. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class GlyphAtlas;

enum class FontStyle { Regular, Bold, Italic, BoldItalic };

/// A face's vertical metrics at one size, pixels, y up from the baseline.
struct FontMetrics {
  float ascent = 0.f;
  /// Below the baseline: zero or negative.
  float descent = 0.f;
  float lineGap = 0.f;
  float LineHeight() const { return ascent - descent + lineGap; }
};

/// A glyph's coverage at one whole pixel size: rows from the top, one byte (0..255) a pixel.
struct GlyphBitmap {
  int width = 0;
  int height = 0;
  /// The bitmap's lower-left corner from the pen on the baseline, pixels, y up.
  int left = 0;
  int bottom = 0;
  std::vector<std::uint8_t> coverage;
};

class Font {
 public:
  /// The face of a TrueType file, loaded the first time its path is asked for and kept for the
  /// run. A file that cannot be used is logged once and gives a placeholder face (never null).
  static std::shared_ptr<Font> Load(const std::filesystem::path& file);
  /// A face of hollow boxes, for text whose font could not be loaded.
  static std::shared_ptr<Font> MakePlaceholder(std::string name);

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  /// The path it was loaded from (for a placeholder: the path it stands in for).
  const std::string& Name() const { return name_; }
  bool IsPlaceholder() const { return !face_; }

  /// The glyph of a code point; 0, the face's missing glyph, for one the face does not have.
  int GlyphIndex(char32_t codePoint) const;
  FontMetrics Metrics(float pixelSize) const;
  /// How far the pen moves after the glyph, pixels.
  float Advance(int glyph, float pixelSize) const;
  /// The extra pen movement between two neighbouring glyphs (usually zero or negative), pixels.
  float Kerning(int left, int right, float pixelSize) const;
  /// The glyph's coverage at `pixelSize`; false (and an empty bitmap) for a glyph that shows
  /// nothing, such as a space.
  bool Rasterize(int glyph, int pixelSize, GlyphBitmap& out) const;

  /// The atlas of this face at a whole pixel size (1..GlyphAtlas::kMaxPixelSize, clamped), made
  /// on first use and kept with the face.
  GlyphAtlas& Atlas(int pixelSize);

 private:
  struct Face;
  Font() = default;

  std::string name_;
  std::vector<unsigned char> data_;
  std::unique_ptr<Face> face_;  // null for a placeholder
  std::map<int, std::unique_ptr<GlyphAtlas>> atlases_;
};

/// The four faces (regular, bold, italic, bold italic) text is set in.
struct FontFamily {
  std::array<std::shared_ptr<Font>, 4> faces;

  Font& Face(FontStyle style) const { return *faces[static_cast<std::size_t>(style)]; }

  /// The faces of four files, in the order of FontStyle.
  static FontFamily Load(const std::array<std::filesystem::path, 4>& files);
  /// The game's family: DejaVu Sans, Bold, Oblique and Bold Oblique from the system's font
  /// folder (kDefaultFontFolder), loaded on first use.
  static const FontFamily& Default();
};

inline constexpr const char* kDefaultFontFolder = "/usr/share/fonts/truetype/dejavu";

}  // namespace platform

// SPDX-License-Identifier: MIT
#include "platform/Font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>

#include "platform/GlyphAtlas.h"
#include "platform/Log.h"

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace platform {

// Reads TrueType files with stb_truetype and answers queries for glyph indices, metrics, advances,
// kerning and coverage, in pixels. Load remembers its result per path, failures included, and
// hands out a placeholder when a file cannot be used. A null face_ marks that placeholder, and the
// queries branch on it to answer with fixed proportions of an em. Indices from GlyphIndex have
// meaning only for the Font that gave them, so they go back to that same Font. Face keeps the stb
// state, which points into the font's data_, beside the unscaled vertical metrics.
struct Font::Face {
  stbtt_fontinfo info{};
  int ascent = 0;
  int descent = 0;
  int lineGap = 0;
};

namespace {

// Font files larger than this are not read (the game's faces are under 1 MB).
constexpr std::uintmax_t kMaxFontFileBytes = 64u * 1024u * 1024u;

// The placeholder face, in ems: every glyph but blanks is a hollow box.
constexpr float kBoxAscent = 0.8f;
// Negative because it lies below the baseline; ascent minus descent makes exactly one em.
constexpr float kBoxDescent = -0.2f;
constexpr float kBoxAdvance = 0.6f;
constexpr float kBlankAdvance = 0.3f;
// These two indices belong to the placeholder alone; a real face numbers its own glyphs.
constexpr int kBlankGlyph = 1;
constexpr int kBoxGlyph = 2;

// Built on first use, so it is ready even for a call made during static initialisation. Nothing is
// erased, so loaded faces stay until exit.
std::map<std::string, std::shared_ptr<Font>>& LoadedFonts() {
  static std::map<std::string, std::shared_ptr<Font>> fonts;
  return fonts;
}

// Decides which characters the placeholder leaves as a gap and not a box.
bool IsBlank(char32_t c) {
  return c == U' ' || c == U'\t' || c == 0x00A0 || c == 0x3000 || (c >= 0x2000 && c <= 0x200B);
}

}  // namespace

// Defined here, where Face and GlyphAtlas are complete types, as destroying them through a
// unique_ptr requires.
Font::~Font() = default;

// Leaves face_ null, which is what sends the queries down the box path. Load, not this method,
// records the result.
std::shared_ptr<Font> Font::MakePlaceholder(std::string name) {
  std::shared_ptr<Font> font(new Font());
  font->name_ = std::move(name);
  return font;
}

// Does not return null. The key is the path's normalised text, so "a/../b.ttf" and "b.ttf" share
// one Font, but a relative and an absolute path to the same file do not.
std::shared_ptr<Font> Font::Load(const std::filesystem::path& file) {
  auto& loaded = LoadedFonts();
  const std::string key = file.lexically_normal().string();
  if (auto it = loaded.find(key); it != loaded.end()) return it->second;

  // Storing the placeholder under the same key logs the error once per path and stops later calls
  // from going back to the disk.
  auto fail = [&](std::string_view why) {
    Log::Error("Font '{}' cannot be used ({}); its text is drawn as boxes", key, why);
    auto placeholder = MakePlaceholder(key);
    loaded.emplace(key, placeholder);
    return placeholder;
  };

  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return fail("there is no such file");
  const std::uintmax_t bytes = std::filesystem::file_size(file, ec);
  if (ec || bytes == 0) return fail("the file cannot be read");
  if (bytes > kMaxFontFileBytes) return fail("the file is too large");
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that failed to open yields no bytes, and one cut short yields too few; both differ from
  // the size found above.
  if (data.size() != bytes) return fail("the file cannot be read");

  std::shared_ptr<Font> font(new Font());
  font->name_ = key;
  // The bytes must be in place before stbtt_InitFont, which keeps a pointer to them and makes no
  // copy.
  font->data_ = std::move(data);
  auto face = std::make_unique<Face>();
  // Index 0 is the first face of a collection, or the only one of a plain font file; a negative
  // offset means neither.
  const int offset = stbtt_GetFontOffsetForIndex(font->data_.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&face->info, font->data_.data(), offset)) return fail("it is not a TrueType font");
  stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
  if (face->ascent - face->descent <= 0) return fail("its metrics are not usable");
  // Set only once the checks have passed, so a non-null face_ means usable stb state.
  font->face_ = std::move(face);
  loaded.emplace(key, font);
  return font;
}

// Index 0 is a real face's missing glyph. The range check also keeps the cast to int from
// overflowing.
int Font::GlyphIndex(char32_t codePoint) const {
  if (!face_) return IsBlank(codePoint) ? kBlankGlyph : kBoxGlyph;
  if (codePoint > 0x10FFFF) return 0;
  return stbtt_FindGlyphIndex(&face_->info, static_cast<int>(codePoint));
}

// The scale maps the em, not the line height, to pixelSize: with 2048 units to the em, an ascent
// of 1900 at 64 px is 1900 × 64 / 2048 ≈ 59.4.
FontMetrics Font::Metrics(float pixelSize) const {
  if (!face_) return {kBoxAscent * pixelSize, kBoxDescent * pixelSize, 0.f};
  const float scale = stbtt_ScaleForMappingEmToPixels(&face_->info, pixelSize);
  return {face_->ascent * scale, face_->descent * scale, face_->lineGap * scale};
}

float Font::Advance(int glyph, float pixelSize) const {
  if (!face_) return (glyph == kBlankGlyph ? kBlankAdvance : kBoxAdvance) * pixelSize;
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&face_->info, glyph, &advance, &bearing);
  return advance * stbtt_ScaleForMappingEmToPixels(&face_->info, pixelSize);
}

// The order of the pair matters; the result is added to the pen between the two glyphs and is
// often negative.
float Font::Kerning(int left, int right, float pixelSize) const {
  if (!face_) return 0.f;
  const int kern = stbtt_GetGlyphKernAdvance(&face_->info, left, right);
  return kern == 0 ? 0.f : kern * stbtt_ScaleForMappingEmToPixels(&face_->info, pixelSize);
}

// False means there is nothing to draw, and `out` is then empty. Coverage rows run top down, while
// `bottom` is measured upwards from the baseline.
bool Font::Rasterize(int glyph, int pixelSize, GlyphBitmap& out) const {
  out = GlyphBitmap{};
  if (pixelSize < 1) return false;
  if (!face_) {
    if (glyph == kBlankGlyph) return false;
    // A hollow box inside the advance, from the baseline to most of the ascent.
    const float px = static_cast<float>(pixelSize);
    // At 40 px the box is 19 wide, 29 high and 2 from the pen, with a stroke of 3. The minimum of
    // 3 leaves a hole even at the smallest sizes.
    out.width = std::max(3, static_cast<int>(std::lround(kBoxAdvance * px * 0.8f)));
    out.height = std::max(3, static_cast<int>(std::lround(kBoxAscent * px * 0.9f)));
    out.left = std::max(0, static_cast<int>(std::lround(kBoxAdvance * px * 0.1f)));
    out.bottom = 0;
    const int stroke = std::max(1, pixelSize / 12);
    out.coverage.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), 0);
    for (int y = 0; y < out.height; ++y)
      for (int x = 0; x < out.width; ++x) {
        const bool edge = x < stroke || y < stroke || x >= out.width - stroke || y >= out.height - stroke;
        if (edge) out.coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) + x] = 255;
      }
    return true;
  }
  const float scale = stbtt_ScaleForMappingEmToPixels(&face_->info, static_cast<float>(pixelSize));
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&face_->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
  // Blank glyphs such as the space have an empty box and end here.
  if (x1 <= x0 || y1 <= y0) return false;
  // A glyph box beyond a few ems means a broken outline; it is not drawn.
  const int limit = pixelSize * 8 + 16;
  if (x1 - x0 > limit || y1 - y0 > limit) return false;
  out.width = x1 - x0;
  out.height = y1 - y0;
  out.left = x0;
  // A glyph reaching 5 rows below the baseline has y1 = 5, so its bottom is -5.
  out.bottom = -y1;  // stb's boxes run y down from the baseline
  out.coverage.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), 0);
  stbtt_MakeGlyphBitmap(&face_->info, out.coverage.data(), out.width, out.height, out.width, scale, scale, glyph);
  return true;
}

// Sizes past the limit share the largest atlas, so the caller must scale the quads itself.
GlyphAtlas& Font::Atlas(int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, GlyphAtlas::kMaxPixelSize);
  auto& slot = atlases_[pixelSize];
  if (!slot) slot = std::make_unique<GlyphAtlas>(*this, pixelSize);
  return *slot;
}

// The order of the files is the order of the faces: regular, bold, oblique, bold oblique, as
// Default passes them.
FontFamily FontFamily::Load(const std::array<std::filesystem::path, 4>& files) {
  FontFamily family;
  for (std::size_t i = 0; i < files.size(); ++i) family.faces[i] = Font::Load(files[i]);
  return family;
}

const FontFamily& FontFamily::Default() {
  static const FontFamily family = [] {
    const std::filesystem::path folder = kDefaultFontFolder;
    return Load({folder / "DejaVuSans.ttf", folder / "DejaVuSans-Bold.ttf", folder / "DejaVuSans-Oblique.ttf",
                 folder / "DejaVuSans-BoldOblique.ttf"});
  }();
  return family;
}

}  // namespace platform

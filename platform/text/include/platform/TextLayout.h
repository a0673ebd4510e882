// SPDX-License-Identifier: MIT
// Text set into glyph quads: UTF-8 text with the rich-text tags of RichText.h (when asked),
// explicit newlines, word wrap to a width, one of nine alignments inside a rectangle, line
// heights from the faces' metrics and kerning between neighbouring glyphs. The quads (position,
// size, uv in a glyph atlas, colour) serve both the interface's draw list and text meshes in
// the 3D world.
//
// Units: the caller's (canvas units, or pixels for a text mesh). Glyphs are rasterised at
// fontSize × pixelsPerUnit pixels (the screen pixels one unit covers, so interface text is
// sharp), and the quads come back in units, measured from the rectangle's lower-left corner
// with y up. A code point the face lacks shows the face's missing glyph; bytes that are not
// UTF-8 show U+FFFD. A tab advances four spaces; other control characters show nothing.
//
// Wrapping breaks at spaces; a word wider than the whole line breaks between letters. The
// spaces a wrapped line ends with do not count towards its width, and a wrapped line does not
// start with them. Main thread only (the faces' atlases are shared).
//
// Text inside <link="id">…</link> is set as any other text; the layout keeps each link's id and
// the boxes its text covers (one per line it spans: from its first character's pen to its last
// character's advance, spaces included, the full height of the line), so FindLinkAt tells which
// link lies under a point. A link inside another one takes its own text from the outer one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/Texture2D.h"

namespace platform {

enum class TextAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

struct TextLayoutSettings {
  /// The size of an em, in units (a <size=N> tag sets N units).
  float fontSize = 40.f;
  /// Pixels one unit covers on the screen; glyphs are rasterised at fontSize × this.
  float pixelsPerUnit = 1.f;
  /// The rectangle the text is aligned in, units, from (0, 0). A zero width does not wrap; a
  /// zero size aligns the text around the origin.
  glm::vec2 rectSize{0.f};
  TextAlignment alignment = TextAlignment::MiddleCenter;
  bool richText = true;
  bool wrap = true;
  FontStyle style = FontStyle::Regular;
  /// The glyphs' colour where no <color> tag says otherwise.
  Color color = Color::White();
  /// Null: FontFamily::Default(). Must outlive the layouts made with it.
  const FontFamily* family = nullptr;

  friend bool operator==(const TextLayoutSettings&, const TextLayoutSettings&) = default;
};

struct GlyphQuad {
  /// Lower-left and upper-right corners, units, from the rectangle's lower-left corner.
  glm::vec2 min{0.f};
  glm::vec2 max{0.f};
  glm::vec2 uvMin{0.f};
  glm::vec2 uvMax{0.f};
  /// The settings' colour, or a <color> tag's with its alpha times the settings' alpha.
  Color color;
  /// Whether `color` came from a <color> tag (a caller that changes the base colour later
  /// keeps a tag's rgb and multiplies its alpha).
  bool tagColor = false;
  /// Index in TextLayout::textures.
  std::uint16_t texture = 0;
  char32_t codePoint = 0;
  /// The face and em size (units) the glyph is set in.
  const Font* font = nullptr;
  float fontSize = 0.f;
};

/// The part of one line that a link's text covers, units, as the quads are measured.
struct TextLinkBox {
  /// Index in TextLayout::links.
  std::uint16_t link = 0;
  glm::vec2 min{0.f};
  glm::vec2 max{0.f};
};

struct TextLayout {
  std::vector<GlyphQuad> quads;
  /// The ids of the text's links, in the order they open (a text with links allocates for them).
  std::vector<std::string> links;
  /// The boxes of the links' text, line by line from the top.
  std::vector<TextLinkBox> linkBoxes;
  /// The atlas textures the quads sample, kept alive with the layout.
  std::vector<std::shared_ptr<Texture2D>> textures;
  int lineCount = 0;
  /// The box of the laid-out lines (their full line heights and widths), units; both at the
  /// alignment point when there is no text.
  glm::vec2 boundsMin{0.f};
  glm::vec2 boundsMax{0.f};

  /// Empties the layout and keeps its storage.
  void Clear();
};

/// Lays `text` out into `out` (cleared first; its storage is reused, so laying out again
/// allocates nothing once it has grown to the text's size).
void LayOutText(std::string_view text, const TextLayoutSettings& settings, TextLayout& out);

/// The index in `layout.links` of the link whose text covers `point` (units, from the
/// rectangle's lower-left corner, as the quads), or -1 when no link does. Where two boxes
/// overlap, the one laid out last wins.
int FindLinkAt(const TextLayout& layout, glm::vec2 point);

/// A layout made again only when its text or settings change, or when a glyph atlas moved to
/// a larger texture since.
class CachedTextLayout {
 public:
  const TextLayout& Get(std::string_view text, const TextLayoutSettings& settings);
  /// The layout the last Get returned (empty before the first).
  const TextLayout& Current() const { return layout_; }
  /// How many times it has laid out.
  std::uint64_t Builds() const { return builds_; }

 private:
  std::string text_;
  TextLayoutSettings settings_;
  std::uint64_t growths_ = 0;
  bool valid_ = false;
  std::uint64_t builds_ = 0;
  TextLayout layout_;
};

}  // namespace platform

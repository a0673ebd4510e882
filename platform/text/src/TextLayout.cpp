// SPDX-License-Identifier: MIT
#include "platform/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/GlyphAtlas.h"
#include "platform/RichText.h"

namespace platform {
namespace {

// Turns text into positioned glyph quads in three passes. ReadItems makes styled items of the
// characters, BreakLines gives each its pen and cuts the items into lines, and LayOutText stacks
// the lines by alignment and makes quads from the atlases. The passes measure in pixels and divide
// by pixels per unit on output. They share one static Scratch, so one layout must finish before
// another begins. CachedTextLayout skips the work while its inputs and the atlases are unchanged,
// and FindLinkAt searches the boxes left by the last pass.
constexpr char32_t kReplacement = 0xFFFD;
constexpr int kSpacesPerTab = 4;

// Only a Glyph adds to a line's width, is kerned or becomes a quad. A Space moves the pen and
// offers a place to break; a Newline ends its line.
enum class ItemKind { Glyph, Space, Newline };

// One character of the text with the style it is set in; positions in pixels.
struct Item {
  ItemKind kind = ItemKind::Glyph;
  char32_t codePoint = 0;
  Font* font = nullptr;
  float units = 0.f;  // em size in units
  float px = 0.f;     // em size in pixels
  Color color;
  bool tagColor = false;
  int glyph = 0;
  // Without kerning, which BreakLines adds to x instead.
  float advance = 0.f;
  float x = 0.f;  // the pen within its line
  FontMetrics metrics;
  int link = -1;  // index in TextLayout::links, -1 outside every link
};

// A half-open range of Scratch::items. The newline or space a line was broken at lies in no line.
// The width stops at the last glyph, and the metrics are the extremes of the items' own.
struct Line {
  std::size_t begin = 0;
  std::size_t end = 0;
  float width = 0.f;
  FontMetrics metrics;
};

// Reused by every layout (main thread only), so that laying out allocates nothing once grown.
struct Scratch {
  std::vector<Item> items;
  std::vector<Line> lines;
  // An empty entry is a <color> tag that could not be read with no readable one around it: the
  // settings' colour applies, and the closing tag still has something to pop.
  std::vector<std::optional<Color>> colors;
  std::vector<float> sizes;
  std::vector<int> links;
};

Scratch& TheScratch() {
  static Scratch scratch;
  return scratch;
}

// The code point at s[i], moving i past it; malformed bytes give U+FFFD one byte at a time.
char32_t DecodeUtf8(std::string_view s, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(s[i]);
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  int extra = 0;
  char32_t cp = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    cp = lead & 0x07;
  } else {
    ++i;
    return kReplacement;
  }
  // The sequence would run past the end. Only the lead byte is consumed, here and in the failures
  // below, so the bytes after it are decoded afresh.
  if (i + static_cast<std::size_t>(extra) >= s.size()) {
    ++i;
    return kReplacement;
  }
  for (int k = 1; k <= extra; ++k) {
    const auto next = static_cast<unsigned char>(s[i + k]);
    if ((next & 0xC0) != 0x80) {
      // C3 followed by 'A' gives U+FFFD and then 'A'; skipping the whole sequence would lose the
      // letter.
      ++i;
      return kReplacement;
    }
    // Each continuation byte adds six bits: C3 A9 starts as 3, then 3 × 64 + 41 = 233, U+00E9.
    cp = (cp << 6) | (next & 0x3F);
  }
  // The smallest code point each length may encode, indexed by `extra`. It refuses overlong forms:
  // C0 AF would decode to 0x2F, below the 0x80 that two bytes start at. Surrogates are refused as
  // well.
  static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return kReplacement;
  }
  i += static_cast<std::size_t>(extra) + 1;
  return cp;
}

FontStyle StyleOf(bool bold, bool italic) {
  if (bold) return italic ? FontStyle::BoldItalic : FontStyle::Bold;
  return italic ? FontStyle::Italic : FontStyle::Regular;
}

bool IsBold(FontStyle s) { return s == FontStyle::Bold || s == FontStyle::BoldItalic; }
bool IsItalic(FontStyle s) { return s == FontStyle::Italic || s == FontStyle::BoldItalic; }

// Turns the text into items, applying the rich-text tags.
void ReadItems(std::string_view text, const TextLayoutSettings& settings, const FontFamily& family, float ppu,
               Scratch& scratch, TextLayout& out) {
  auto& items = scratch.items;
  auto& colors = scratch.colors;
  auto& sizes = scratch.sizes;
  auto& links = scratch.links;
  colors.clear();
  sizes.clear();
  links.clear();
  // Nesting depths and not flags, so in <b><b>x</b>y</b> the y is still bold. A bold or italic
  // base style counts as one level.
  int bold = IsBold(settings.style) ? 1 : 0;
  int italic = IsItalic(settings.style) ? 1 : 0;
  for (std::size_t i = 0; i < text.size();) {
    if (settings.richText && text[i] == '<')
      if (const auto tag = rich_text::TagAt(text, i)) {
        i += tag->length;
        switch (tag->kind) {
          case rich_text::TagKind::Bold:
            ++bold;
            break;
          case rich_text::TagKind::BoldEnd:
            // The floor keeps a stray </b> from taking away the base style or driving the depth
            // below zero.
            bold = std::max(IsBold(settings.style) ? 1 : 0, bold - 1);
            break;
          case rich_text::TagKind::Italic:
            ++italic;
            break;
          case rich_text::TagKind::ItalicEnd:
            italic = std::max(IsItalic(settings.style) ? 1 : 0, italic - 1);
            break;
          case rich_text::TagKind::Color: {
            // A colour that cannot be read keeps the one in force, so its closing tag still pairs.
            std::optional<Color> c = rich_text::ParseColor(tag->value);
            if (!c && !colors.empty()) c = colors.back();
            colors.push_back(c);
            break;
          }
          case rich_text::TagKind::ColorEnd:
            if (!colors.empty()) colors.pop_back();
            break;
          case rich_text::TagKind::Size: {
            const std::optional<float> size = rich_text::ParseSize(tag->value);
            // An unreadable size repeats the one in force, so that its closing tag pops this entry
            // and not an outer one.
            sizes.push_back(size ? *size : (sizes.empty() ? settings.fontSize : sizes.back()));
            break;
          }
          case rich_text::TagKind::SizeEnd:
            if (!sizes.empty()) sizes.pop_back();
            break;
          case rich_text::TagKind::Link:
            // Link indices must fit the 16 bits of TextLinkBox::link. A link past the limit counts
            // as part of the one around it, or as none.
            if (out.links.size() < 0xFFFF) {
              // Pushed before the id is added, while the count still equals the index the id will
              // get.
              links.push_back(static_cast<int>(out.links.size()));
              out.links.emplace_back(rich_text::LinkId(tag->value));
            } else {
              links.push_back(links.empty() ? -1 : links.back());  // too many to tell apart
            }
            break;
          case rich_text::TagKind::LinkEnd:
            if (!links.empty()) links.pop_back();
            break;
        }
        continue;
      }
    const char32_t cp = DecodeUtf8(text, i);
    Item item;
    if (cp == U'\n') {
      item.kind = ItemKind::Newline;
    } else if (cp == U' ' || cp == U'\t') {
      item.kind = ItemKind::Space;
    } else if (cp < 0x20 || cp == 0x7F) {
      // The byte is already consumed, so a carriage return vanishes and "\r\n" breaks the line
      // once.
      continue;
    }
    item.codePoint = cp;
    item.font = &family.Face(StyleOf(bold > 0, italic > 0));
    item.units = sizes.empty() ? settings.fontSize : sizes.back();
    item.px = item.units * ppu;
    if (!colors.empty() && colors.back()) {
      const Color& c = *colors.back();
      // The tag gives the rgb and the alphas multiply: 0.5 in the tag and 0.5 in the settings give
      // 0.25.
      item.color = Color(c.r, c.g, c.b, c.a * settings.color.a);
      item.tagColor = true;
    } else {
      item.color = settings.color;
    }
    // Newlines need metrics too, since an empty line takes its height from one.
    item.metrics = item.font->Metrics(item.px);
    item.link = links.empty() ? -1 : links.back();
    if (item.kind == ItemKind::Space) {
      item.glyph = item.font->GlyphIndex(U' ');
      // A tab is measured by the space glyph, so it is a fixed advance and not a jump to a tab
      // stop.
      item.advance = item.font->Advance(item.glyph, item.px) * (cp == U'\t' ? kSpacesPerTab : 1);
    } else if (item.kind == ItemKind::Glyph) {
      item.glyph = item.font->GlyphIndex(cp);
      item.advance = item.font->Advance(item.glyph, item.px);
    }
    items.push_back(item);
  }
}

// Breaks the items into lines at newlines and, past `wrapWidth` (pixels; 0 for none), at spaces.
void BreakLines(float wrapWidth, Scratch& scratch) {
  auto& items = scratch.items;
  auto& lines = scratch.lines;
  // Must not be zero: closing the last line reads items[n - 1] when that line is empty. LayOutText
  // returns before this for text without items.
  const std::size_t n = items.size();
  std::size_t begin = 0;
  // Means something only while haveSpace is true.
  std::size_t lastSpace = 0;
  bool haveSpace = false;
  // Whether the current line began by wrapping and not by a newline; only then are its leading
  // spaces dropped.
  bool wrapped = false;
  float x = 0.f;
  // The glyph just before on this line, for kerning; null at a line's start and after a space. It
  // points into items, which must not grow during this pass.
  const Item* prev = nullptr;
  // Closes the line [begin, end) and starts the next at `next`; items between the two belong to
  // neither line.
  auto endLine = [&](std::size_t end, std::size_t next, bool byWrap) {
    Line line;
    line.begin = begin;
    line.end = end;
    bool any = false;
    for (std::size_t k = begin; k < end; ++k) {
      const Item& it = items[k];
      // Inner spaces count through the x of the glyph after them, while trailing spaces have no
      // such glyph and add nothing.
      if (it.kind == ItemKind::Glyph) line.width = std::max(line.width, it.x + it.advance);
      const FontMetrics& m = it.metrics;
      line.metrics.ascent = any ? std::max(line.metrics.ascent, m.ascent) : m.ascent;
      // Descents are negative below the baseline, so the smallest is the deepest.
      line.metrics.descent = any ? std::min(line.metrics.descent, m.descent) : m.descent;
      line.metrics.lineGap = any ? std::max(line.metrics.lineGap, m.lineGap) : m.lineGap;
      any = true;
    }
    // An empty line is as tall as the style it is in (that of its newline).
    if (!any) line.metrics = items[std::min(end, n - 1)].metrics;
    lines.push_back(line);
    begin = next;
    x = 0.f;
    haveSpace = false;
    prev = nullptr;
    wrapped = byWrap;
  };
  for (std::size_t i = 0; i < n;) {
    Item& it = items[i];
    if (it.kind == ItemKind::Newline) {
      it.x = x;
      endLine(i, i + 1, false);
      ++i;
      continue;
    }
    // begin moves along with i, so a whole run of spaces is dropped while x stays 0.
    if (wrapped && i == begin && it.kind == ItemKind::Space) {
      // A wrapped line does not start with the spaces it was broken at.
      begin = i + 1;
      ++i;
      continue;
    }
    // Kerning pairs are glyph indices of one face at one size, so a change of either between two
    // letters gets none.
    float kern = 0.f;
    if (prev && it.kind == ItemKind::Glyph && prev->font == it.font && prev->px == it.px)
      kern = it.font->Kerning(prev->glyph, it.glyph, it.px);
    it.x = x + kern;
    const float end = it.x + it.advance;
    // Spaces may hang past the edge; only a glyph forces a break. The 0.01 absorbs float rounding.
    // Requiring i > begin leaves at least one item on the line, so the loop advances even when the
    // width is less than one glyph.
    if (wrapWidth > 0.f && it.kind == ItemKind::Glyph && end > wrapWidth + 0.01f && i > begin) {
      if (haveSpace) {
        const std::size_t at = lastSpace;
        // Goes back to just after the space and measures the word again from x = 0. With a width
        // of 100, letters of 25 and a space of 10, "aa bb" ends its second b at 110, so the first
        // line is items 0 and 1, 50 wide, and item 3 starts the next.
        endLine(at, at + 1, true);
        i = at + 1;
      } else {
        // With no space to break at, the glyph that did not fit opens the next line.
        endLine(i, i, true);
      }
      continue;
    }
    if (it.kind == ItemKind::Space) {
      lastSpace = i;
      haveSpace = true;
    }
    prev = it.kind == ItemKind::Glyph ? &it : nullptr;
    x = end;
    ++i;
  }
  // Closed even when empty: "a\n" makes two lines, the second taking its height from the newline.
  endLine(n, n, false);
}

// The boxes of the runs of one link's characters along a line; `left` is the line's left edge
// in pixels, `bottom` and `top` its extent in units.
void AddLinkBoxes(const Scratch& scratch, const Line& line, float left, float bottom, float top, float ppu,
                  TextLayout& out) {
  // -1 stands for text outside links, which gets no box. A link with another inside it gets a box
  // on either side of the inner one's.
  int run = -1;
  float runMin = 0.f;
  float runMax = 0.f;
  auto flush = [&] {
    if (run >= 0 && runMax > runMin)
      out.linkBoxes.push_back({static_cast<std::uint16_t>(run), {runMin / ppu, bottom}, {runMax / ppu, top}});
  };
  for (std::size_t k = line.begin; k < line.end; ++k) {
    const Item& it = scratch.items[k];
    if (it.kind == ItemKind::Newline) continue;
    // Spaces count here, so a box can reach beyond the line's width where a line ends in spaces.
    const float x0 = left + it.x;
    const float x1 = x0 + it.advance;
    if (it.link != run) {
      flush();
      run = it.link;
      runMin = x0;
      runMax = x1;
    } else {
      runMin = std::min(runMin, x0);
      runMax = std::max(runMax, x1);
    }
  }
  flush();
}

}  // namespace

// Edges are inclusive, so a point on the border between two lines belongs to the lower line, whose
// boxes were added later.
int FindLinkAt(const TextLayout& layout, glm::vec2 point) {
  for (auto box = layout.linkBoxes.rbegin(); box != layout.linkBoxes.rend(); ++box)
    if (point.x >= box->min.x && point.x <= box->max.x && point.y >= box->min.y && point.y <= box->max.y)
      return box->link;
  return -1;
}

void TextLayout::Clear() {
  quads.clear();
  links.clear();
  linkBoxes.clear();
  textures.clear();
  lineCount = 0;
  boundsMin = boundsMax = glm::vec2(0.f);
}

void LayOutText(std::string_view text, const TextLayoutSettings& settings, TextLayout& out) {
  out.Clear();
  const FontFamily& family = settings.family ? *settings.family : FontFamily::Default();
  // The results are divided by this, so a zero, negative or non-finite value becomes 1.
  const float ppu =
      std::isfinite(settings.pixelsPerUnit) && settings.pixelsPerUnit > 0.f ? settings.pixelsPerUnit : 1.f;
  const glm::vec2 rect = glm::max(settings.rectSize, glm::vec2(0.f));
  const glm::vec2 rectPx = rect * ppu;
  // Relies on the enum's order, three columns to a row: MiddleRight is 5, so column 2 and row 1.
  const int column = static_cast<int>(settings.alignment) % 3;  // 0 left, 1 centre, 2 right
  const int row = static_cast<int>(settings.alignment) / 3;     // 0 upper, 1 middle, 2 lower
  const glm::vec2 anchor(column == 0   ? 0.f
                         : column == 1 ? rect.x * 0.5f
                                       : rect.x,
                         row == 0   ? rect.y
                         : row == 1 ? rect.y * 0.5f
                                    : 0.f);
  // Set before the early returns, so empty text or an unusable size still reports the alignment
  // point.
  out.boundsMin = out.boundsMax = anchor;
  if (!std::isfinite(settings.fontSize) || !(settings.fontSize > 0.f) || !std::isfinite(rect.x) ||
      !std::isfinite(rect.y))
    return;

  Scratch& scratch = TheScratch();
  scratch.items.clear();
  scratch.lines.clear();
  ReadItems(text, settings, family, ppu, scratch, out);
  if (scratch.items.empty()) return;
  BreakLines(settings.wrap ? rectPx.x : 0.f, scratch);

  float total = 0.f;
  for (const Line& line : scratch.lines) total += line.metrics.LineHeight();
  // The top edge of the first line. In a rectangle 100 high with 40 of text, the middle row gives
  // 70, so the lines fill 70 down to 30; the lower row gives 40, ending at 0.
  float top = row == 0 ? rectPx.y : row == 1 ? (rectPx.y + total) * 0.5f : total;
  out.lineCount = static_cast<int>(scratch.lines.size());
  bool first = true;
  for (const Line& line : scratch.lines) {
    // Baselines snap to whole pixels to keep glyphs sharp, but top stays unrounded, so the
    // rounding does not add up from line to line.
    const float baseline = std::round(top - line.metrics.ascent);
    // A line wider than the rectangle gives a negative left. With a zero width this centres the
    // line on the origin or ends it there.
    const float left = std::round(column == 0   ? 0.f
                                  : column == 1 ? (rectPx.x - line.width) * 0.5f
                                                : rectPx.x - line.width);
    const glm::vec2 boxMin(left / ppu, (top - line.metrics.LineHeight()) / ppu);
    const glm::vec2 boxMax((left + line.width) / ppu, top / ppu);
    // The first line replaces the alignment point, which would otherwise stretch the box.
    out.boundsMin = first ? boxMin : glm::min(out.boundsMin, boxMin);
    out.boundsMax = first ? boxMax : glm::max(out.boundsMax, boxMax);
    first = false;
    if (!out.links.empty()) AddLinkBoxes(scratch, line, left, boxMin.y, boxMax.y, ppu, out);
    // The glyphs below use the baseline taken from the old top, so top may already move on to the
    // next line.
    top -= line.metrics.LineHeight();

    for (std::size_t k = line.begin; k < line.end; ++k) {
      const Item& it = scratch.items[k];
      if (it.kind != ItemKind::Glyph) continue;
      // Atlases exist in whole pixel sizes up to a limit; the scale below makes up the difference.
      // At 12.4 px the atlas is 12 and the quads grow by 12.4 / 12.
      const int atlasPx = std::clamp(static_cast<int>(std::lround(it.px)), 1, GlyphAtlas::kMaxPixelSize);
      GlyphAtlas& atlas = it.font->Atlas(atlasPx);
      const AtlasGlyph& glyph = atlas.Glyph(it.glyph);
      // The glyph is blank or could not be placed in the atlas; its advance still holds its room
      // on the line.
      if (glyph.size.x <= 0 || glyph.size.y <= 0) continue;
      const float scale = it.px / static_cast<float>(atlasPx);
      const glm::vec2 pen(std::round(left + it.x), baseline);
      GlyphQuad quad;
      quad.min = (pen + glm::vec2(glyph.offset) * scale) / ppu;
      quad.max = quad.min + glm::vec2(glyph.size) * scale / ppu;
      quad.uvMin = glyph.uvMin;
      quad.uvMax = glyph.uvMax;
      quad.color = it.color;
      quad.tagColor = it.tagColor;
      quad.codePoint = it.codePoint;
      quad.font = it.font;
      quad.fontSize = it.units;
      // Must be read after atlas.Glyph, which may grow the atlas and replace its texture. Quads
      // made earlier keep the old texture with the uv that fits it, so one atlas can appear twice
      // in the list.
      const std::shared_ptr<Texture2D>& texture = atlas.Texture();
      std::size_t index = 0;
      while (index < out.textures.size() && out.textures[index] != texture) ++index;
      if (index == out.textures.size()) out.textures.push_back(texture);
      quad.texture = static_cast<std::uint16_t>(index);
      out.quads.push_back(quad);
    }
  }
}

const TextLayout& CachedTextLayout::Get(std::string_view text, const TextLayoutSettings& settings) {
  // The growth count is shared by all atlases, so growth in one makes this layout again even if it
  // does not use that atlas. The settings compare the family by address, so faces swapped inside
  // it go unnoticed.
  if (valid_ && text == text_ && settings == settings_ && growths_ == GlyphAtlas::GrowthCount()) return layout_;
  text_.assign(text);
  settings_ = settings;
  LayOutText(text_, settings_, layout_);
  // Laying out may itself have grown an atlas; the quads made before that still hold the
  // texture they were placed in, so the layout is usable as it is.
  growths_ = GlyphAtlas::GrowthCount();
  valid_ = true;
  // Lets an owner tell a new layout from the one it last used, as TextMesh does with builtFrom_.
  ++builds_;
  return layout_;
}

}  // namespace platform

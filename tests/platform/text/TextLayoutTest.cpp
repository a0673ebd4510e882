// SPDX-License-Identifier: MIT
// Text set in the game's faces: alignment in a rectangle, wrapping and newlines, the rich-text
// tags switching colour, size and face, links and what lies under a point, what is left as
// text, kerning, the cache, and a font file that cannot be had drawing boxes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/Font.h"
#include "platform/GlyphAtlas.h"
#include "platform/Log.h"
#include "platform/RichText.h"
#include "platform/TextLayout.h"

namespace {

using platform::Color;
using platform::FontFamily;
using platform::FontStyle;
using platform::GlyphQuad;
using platform::TextAlignment;
using platform::TextLayout;
using platform::TextLayoutSettings;

// Runs LayOutText into a fresh layout and hands it back by value, so a test can hold several
// results at once and compare them. With no settings given, the defaults of TextLayoutSettings
// apply.
TextLayout Lay(const std::string& text, TextLayoutSettings settings = {}) {
  TextLayout layout;
  platform::LayOutText(text, settings, layout);
  return layout;
}

// The default size of 40 is what the fixed numbers in these tests rest on: a line is 1.164 em
// high, so 1.164 × 40 ≈ 46.6 units.
TextLayoutSettings InRect(glm::vec2 size, float fontSize = 40.f) {
  TextLayoutSettings s;
  s.rectSize = size;
  s.fontSize = fontSize;
  return s;
}

// Reads the text back from the quads in drawing order. Spaces, newlines and tags that were obeyed
// leave no quad, so "one two" comes back as "onetwo", and an index into this string is also an
// index into layout.quads.
std::u32string CodePoints(const TextLayout& layout) {
  std::u32string out;
  for (const GlyphQuad& q : layout.quads) out += q.codePoint;
  return out;
}

// The box around every glyph quad.
void InkBox(const TextLayout& layout, glm::vec2& min, glm::vec2& max) {
  // A gtest ASSERT returns from the function it stands in and needs that function to be void, so
  // the box goes out through the reference parameters. A failure here ends this helper but not the
  // test that called it.
  ASSERT_FALSE(layout.quads.empty());
  // Starting from the first quad and not from zero keeps the origin from being counted into the
  // box.
  min = layout.quads[0].min;
  max = layout.quads[0].max;
  for (const GlyphQuad& q : layout.quads) {
    min = glm::min(min, q.min);
    max = glm::max(max, q.max);
  }
}

TEST(TextLayout, TheGameFacesAreRealFonts) {
  const FontFamily& family = FontFamily::Default();
  // The measurements in the later tests hold for the real faces, so a placeholder in any of the
  // four styles is reported here by name.
  for (auto style : {FontStyle::Regular, FontStyle::Bold, FontStyle::Italic, FontStyle::BoldItalic})
    EXPECT_FALSE(family.Face(style).IsPlaceholder()) << family.Face(style).Name();
  // Faces are told apart by address. The rich-text test relies on this when it compares a quad's
  // font with the family's faces.
  EXPECT_NE(&family.Face(FontStyle::Regular), &family.Face(FontStyle::Bold));
  const platform::FontMetrics m = family.Face(FontStyle::Regular).Metrics(40.f);
  EXPECT_GT(m.ascent, 30.f);
  // Descent is negative because it is measured upward from the baseline, like ascent.
  EXPECT_LT(m.descent, -5.f);
  EXPECT_NEAR(m.LineHeight(), 46.6f, 1.f) << "DejaVu's line is 1.164 em";
}

TEST(TextLayout, EachOfTheNineAlignmentsPlacesTheLineInTheRectangle) {
  const glm::vec2 rect(400.f, 200.f);
  struct Case {
    TextAlignment alignment;
    int column;  // 0 left, 1 centre, 2 right
    int row;     // 0 upper, 1 middle, 2 lower
  };
  const Case cases[] = {
      {TextAlignment::UpperLeft, 0, 0},  {TextAlignment::UpperCenter, 1, 0},  {TextAlignment::UpperRight, 2, 0},
      {TextAlignment::MiddleLeft, 0, 1}, {TextAlignment::MiddleCenter, 1, 1}, {TextAlignment::MiddleRight, 2, 1},
      {TextAlignment::LowerLeft, 0, 2},  {TextAlignment::LowerCenter, 1, 2},  {TextAlignment::LowerRight, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.alignment));
    // Settings are built anew for each case, so nothing but the alignment differs between the
    // nine.
    TextLayoutSettings s = InRect(rect);
    s.alignment = c.alignment;
    const TextLayout layout = Lay("Hello", s);
    ASSERT_EQ(layout.quads.size(), 5u);
    const glm::vec2 min = layout.boundsMin, max = layout.boundsMax;
    EXPECT_NEAR(max.y - min.y, 46.6f, 1.f) << "one line";
    EXPECT_GT(max.x - min.x, 80.f);
    // Columns are measured along the 400 units of width: the left edge at 0, the middle at 200,
    // the right edge at 400.
    switch (c.column) {
      case 0:
        EXPECT_NEAR(min.x, 0.f, 1.f);
        break;
      case 1:
        EXPECT_NEAR((min.x + max.x) * 0.5f, 200.f, 1.f);
        break;
      case 2:
        EXPECT_NEAR(max.x, 400.f, 1.f);
        break;
    }
    // Here y grows upward from the rectangle's lower edge. An upper line therefore has its top at
    // 200, the full height, a middle line is centred on 100, and a lower line has its bottom at 0.
    switch (c.row) {
      case 0:
        EXPECT_NEAR(max.y, 200.f, 1.f);
        break;
      case 1:
        EXPECT_NEAR((min.y + max.y) * 0.5f, 100.f, 1.f);
        break;
      case 2:
        EXPECT_NEAR(min.y, 0.f, 1.f);
        break;
    }
    // The glyphs lie within the line's box.
    glm::vec2 inkMin, inkMax;
    InkBox(layout, inkMin, inkMax);
    EXPECT_GE(inkMin.x, min.x - 1.f);
    EXPECT_LE(inkMax.x, max.x + 1.f);
    EXPECT_GE(inkMin.y, min.y - 1.f);
    EXPECT_LE(inkMax.y, max.y + 1.f);
  }
}

TEST(TextLayout, WrapsAtSpacesWithinTheWidthAndBreaksAWordTooLongForAnyLine) {
  // At size 40 a width of 150 is too narrow for the four words together, while the height of 400
  // leaves room for several lines.
  TextLayoutSettings s = InRect({150.f, 400.f});
  s.alignment = TextAlignment::UpperLeft;
  const TextLayout words = Lay("one two three four", s);
  EXPECT_GE(words.lineCount, 3);
  EXPECT_EQ(CodePoints(words), U"onetwothreefour") << "the spaces broken at show nothing";
  // Half a unit of slack past the 150 of the rectangle absorbs rounding in the quad edges.
  for (const GlyphQuad& q : words.quads) EXPECT_LE(q.max.x, 150.5f) << static_cast<char>(q.codePoint);
  // "three" starts a line of its own: its 't' is at the left edge, below "one".
  const GlyphQuad& o = words.quads[0];
  // "one" and "two" take indexes 0 to 5, since the spaces have no quads, so index 6 is the first
  // letter of "three".
  const GlyphQuad& t = words.quads[6];
  ASSERT_EQ(t.codePoint, U't');
  EXPECT_LT(t.min.x, 5.f);
  // With y upward, a lower line has smaller values: the top of the 't' must come no higher than
  // about the bottom of the 'o'.
  EXPECT_LT(t.max.y, o.min.y + 5.f);

  const TextLayout word = Lay("abcdefghijklmnop", s);
  EXPECT_GE(word.lineCount, 2);
  // Breaking inside a word neither drops a letter nor adds a hyphen: 16 letters in, 16 quads out.
  EXPECT_EQ(word.quads.size(), 16u) << "every letter is kept";
  for (const GlyphQuad& q : word.quads) EXPECT_LE(q.max.x, 150.5f);

  TextLayoutSettings unwrapped = s;
  // Everything but wrap stays as above, so the same text that took three or more lines now stays
  // on one, whatever the width.
  unwrapped.wrap = false;
  EXPECT_EQ(Lay("one two three four", unwrapped).lineCount, 1);
}

TEST(TextLayout, NewlinesStartLinesOneLineHeightApart) {
  TextLayoutSettings s = InRect({400.f, 400.f});
  s.alignment = TextAlignment::UpperLeft;
  const TextLayout layout = Lay("A\nA\n\nA", s);
  EXPECT_EQ(layout.lineCount, 4);
  ASSERT_EQ(layout.quads.size(), 3u);
  const float lineHeight = FontFamily::Default().Face(FontStyle::Regular).Metrics(40.f).LineHeight();
  // Comparing the same letter on different lines cancels its own offset from the baseline, so the
  // difference is purely the line step. The second step crosses the empty line: 2 × 46.6 ≈ 93.1.
  EXPECT_NEAR(layout.quads[0].min.y - layout.quads[1].min.y, lineHeight, 1.f);
  EXPECT_NEAR(layout.quads[1].min.y - layout.quads[2].min.y, 2.f * lineHeight, 1.f) << "an empty line counts";
  EXPECT_EQ(layout.quads[0].min.x, layout.quads[1].min.x);
}

TEST(TextLayout, RichTextTagsSwitchColourSizeAndFace) {
  TextLayoutSettings s = InRect({800.f, 200.f});
  // The base colour is blue at half alpha, a blue that no tag here sets, so a quad that fell back
  // to it can be told from one a tag has coloured.
  s.color = Color(0.f, 0.f, 1.f, 0.5f);
  const FontFamily& family = FontFamily::Default();
  const TextLayout layout = Lay("<color=#FF0000>R</color>G<color=yellow>Y</color><size=80>B</size><b>b</b><i>i</i>", s);
  ASSERT_EQ(CodePoints(layout), U"RGYBbi");
  const auto& q = layout.quads;
  EXPECT_TRUE(q[0].tagColor);
  // The tag gives an opaque red, and the 0.5 comes from the text's own alpha. tagColor records
  // whether the colour came from a tag, which is why G, outside any tag, has it unset.
  EXPECT_EQ(q[0].color, Color(1.f, 0.f, 0.f, 0.5f)) << "a tag's colour, with the text's alpha";
  EXPECT_FALSE(q[1].tagColor);
  EXPECT_EQ(q[1].color, s.color);
  EXPECT_EQ(q[2].color, Color(1.f, 1.f, 0.f, 0.5f)) << "a named colour";
  EXPECT_EQ(q[3].fontSize, 80.f);
  EXPECT_EQ(q[1].fontSize, 40.f);
  EXPECT_GT(q[3].max.y - q[3].min.y, 1.8f * (q[1].max.y - q[1].min.y)) << "B at 80 is twice as tall as G at 40";
  EXPECT_EQ(q[4].font, &family.Face(FontStyle::Bold));
  EXPECT_EQ(q[5].font, &family.Face(FontStyle::Italic));
  EXPECT_EQ(q[1].font, &family.Face(FontStyle::Regular));
  EXPECT_EQ(layout.textures.size(), 4u) << "regular at 40 and 80, bold and italic at 40: one atlas each";

  const TextLayout nested = Lay("<b><i>x</i></b><color=#00FF0080>g<color=nonsense>h</color>i</color>j", s);
  ASSERT_EQ(CodePoints(nested), U"xghij");
  EXPECT_EQ(nested.quads[0].font, &family.Face(FontStyle::BoldItalic));
  // The tag's own alpha multiplies the text's: hex 80 is 128, so 128/255 × 0.5 ≈ 0.251.
  const Color green(0.f, 1.f, 0.f, (128.f / 255.f) * 0.5f);
  EXPECT_EQ(nested.quads[1].color, green);
  EXPECT_EQ(nested.quads[2].color, green) << "an unknown colour name keeps the colour in force";
  // The unknown colour still opens a level. The first closing tag ends that level and leaves 'i'
  // green; the second ends the green, so 'j' is back to the base colour.
  EXPECT_EQ(nested.quads[3].color, green) << "and its closing tag pairs with it";
  EXPECT_EQ(nested.quads[4].color, s.color);
}

TEST(TextLayout, WhatIsNotATagStaysTextAsTheLabelShowsIt) {
  const char* cases[] = {"<u>x</u>",    "a<size=>b",      "1 < 2 > 0", "<color=<b>x",  "<b",
                         "<size=12",    "<SIZE=3>z",      "<link=>q",  "<link=\"\">q", "<link=\"a>q",
                         "<link=\"a\"", "<link=\"a\" >q", "<link=<i>q"};
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    // The expected text comes from StripTags, so the loop checks that the layout and the stripper
    // agree on what counts as a tag. Spaces are dropped because they have no quads, and the plain
    // cast from char is enough as the cases are ASCII.
    std::u32string expected;
    for (char c : platform::rich_text::StripTags(text))
      if (c != ' ') expected += static_cast<char32_t>(c);
    EXPECT_EQ(CodePoints(Lay(text, InRect({2000.f, 100.f}))), expected);
  }
  // Agreement alone would not show that both are right, so this case is pinned to a literal
  // result.
  EXPECT_EQ(CodePoints(Lay("<u>x</u>", InRect({2000.f, 100.f}))), U"<u>x</u>");
  EXPECT_EQ(CodePoints(Lay("<size=abc>q</size>", InRect({2000.f, 100.f}))), U"q") << "a bad value is still a tag";

  TextLayoutSettings plain = InRect({2000.f, 100.f});
  plain.richText = false;
  EXPECT_EQ(CodePoints(Lay("<b>x</b>", plain)), U"<b>x</b>");
}

// The centre of the quad of the n-th glyph.
glm::vec2 CentreOf(const TextLayout& layout, std::size_t n) {
  // The index counts drawn glyphs, not characters of the source text, and must be below
  // quads.size().
  return (layout.quads[n].min + layout.quads[n].max) * 0.5f;
}

TEST(TextLayout, ALinkIsFoundUnderItsOwnTextOnItsOwnLineAndNowhereElse) {
  // Two partner lines as the consent windows write them: each link followed by a blank and a
  // line break.
  const TextLayout layout = Lay(
      "<link=\"https://one.example/privacy\">One</link> \n<link=\"https://two.example/?a=1>2\">Two</link> \nTail", [] {
        // The lambda is called on the spot to build the settings inside the argument list. A width
        // of 800 leaves the two newlines as the sole cause of the three lines.
        TextLayoutSettings s = InRect({800.f, 400.f});
        s.alignment = TextAlignment::UpperLeft;
        return s;
      }());
  ASSERT_EQ(CodePoints(layout), U"OneTwoTail");
  EXPECT_EQ(layout.lineCount, 3);
  EXPECT_THAT(layout.links, testing::ElementsAre("https://one.example/privacy", "https://two.example/?a=1>2"))
      << "a quoted id keeps a '>' of its own";
  ASSERT_EQ(layout.linkBoxes.size(), 2u) << "one box per link, each on its line";
  // FindLinkAt returns an index into layout.links, or -1 for no link. Of the drawn letters, 0 to 2
  // are "One", 3 to 5 "Two" and 6 to 9 "Tail".
  for (std::size_t n : {0u, 1u, 2u}) EXPECT_EQ(platform::FindLinkAt(layout, CentreOf(layout, n)), 0) << n;
  for (std::size_t n : {3u, 4u, 5u}) EXPECT_EQ(platform::FindLinkAt(layout, CentreOf(layout, n)), 1) << n;
  for (std::size_t n : {6u, 9u}) EXPECT_EQ(platform::FindLinkAt(layout, CentreOf(layout, n)), -1) << "plain text";
  const glm::vec2 onFirstLine = CentreOf(layout, 0);
  EXPECT_EQ(platform::FindLinkAt(layout, {layout.linkBoxes[0].max.x + 40.f, onFirstLine.y}), -1)
      << "right of the link's blank";
  EXPECT_EQ(platform::FindLinkAt(layout, {onFirstLine.x, layout.boundsMax.y + 1.f}), -1) << "above the text";
  // The gap between two letters of a link is part of it; the box spans the line's full height.
  const glm::vec2 between((layout.quads[0].max.x + layout.quads[1].min.x) * 0.5f, layout.linkBoxes[0].max.y - 0.5f);
  EXPECT_EQ(platform::FindLinkAt(layout, between), 0);
}

TEST(TextLayout, AWrappedLinkHasABoxOnEachLineAndABareOrNestedIdIsItsOwn) {
  TextLayoutSettings s = InRect({260.f, 400.f});
  s.alignment = TextAlignment::UpperLeft;
  const TextLayout wrapped = Lay("Read <link=terms>our terms of use</link> now", s);
  ASSERT_GE(wrapped.lineCount, 2);
  EXPECT_THAT(wrapped.links, testing::ElementsAre("terms")) << "an id without quotes is the value itself";
  ASSERT_GE(wrapped.linkBoxes.size(), 2u) << "the link's text spans lines";
  // Boxes on one line share their lower edge. If the set of edges is as large as the list of
  // boxes, no two boxes lie on the same line.
  std::set<float> lines;
  for (const auto& box : wrapped.linkBoxes) {
    EXPECT_EQ(box.link, 0);
    lines.insert(box.min.y);
  }
  EXPECT_EQ(lines.size(), wrapped.linkBoxes.size()) << "one box a line";
  // The drawn text is "Readourtermsofusenow". Its first 'u' is in "our" and its last 'e' in "use",
  // because "now" has no 'e', so the searches land at the start and near the end of the link.
  const std::u32string text = CodePoints(wrapped);
  EXPECT_EQ(platform::FindLinkAt(wrapped, CentreOf(wrapped, text.find(U'R'))), -1);
  EXPECT_EQ(platform::FindLinkAt(wrapped, CentreOf(wrapped, text.find(U'u'))), 0);
  EXPECT_EQ(platform::FindLinkAt(wrapped, CentreOf(wrapped, text.rfind(U'e'))), 0) << "'use', on a later line";
  EXPECT_EQ(platform::FindLinkAt(wrapped, CentreOf(wrapped, text.size() - 1)), -1) << "'now'";

  const TextLayout nested = Lay("<link=\"a\">x<link=\"b\">y</link>z</link>w", InRect({800.f, 100.f}));
  ASSERT_EQ(CodePoints(nested), U"xyzw");
  EXPECT_THAT(nested.links, testing::ElementsAre("a", "b"));
  // Closing the inner link gives the text back to the outer one: x is in "a", y in "b", z in "a"
  // again, and w in none.
  const int expected[] = {0, 1, 0, -1};
  for (std::size_t n = 0; n < 4; ++n) EXPECT_EQ(platform::FindLinkAt(nested, CentreOf(nested, n)), expected[n]) << n;
  EXPECT_EQ(platform::rich_text::StripTags("<link=\"u\">Name</link> "), "Name ");
}

TEST(TextLayout, KerningPullsNeighboursTogether) {
  const TextLayout av = Lay("AV", InRect({400.f, 100.f}));
  const TextLayout aa = Lay("AA", InRect({400.f, 100.f}));
  ASSERT_EQ(av.quads.size(), 2u);
  // The pen moves less after A when V follows than when another A does.
  const float gapAV = av.quads[1].min.x - av.quads[0].min.x;
  const float gapAA = aa.quads[1].min.x - aa.quads[0].min.x;
  const auto& face = FontFamily::Default().Face(FontStyle::Regular);
  const int a = face.GlyphIndex(U'A'), v = face.GlyphIndex(U'V');
  EXPECT_LT(face.Kerning(a, v, 40.f), -0.5f);
  // The distance between two left edges is the advance plus the kerning plus the difference of the
  // glyphs' left bearings. Taking off the first two leaves the bearings, which should be small for
  // both pairs.
  const float vBearing = av.quads[1].min.x - av.quads[0].min.x - (face.Advance(a, 40.f) + face.Kerning(a, v, 40.f));
  const float aBearing = gapAA - face.Advance(a, 40.f);
  EXPECT_NEAR(vBearing, aBearing, 2.f) << "both glyphs hug their pen alike; the gap differs by the kerning";
  EXPECT_LT(gapAV, gapAA - 1.f);
}

TEST(TextLayout, UnknownCodePointsAndBrokenBytesShowTheMissingGlyph) {
  // E2 82 AC is U+20AC and F0 9F 9B B8 is U+1F6F8 in UTF-8, while FF can't occur there and becomes
  // U+FFFD. The hex escape ends at 'z' because that is no hex digit; a letter from a to f would be
  // read as part of it.
  const TextLayout layout = Lay("a\xE2\x82\xAC\xF0\x9F\x9B\xB8\xFFz", InRect({800.f, 100.f}));
  ASSERT_EQ(CodePoints(layout), U"a\u20AC\U0001F6F8\uFFFDz") << "euro sign, a code point DejaVu lacks, a bad byte";
  const auto& face = FontFamily::Default().Face(FontStyle::Regular);
  // Index 0 is the missing glyph. The quad still carries the code point that was asked for.
  EXPECT_EQ(face.GlyphIndex(U'\U0001F6F8'), 0);
  for (const GlyphQuad& q : layout.quads) EXPECT_GT(q.max.x - q.min.x, 1.f) << "each shows something";
}

TEST(TextLayout, ACachedLayoutIsMadeAgainOnlyWhenTextOrSettingsChange) {
  platform::CachedTextLayout cache;
  TextLayoutSettings s = InRect({300.f, 100.f});
  // The first call builds the layout and the second reuses it, hence one build.
  cache.Get("Score 10", s);
  cache.Get("Score 10", s);
  EXPECT_EQ(cache.Builds(), 1u);
  const std::size_t quads = cache.Get("Score 100", s).quads.size();
  EXPECT_EQ(cache.Builds(), 2u);
  EXPECT_EQ(quads, 8u);
  // The text stays the same, so the third build comes from the changed width alone.
  s.rectSize.x = 200.f;
  cache.Get("Score 100", s);
  EXPECT_EQ(cache.Builds(), 3u);
}

TEST(TextLayout, AMissingFontFileIsLoggedOnceAndDrawsHollowBoxes) {
  platform::ScopedLogCapture log(true);
  const std::string path = "/nonexistent/fonts/Missing.ttf";
  // Four faces from one path, loaded twice, still give a single error line.
  const FontFamily family = FontFamily::Load({path, path, path, path});
  FontFamily::Load({path, path, path, path});
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, path));
  ASSERT_TRUE(family.Face(FontStyle::Regular).IsPlaceholder());

  TextLayoutSettings s = InRect({400.f, 100.f});
  // Settings hold a pointer to the family, so the family must outlive the layout call.
  s.family = &family;
  const TextLayout layout = Lay("AB C", s);
  ASSERT_EQ(layout.quads.size(), 3u) << "a box for each letter, none for the space";
  // The box is hollow: its atlas pixels are covered along the edge and empty in the middle.
  const GlyphQuad& q = layout.quads[0];
  const platform::Texture2D& atlas = *layout.textures[q.texture];
  // Texture coordinates run from 0 to 1; multiplied by the atlas size they become pixel positions.
  // lo is on the box's edge and mid inside it.
  const glm::ivec2 lo(q.uvMin * glm::vec2(atlas.Width(), atlas.Height()));
  const glm::ivec2 hi(q.uvMax * glm::vec2(atlas.Width(), atlas.Height()));
  const glm::ivec2 mid = (lo + hi) / 2;
  // Alpha holds the coverage. The rgb stays white even where nothing is covered.
  EXPECT_EQ(atlas.GetPixel32(lo.x, mid.y).a, 255);
  EXPECT_EQ(atlas.GetPixel32(mid.x, lo.y).a, 255);
  EXPECT_EQ(atlas.GetPixel32(mid.x, mid.y).a, 0);
  EXPECT_EQ(atlas.GetPixel32(mid.x, mid.y).r, 255) << "atlas rgb is white";
}

TEST(TextLayout, AnAtlasGrowsKeepingItsGlyphsAndTheTextureOldLayoutsDrawWith) {
  auto& face = FontFamily::Default().Face(FontStyle::Regular);
  // The default faces and their atlases are shared between tests. No other test in this suite lays
  // text out at 60, so this atlas has not been filled by them.
  platform::GlyphAtlas& atlas = face.Atlas(60);
  // Copied, not referenced, because growth changes the texture coordinates and the old ones are
  // needed below.
  const platform::AtlasGlyph first = atlas.Glyph(face.GlyphIndex(U'W'));
  const auto firstTexture = atlas.Texture();
  const int firstHeight = firstTexture->Height();
  // The count is static and not tied to this atlas, so the test compares it before and after.
  const std::uint64_t growths = platform::GlyphAtlas::GrowthCount();
  // The two loops ask for 93 and 191 characters, enough to overflow the first texture.
  for (char32_t c = U'!'; c < U'~'; ++c) atlas.Glyph(face.GlyphIndex(c));
  for (char32_t c = 0xC0; c < 0x17F; ++c) atlas.Glyph(face.GlyphIndex(c));
  ASSERT_GT(platform::GlyphAtlas::GrowthCount(), growths);
  ASSERT_NE(atlas.Texture(), firstTexture);
  const platform::AtlasGlyph& again = atlas.Glyph(face.GlyphIndex(U'W'));
  EXPECT_EQ(again.size, first.size);
  // The same pixels, at the same place in the larger texture.
  const auto& grown = *atlas.Texture();
  // The pixel position is worked out from the old coordinates and the old size, then used in both
  // textures: growth must not move a glyph.
  const glm::ivec2 at(first.uvMin * glm::vec2(firstTexture->Width(), firstTexture->Height()));
  for (int y = 0; y < first.size.y; ++y)
    for (int x = 0; x < first.size.x; ++x)
      ASSERT_EQ(grown.GetPixel32(at.x + x, at.y + y), firstTexture->GetPixel32(at.x + x, at.y + y));
  // The pixel row stays put while the height grows, so v shrinks by the ratio of heights: at twice
  // the height it is halved.
  EXPECT_NEAR(again.uvMax.y, first.uvMax.y * firstHeight / grown.Height(), 1e-6f);
}

}  // namespace

// SPDX-License-Identifier: MIT
// Sprites from the assets folder: PNG files, generated images of every shape, the cache and the
// path a sprite came from, resource lookups, and every kind of file that cannot be used.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Sprites.h"
#include "tests/platform/canvas/CanvasFixture.h"
#include "tests/platform/canvas/PngBytes.h"

namespace canvas_test {
namespace {

using platform::Color32;
using platform::Sprites;
using ::testing::HasSubstr;

// Writes files as assets, loads them by full path or by resource name and checks the pixels,
// names, paths and log lines that result. Loads share a cache keyed by path, so cases that need a
// new sprite use a new path or clear the cache first. A direct load that fails gives null and one
// logged error, a failed resource lookup gives null in silence, and bad values inside a readable
// description are replaced one by one.
std::string Png(int w, int h, const std::vector<Color32>& topDown) { return PngBytes(w, h, topDown); }

class SpritesTest : public CanvasTest {
 protected:
  // Keeps whatever is not Info, so a warning counts as an error too and breaks the tests that
  // expect silence or an exact number of lines.
  std::vector<std::string> Errors(const platform::ScopedLogCapture& log) {
    std::vector<std::string> out;
    for (const auto& line : log.Lines())
      if (line.level != platform::LogLevel::Info) out.push_back(line.text);
    return out;
  }
};

// Green is half transparent, so the PNG test also shows that alpha survives loading and that the
// colour is not scaled by it.
const Color32 kRed(255, 0, 0, 255), kBlue(0, 0, 255, 255), kGreen(0, 255, 0, 128), kClear(0, 0, 0, 0);

TEST_F(SpritesTest, APngLoadsBottomRowFirstAndIsCachedByPath) {
  // Two pixels wide, three rows from the top: red, green, blue. The texture counts y from the
  // bottom, so blue is at y = 0, green at 1 and red at 2.
  WriteAsset("Sprites/Icon.png", Png(2, 3, {kRed, kRed, kGreen, kGreen, kBlue, kBlue}));
  auto sprite = Sprites::Load("Sprites/Icon.png");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->Name(), "Icon");
  EXPECT_EQ(sprite->GetRect(), platform::Rect(0, 0, 2, 3));
  EXPECT_EQ(sprite->NormalizedPivot(), glm::vec2(0.5f));
  const auto& texture = *sprite->GetTexture();
  EXPECT_EQ(texture.GetPixel32(0, 0), kBlue) << "the file's last row is the texture's first";
  EXPECT_EQ(texture.GetPixel32(1, 1), kGreen);
  EXPECT_EQ(texture.GetPixel32(1, 2), kRed);

  EXPECT_EQ(Sprites::Load("Sprites/Icon.png"), sprite);
  EXPECT_EQ(Sprites::PathOf(*sprite), "Sprites/Icon.png");
  // The first sprite is still held here, so the new one cannot simply take over its address, and
  // comparing the two tells a fresh load from a cached one.
  Sprites::ClearCache();
  auto again = Sprites::Load("Sprites/Icon.png");
  EXPECT_NE(again, sprite) << "read again after the cache was cleared";
  EXPECT_EQ(Sprites::PathOf(*sprite), "Sprites/Icon.png") << "a sprite still in use keeps its path";

  auto made = platform::Sprite::Create(std::make_shared<platform::Texture2D>(4, 4), {0, 0, 4, 4}, {0.5f, 0.5f});
  EXPECT_EQ(Sprites::PathOf(*made), "") << "made by code";
}

TEST_F(SpritesTest, GeneratedImagesDrawTheirShapes) {
  // Each case: the description, then pixels that must be the fill (F), the border (B) or the
  // background (-), as (x, y) from the lower left.
  const struct {
    const char* json;
    // Points sit close to the edges they test. With a border of 2, x = 1 is still border and x = 2
    // is the first fill pixel; in the ring of thickness 4, y = 1 is on the band and y = 6 already
    // in the hole. The triangle's filled (1, 1) and empty (1, 18) also pin its point to the top.
    std::vector<std::pair<glm::ivec2, char>> pixels;
  } cases[] = {
      {R"({"size": [20, 10], "shape": "rect"})", {{{0, 0}, 'F'}, {{19, 9}, 'F'}}},
      {R"({"size": [20, 20], "shape": "rect", "border": 2})", {{{0, 0}, 'B'}, {{1, 10}, 'B'}, {{2, 10}, 'F'}}},
      {R"({"size": [20, 20], "shape": "roundedRect", "cornerRadius": 6})",
       {{{0, 0}, '-'}, {{10, 0}, 'F'}, {{0, 10}, 'F'}, {{10, 10}, 'F'}}},
      {R"({"size": [20, 20], "shape": "circle"})", {{{10, 10}, 'F'}, {{0, 0}, '-'}, {{10, 0}, 'F'}, {{2, 2}, '-'}}},
      {R"({"size": [20, 20], "shape": "circle", "border": 3})", {{{10, 10}, 'F'}, {{10, 1}, 'B'}, {{0, 0}, '-'}}},
      {R"({"size": [40, 40], "shape": "ring", "thickness": 4})", {{{20, 20}, '-'}, {{20, 1}, 'F'}, {{20, 6}, '-'}}},
      {R"({"size": [20, 20], "shape": "diamond"})", {{{10, 10}, 'F'}, {{1, 1}, '-'}, {{18, 18}, '-'}}},
      {R"({"size": [20, 20], "shape": "triangle"})", {{{10, 2}, 'F'}, {{1, 1}, 'F'}, {{1, 18}, '-'}, {{18, 18}, '-'}}},
      {R"({"size": [40, 40], "shape": "star"})", {{{20, 20}, 'F'}, {{20, 36}, 'F'}, {{2, 38}, '-'}, {{20, 2}, '-'}}},
      {R"({"size": [40, 40], "shape": "check"})", {{{17, 11}, 'F'}, {{20, 35}, '-'}, {{2, 2}, '-'}}},
      {R"({"size": [40, 40], "shape": "cross"})", {{{20, 20}, 'F'}, {{8, 8}, 'F'}, {{20, 5}, '-'}, {{2, 20}, '-'}}},
  };
  // Fractions are scaled by 255 and rounded, not cut off: 0.8 gives 204, 0.04 gives 10.2 and so
  // 10, and 0.12 gives 30.6 and so 31. The cases name no border colour, so the black is the
  // default.
  const Color32 fill(255, 204, 0, 255), border(0, 0, 0, 255), back(10, 20, 31, 255);
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    std::string json = c.json;
    // Goes in just before the closing brace, so each description must end in that brace with
    // nothing after it and already have a member for the leading comma to follow.
    json.insert(json.size() - 1, R"(, "color": [1, 0.8, 0], "background": [0.04, 0.08, 0.12, 1])");
    // A path of its own for each case, or the cache would hand back the previous shape.
    const std::string path = "Resources/Gen" + std::to_string(n++) + ".sprite.json";
    WriteAsset(path, json);
    auto sprite = Sprites::Load(path);
    ASSERT_NE(sprite, nullptr);
    for (const auto& [at, kind] : c.pixels) {
      const Color32 expected = kind == 'F' ? fill : kind == 'B' ? border : back;
      const Color32 got = sprite->GetTexture()->GetPixel32(at.x, at.y);
      EXPECT_EQ(got, expected) << "pixel (" << at.x << ", " << at.y << ") should be " << kind << ", is " << int(got.r)
                               << "," << int(got.g) << "," << int(got.b) << "," << int(got.a);
    }
  }
  // The background is transparent unless given.
  WriteAsset("Resources/Dot.sprite.json", R"({"size": [8, 8], "shape": "circle"})");
  // With no colour given either, the fill is white. The corner lies outside the circle and shows
  // the background, (4, 4) lies inside it.
  auto dot = Sprites::Load("Resources/Dot.sprite.json");
  ASSERT_NE(dot, nullptr);
  EXPECT_EQ(dot->GetTexture()->GetPixel32(0, 0), kClear);
  EXPECT_EQ(dot->GetTexture()->GetPixel32(4, 4), Color32(255, 255, 255, 255));
  EXPECT_EQ(dot->Name(), "Dot");
}

TEST_F(SpritesTest, ResourcesPreferAPngAndAMissingOneIsQuiet) {
  // The sizes tell the two candidates apart: a width of 1 means the PNG was taken, 4 the generated
  // image.
  WriteAsset("Resources/Icons/Both.png", Png(1, 1, {kRed}));
  WriteAsset("Resources/Icons/Both.sprite.json", R"({"size": [4, 4]})");
  WriteAsset("Resources/Icons/Drawn.sprite.json", R"({"size": [4, 4]})");
  platform::ScopedLogCapture log(true);
  auto both = Sprites::LoadResource("Icons/Both");
  ASSERT_NE(both, nullptr);
  EXPECT_EQ(both->GetTexture()->Width(), 1);
  EXPECT_EQ(Sprites::PathOf(*both), "Resources/Icons/Both.png");
  auto drawn = Sprites::LoadResource("Icons/Drawn");
  ASSERT_NE(drawn, nullptr);
  EXPECT_EQ(Sprites::PathOf(*drawn), "Resources/Icons/Drawn.sprite.json");
  EXPECT_EQ(Sprites::LoadResource("Icons/Missing"), nullptr);
  // A name that climbs out with ".." is as quiet as a missing one, although a file exists under a
  // similar name. Sprites::Load logs an error for such a path.
  EXPECT_EQ(Sprites::LoadResource("../Icons/Both"), nullptr);
  // The message after << is built only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(Errors(log).empty()) << Errors(log).front();
}

TEST_F(SpritesTest, FilesThatCannotBeUsedAreLoggedAndGiveNoSprite) {
  WriteAsset("Sprites/Garbage.png", "not a png at all");
  WriteAsset("Sprites/Icon.bmp", "BM");
  WriteAsset("Sprites/List.sprite.json", "[1, 2]");
  WriteAsset("Sprites/Broken.sprite.json", "{\"size\": [4,");
  // The refused paths end in .png, so it is their location and not their type that is turned down.
  // The list is valid JSON and the broken file is not, yet both get the same message because
  // neither yields an object.
  const struct {
    const char* path;
    const char* says;
  } cases[] = {
      {"Sprites/Missing.png", "no such file"},
      {"../outside.png", "refused"},
      {"/etc/passwd.png", "refused"},
      {"Sprites/Garbage.png", "not a PNG"},
      {"Sprites/Icon.bmp", ".png and .sprite.json"},
      {"Sprites/List.sprite.json", "not a JSON object"},
      {"Sprites/Broken.sprite.json", "not a JSON object"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // A new capture for each case, so that the count below covers this load alone.
    platform::ScopedLogCapture log(true);
    EXPECT_EQ(Sprites::Load(c.path), nullptr);
    const auto errors = Errors(log);
    // Stops the test here on a mismatch, since the lines below index the first error.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr(c.path));
    EXPECT_THAT(errors[0], HasSubstr(c.says));
  }
}

TEST_F(SpritesTest, BadValuesOfAGeneratedImageFallBackToDefaults) {
  WriteAsset("Sprites/Odd.sprite.json",
             R"({"size": [0, 100000], "shape": "hexagon", "color": "red", "border": -1, "glow": 2})");
  platform::ScopedLogCapture log(true);
  auto sprite = Sprites::Load("Sprites/Odd.sprite.json");
  ASSERT_NE(sprite, nullptr);
  // Neither 0 nor 100000 is usable, so both sides fall back to 64.
  EXPECT_EQ(sprite->GetTexture()->Width(), 64);
  EXPECT_EQ(sprite->GetTexture()->Height(), 64);
  // One corner pixel checks three fallbacks: a shape that cuts corners would leave it clear, an
  // outline would make it black, and an unread colour must end up white.
  EXPECT_EQ(sprite->GetTexture()->GetPixel32(0, 0), Color32(255, 255, 255, 255)) << "a white rect";
  const auto errors = Errors(log);
  ASSERT_EQ(errors.size(), 5u);
  // The unknown key is reported first although it stands last in the file; the known keys follow
  // as size, shape, colour and border. A change in the order of these checks breaks the indexes
  // here.
  EXPECT_THAT(errors[0], HasSubstr("\"glow\""));
  EXPECT_THAT(errors[1], HasSubstr("\"size\""));
  EXPECT_THAT(errors[2], HasSubstr("\"shape\""));
  EXPECT_THAT(errors[3], HasSubstr("\"color\""));
  EXPECT_THAT(errors[4], HasSubstr("\"border\""));
}

}  // namespace
}  // namespace canvas_test

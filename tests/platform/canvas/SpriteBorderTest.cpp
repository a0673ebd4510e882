// SPDX-License-Identifier: MIT
// Nine-slice borders of sprites: from a generated image's "sliceBorder", from a PNG's settings
// file, and every border that cannot be used logged with the sprite still loaded.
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

using platform::Sprites;

// Writes small images and their JSON as assets, loads them through Sprites and checks the border
// the sprite ends up with. Settings are written before the first load of their path. A border's x
// and z share the width, its y and w the height; one that does not fit leaves a loaded sprite at
// zero, while SetBorder throws.
std::string Png(int w, int h) { return WhitePng(w, h); }

using SpriteBorder = CanvasTest;

TEST_F(SpriteBorder, GeneratedImagesAndPngSettingsFilesGiveTheBorder) {
  // In a generated image "border" is the drawn outline and "sliceBorder" the nine-slice one, so
  // the 2 must not show up in the result.
  WriteAsset("UI/Frame.sprite.json", R"({"size": [32, 16], "border": 2, "sliceBorder": [6, 3, 5, 4]})");
  WriteAsset("UI/Frame.png", Png(8, 4));
  WriteAsset("UI/Frame.png.json", R"({"border": [2, 1, 3, 1]})");
  WriteAsset("UI/Bare.png", Png(8, 4));
  platform::ScopedLogCapture log(true);
  EXPECT_EQ(Sprites::Load("UI/Frame.sprite.json")->Border(), glm::vec4(6, 3, 5, 4));
  EXPECT_EQ(Sprites::Load("UI/Frame.png")->Border(), glm::vec4(2, 1, 3, 1));
  EXPECT_EQ(Sprites::Load("UI/Bare.png")->Border(), glm::vec4(0.f));
  EXPECT_TRUE(log.Lines().empty()) << log.Texts().front();
}

TEST_F(SpriteBorder, ABorderThatCannotBeUsedIsLoggedAndTheSpriteHasNone) {
  // The third case is too wide by one pixel: 5 + 4 = 9 on a width of 8.
  const char* cases[] = {R"({"border": [1, 2]})", R"({"border": [-1, 0, 0, 0]})", R"({"border": [5, 0, 4, 0]})",
                         R"({"border": "wide"})", R"(not json)"};
  // The number gives each case its own path, so a sprite cached for an earlier case cannot answer
  // for a later one.
  int n = 0;
  for (const char* settings : cases) {
    SCOPED_TRACE(settings);
    const std::string path = "UI/Bad" + std::to_string(n++) + ".png";
    WriteAsset(path, Png(8, 4));
    WriteAsset(path + ".json", settings);
    platform::ScopedLogCapture log(true);
    auto sprite = Sprites::Load(path);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Border(), glm::vec4(0.f));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, path)) << "names the file";
  }
  WriteAsset("UI/Big.sprite.json", R"({"size": [16, 16], "sliceBorder": [0, 10, 0, 10]})");
  platform::ScopedLogCapture log(true);
  EXPECT_EQ(Sprites::Load("UI/Big.sprite.json")->Border(), glm::vec4(0.f));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "sliceBorder"));

  auto sprite = Sprites::Load("UI/Big.sprite.json");
  EXPECT_THROW(sprite->SetBorder({9, 0, 9, 0}), std::invalid_argument);
  EXPECT_THROW(sprite->SetBorder({NAN, 0, 0, 0}), std::invalid_argument);
  // An exact fit is allowed: 8 + 8 = 16 across and 0 + 16 = 16 up, where 9 + 9 = 18 was too much.
  sprite->SetBorder({8, 0, 8, 16});
  EXPECT_EQ(sprite->Border(), glm::vec4(8, 0, 8, 16));
}

}  // namespace
}  // namespace canvas_test

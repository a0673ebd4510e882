// SPDX-License-Identifier: MIT
// Pictures of the real game: the `game` executable run with --screenshot, as the play script and
// CI run it (no display: SDL's offscreen driver on the software rasteriser), and its PNG read
// back. The interface's layout on the picture's screen comes from the real interface scene,
// started in this process on a screen of the same size.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <glm/glm.hpp>

#include "foundation/UserProfile/ProfileModel.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Screen.h"
#include "test_support/TempDir.h"
#include "test_support/UiFixture.h"
#include "tests/app/GameRun.h"

namespace fs = std::filesystem;
using test_support::ReadFile;
using test_support::TempDir;
using test_support::WriteFile;

namespace {

constexpr int kWidth = 405;  // the screen the window opens with
constexpr int kHeight = 720;

using app_test::LastLine;
using app_test::RunGame;
using app_test::RunResult;

// A picture read back from its PNG, addressed as the screen is: pixels, origin bottom-left.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgba;  // top row first, as PNG stores it

  static Picture Load(const fs::path& file) {
    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &p.width, &p.height, &channels, 4);
    if (!data) return {};
    p.rgba.assign(data, data + static_cast<std::size_t>(p.width) * p.height * 4);
    stbi_image_free(data);
    return p;
  }
  glm::vec3 At(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
  }
  /// The mean colour (0..255) of the pixels in [x0, x1) x [y0, y1), clipped to the picture.
  glm::vec3 Mean(int x0, int y0, int x1, int y1) const {
    glm::dvec3 sum(0.0);
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(height, y1); ++y)
      for (int x = std::max(0, x0); x < std::min(width, x1); ++x, ++n) sum += glm::dvec3(At(x, y));
    return n ? glm::vec3(sum / static_cast<double>(n)) : glm::vec3(-1000.f);
  }
  /// The share of the pixels in the rectangle that differ from `colour` by more than `by`.
  double ShareUnlike(int x0, int y0, int x1, int y1, glm::vec3 colour, float by) const {
    int unlike = 0, n = 0;
    for (int y = std::max(0, y0); y < std::min(height, y1); ++y)
      for (int x = std::max(0, x0); x < std::min(width, x1); ++x, ++n) unlike += glm::distance(At(x, y), colour) > by;
    return n ? static_cast<double>(unlike) / n : 0.0;
  }
};

std::string Describe(glm::vec3 c) { return fmt::format("({:.0f}, {:.0f}, {:.0f})", c.r, c.g, c.b); }

// Every save file of a data folder, without the moments of the wall clock (the install and the
// session times), which differ from run to run.
std::map<std::string, std::string> SavedState(const fs::path& dataDir) {
  std::map<std::string, std::string> state;
  for (const auto& entry : fs::directory_iterator(dataDir / "Saves")) {
    std::istringstream lines(ReadFile(entry.path()));
    std::string kept;
    for (std::string line; std::getline(lines, line);)
      if (line.find("Time\":") == std::string::npos && line.find("time\":") == std::string::npos) kept += line + '\n';
    state[entry.path().filename().string()] = kept;
  }
  return state;
}

class GamePictureTest : public test_support::UiGameTest {
 protected:
  void TearDown() override {
    UiGameTest::TearDown();
    platform::Screen::Reset();
  }
  /// Where the interface object at `path` lies on the picture's screen once the main screen of
  /// a fresh start is shown: (x0, y0, x1, y1) in pixels, origin bottom-left.
  std::array<int, 4> LaidOut(const char* path) {
    platform::Screen::SetResolution(kWidth, kHeight);
    if (!Find(path)) Boot();
    platform::GameObject* object = Find(path);
    if (!object) return {0, 0, 0, 0};
    const auto corners = object->GetComponent<platform::RectTransform>()->GetWorldCorners();
    return {static_cast<int>(std::lround(corners[0].x)), static_cast<int>(std::lround(corners[0].y)),
            static_cast<int>(std::lround(corners[2].x)), static_cast<int>(std::lround(corners[2].y))};
  }
};

}  // namespace

// A fresh start's picture at frame 300, shared by the tests that look at it: the main screen
// over the first level.
class FreshStartPicture : public GamePictureTest {
 protected:
  static void SetUpTestSuite() {
    dir_ = new TempDir();
    const fs::path shot = *dir_ / "shot.png";
    run_ = RunGame("--screenshot '" + shot.string() + "' --frames 300 --data-dir '" + (*dir_ / "data").string() + "'");
    picture_ = Picture::Load(shot);
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  void SetUp() override {
    GamePictureTest::SetUp();
    ASSERT_EQ(run_.exitCode, 0) << run_.output;
    ASSERT_EQ(picture_.width, kWidth);
    ASSERT_EQ(picture_.height, kHeight);
  }
  // Parts of the screen that the main screen's interface leaves free.
  static glm::vec3 Sky() { return picture_.Mean(150, 470, 250, 490); }   // below the progress row, above the street
  static glm::vec3 Floor() { return picture_.Mean(10, 250, 60, 330); }   // left, below the middle
  static glm::vec3 Hand() { return picture_.Mean(295, 120, 355, 190); }  // lower right, where it holds the weapon

  static TempDir* dir_;
  static RunResult run_;
  static Picture picture_;
};
TempDir* FreshStartPicture::dir_ = nullptr;
RunResult FreshStartPicture::run_;
Picture FreshStartPicture::picture_;

TEST_F(FreshStartPicture, IsTheScreensSizeAndShowsTheSkyTheFloorAndTheHand) {
  EXPECT_NE(run_.output.find("Picture of frame 300 written to " + (*dir_ / "shot.png").string()), std::string::npos)
      << run_.output;
  EXPECT_EQ(LastLine(run_.output), "Quit after 300 frames");
  EXPECT_GT(glm::distance(Sky(), Floor()), 30.f) << "sky " << Describe(Sky()) << ", floor " << Describe(Floor());
  EXPECT_GT(glm::distance(Hand(), Floor()), 30.f) << "hand " << Describe(Hand()) << ", floor " << Describe(Floor());
}

// The main screen's settings button and level label, over the sky, are drawn where the interface
// lays them out.
TEST_F(FreshStartPicture, ShowsTheMainScreensButtonAndLabelWhereTheyAreLaidOut) {
  const glm::vec3 sky = Sky();
  for (const char* element : {"MainScreen/SettingsButton", "MainScreen/LevelLabel"}) {
    SCOPED_TRACE(element);
    const auto [x0, y0, x1, y1] = LaidOut(element);
    ASSERT_GT(x1 - x0, 4);
    ASSERT_GT(y1 - y0, 4);
    // A label's glyphs cover a few hundredths of its box; a button's fill nearly all of it.
    EXPECT_GT(picture_.ShareUnlike(x0, y0, x1, y1, sky, 40.f), 0.04)
        << "inside (" << x0 << ", " << y0 << ")-(" << x1 << ", " << y1 << ") mean "
        << Describe(picture_.Mean(x0, y0, x1, y1)) << ", sky " << Describe(sky);
  }
}

// The same scripted play with pictures and without ends in the same saves: drawing changes
// nothing the game does. The script taps the main screen, swipes, and claims the reward.
TEST(GamePicture, AScriptedRunSavesTheSameWithAndWithoutPictures) {
  TempDir dir;
  std::string script = "frame 240 tap 0 540 960\n";
  for (int frame = 300; frame < 1400; frame += 60)
    script += fmt::format("frame {} swipe 0 140 1000 940 920 8\n", frame);
  for (int frame = 1500; frame < 2300; frame += 30)
    script += fmt::format("frame {} tapui 1 ResultSuccess/ClaimButton\n", frame);
  script += "frame 2350 key escape\n";
  WriteFile(dir / "play.txt", script);
  const std::string common = " --frames 2400 --touch-script '" + (dir / "play.txt").string() + "'";
  const auto headless = RunGame("--headless --data-dir '" + (dir / "headless").string() + "'" + common);
  ASSERT_EQ(headless.exitCode, 0) << headless.output;
  const auto pictured = RunGame("--screenshot '" + (dir / "shot.png").string() + "' --data-dir '" +
                                (dir / "pictured").string() + "'" + common);
  ASSERT_EQ(pictured.exitCode, 0) << pictured.output;
  const auto expected = SavedState(dir / "headless");
  EXPECT_NE(expected.at("UserProgressData.sav").find("\"currentlevelIndex\": 1"), std::string::npos)
      << "the first level was won\n"
      << expected.at("UserProgressData.sav");
  EXPECT_EQ(SavedState(dir / "pictured"), expected);
}

// A picture that cannot be written ends the run with status 1 and says why in its last line;
// the run itself still quits in order and saves.
TEST(GamePicture, APictureThatCannotBeWrittenEndsTheRunWithStatusOne) {
  TempDir dir;
  fs::create_directories(dir / "folder.png");
  const auto r = RunGame("--screenshot '" + (dir / "folder.png").string() + "' --frames 3 --data-dir '" +
                         (dir / "data").string() + "'");
  EXPECT_EQ(r.exitCode, 1) << r.output;
  const std::string last = LastLine(r.output);
  EXPECT_TRUE(last.starts_with("Error: game: exit 1: the picture was not written: cannot write '" +
                               (dir / "folder.png").string() + "'"))
      << last;
  EXPECT_TRUE(fs::exists(dir / "data/Saves/UserProgressData.sav"));
}

// SPDX-License-Identifier: MIT
// The window's SDL events as touches and mouse buttons, with events made by hand (no display).
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>

#include <fmt/format.h>

#include "platform/Input.h"
#include "platform/Letterbox.h"
#include "platform/Screen.h"
#include "platform/SdlTouchSource.h"
#include "test_support/EngineFixture.h"

using namespace platform;

namespace {

SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.which = which;
  return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 7;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

class SdlTouchSourceTest : public test_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A 540x960 window on the default 1080x1920 screen: one window unit is two pixels.
    source_ = std::make_shared<SdlTouchSource>(540, 960);
    Input::SetTouchSource(source_);
  }
  void TearDown() override {
    Screen::Reset();
    EngineTest::TearDown();
  }
  std::shared_ptr<SdlTouchSource> source_;
};

}  // namespace

TEST_F(SdlTouchSourceTest, LeftButtonIsFingerZeroWithYFlipped) {
  EXPECT_TRUE(source_->HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 959)));
  Frames(1);
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(20.f, 0.f));  // the window's bottom row
  EXPECT_TRUE(Input::GetMouseButtonDown(0));

  source_->HandleEvent(MouseMotion(20, 900));
  Frames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(40.f, 118.f));
  EXPECT_EQ(Input::MousePosition(), glm::vec3(40.f, 118.f, 0.f));

  source_->HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 20, 0));
  Frames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(40.f, 1918.f));  // the window's top row
  EXPECT_TRUE(Input::GetMouseButtonUp(0));

  // Motion without a button moves only the mouse.
  source_->HandleEvent(MouseMotion(1, 1));
  Frames(1);
  EXPECT_EQ(Input::TouchCount(), 0);
  EXPECT_EQ(Input::MousePosition(), glm::vec3(2.f, 1916.f, 0.f));
}

TEST_F(SdlTouchSourceTest, OtherButtonsTouchScreenFingersAndResizes) {
  source_->HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5));
  source_->HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5));
  // A touch-screen finger while the left button holds finger 0.
  source_->HandleEvent(Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f));
  Frames(1);
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(1).position, glm::vec2(540.f, 1440.f));

  // SDL repeats touch-screen fingers as mouse events: they move the mouse but make no finger.
  source_->HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 5, 5, SDL_TOUCH_MOUSEID));
  source_->HandleEvent(Finger(SDL_FINGERMOTION, 9001, 0.25f, 0.5f));
  Frames(1);
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(1).position, glm::vec2(270.f, 960.f));

  source_->HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 5, 5));
  source_->HandleEvent(Finger(SDL_FINGERUP, 9001, 0.25f, 0.5f));
  // The window doubles in width; the screen keeps its size, so a window unit is one pixel across.
  SDL_Event resized{};
  resized.type = SDL_WINDOWEVENT;
  resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  resized.window.data1 = 1080;
  resized.window.data2 = 960;
  EXPECT_TRUE(source_->HandleEvent(resized));
  Frames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);

  source_->HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 479));
  Frames(1);
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(100.f, 960.f));
}

// Device finger ids belong to the device, not to one touch. Reused after a lift, the id starts a
// new touch; going down again without a lift (one that never reached the window) ends the
// earlier touch first, and the moves that follow drive the new one.
TEST_F(SdlTouchSourceTest, AReusedDeviceFingerIdStartsANewTouch) {
  auto touches = [] {
    std::string out;
    for (int i = 0; i < Input::TouchCount(); ++i) {
      const Touch t = Input::GetTouch(i);
      out += fmt::format("{}{}:{}@{},{}", out.empty() ? "" : " ", t.fingerId, static_cast<int>(t.phase), t.position.x,
                         t.position.y);
    }
    return out;
  };
  const int began = static_cast<int>(TouchPhase::Began), moved = static_cast<int>(TouchPhase::Moved);
  const int ended = static_cast<int>(TouchPhase::Ended), canceled = static_cast<int>(TouchPhase::Canceled);

  source_->HandleEvent(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
  Frames(1);
  EXPECT_EQ(touches(), fmt::format("0:{}@540,960", began));
  source_->HandleEvent(Finger(SDL_FINGERUP, 5, 0.5f, 0.5f));
  source_->HandleEvent(Finger(SDL_FINGERDOWN, 5, 0.25f, 0.75f));
  Frames(1);
  EXPECT_EQ(touches(), fmt::format("0:{}@540,960", ended));
  Frames(1);
  EXPECT_EQ(touches(), fmt::format("0:{}@270,480", began));

  source_->HandleEvent(Finger(SDL_FINGERDOWN, 5, 0.75f, 0.25f));  // no lift came before it
  Frames(1);
  EXPECT_EQ(touches(), fmt::format("0:{}@810,1440", canceled));
  Frames(1);
  EXPECT_EQ(touches(), fmt::format("0:{}@810,1440", began));
  source_->HandleEvent(Finger(SDL_FINGERMOTION, 5, 0.5f, 0.25f));
  Frames(1);
  EXPECT_EQ(touches(), fmt::format("0:{}@540,1440", moved));
  source_->HandleEvent(Finger(SDL_FINGERUP, 5, 0.5f, 0.25f));
  Frames(2);
  EXPECT_EQ(touches(), "");
}

TEST(LetterboxTest, TheScreenIsTheLargestCentredNineBySixteenRectThatFits) {
  const struct {
    int width, height;
    PixelRect fit;
  } cases[] = {
      {405, 720, {0, 0, 405, 720}},     // the window as it opens: no bars
      {810, 720, {202, 0, 405, 720}},   // wider: bars left and right
      {405, 1000, {0, 140, 405, 720}},  // taller: bars above and below
      {1000, 1000, {219, 0, 562, 1000}},
      {406, 720, {0, 0, 405, 720}},  // the odd pixel goes to the right bar
      {1, 1, {0, 0, 1, 1}},
      {0, -5, {0, 0, 1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("{}x{}", c.width, c.height));
    EXPECT_EQ(FitAspect(c.width, c.height, 9, 16), c.fit);
    const PixelRect r = FitAspect(c.width, c.height, 9, 16);
    if (r.width > 9) {
      EXPECT_NEAR(static_cast<double>(r.width) / r.height, 9.0 / 16.0, 1.0 / r.height);
    }
  }
}

// A window made wider than the phone's aspect shows the screen between two bars; on a high
// density display its drawable has two pixels per point. The mouse maps through both.
TEST_F(SdlTouchSourceTest, ALetterboxedWindowMapsTheMouseOntoTheScreenAndIgnoresTheBars) {
  Screen::SetResolution(810, 1440);  // the screen is the letterboxed rect, in drawable pixels
  const auto viewport = WindowViewport::Letterboxed(810, 720, 1620, 1440, 9, 16);
  ASSERT_EQ(viewport.screen, (PixelRect{405, 0, 810, 1440}));
  source_->SetViewport(viewport);

  source_->HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 300));   // on the left bar
  source_->HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 700, 300));  // on the right bar
  Frames(1);
  EXPECT_EQ(Input::TouchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButton(1));
  source_->HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 300));
  Frames(1);
  EXPECT_EQ(Input::TouchCount(), 0);

  // The screen's middle: point (405, 359.5) is drawable pixel (810, 720).
  source_->HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 405, 359));
  Frames(1);
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(405.f, 720.f));
  // A drag off the screen's left edge and over the top clamps to its edges.
  source_->HandleEvent(MouseMotion(50, -40));
  Frames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(0.f, 1439.f));
  source_->HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 800, 719));
  Frames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(809.f, 0.f));

  // Once the window sets the viewport, its own size events are the window's to handle.
  SDL_Event resized{};
  resized.type = SDL_WINDOWEVENT;
  resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  resized.window.data1 = 100;
  resized.window.data2 = 100;
  EXPECT_FALSE(source_->HandleEvent(resized));
  EXPECT_EQ(source_->Viewport(), viewport);
}

TEST_F(SdlTouchSourceTest, EscapeAndTheBackKeyGoDownOnceAndRepeatsAreIgnored) {
  auto key = [](SDL_Keycode sym, Uint8 repeat) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
  };
  EXPECT_TRUE(source_->HandleEvent(key(SDLK_ESCAPE, 0)));
  Frames(1);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_FALSE(source_->HandleEvent(key(SDLK_ESCAPE, 1)));
  EXPECT_FALSE(source_->HandleEvent(key(SDLK_a, 0)));
  Frames(1);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(source_->HandleEvent(key(SDLK_AC_BACK, 0)));
  Frames(1);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
}

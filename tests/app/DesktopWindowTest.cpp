// SPDX-License-Identifier: MIT
// The desktop window on SDL's offscreen driver: its OpenGL context and backend, and the game's
// screen that follows its size, letterboxed at the phone's aspect, with the mouse mapped onto it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "DesktopWindow.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/RenderSystem.h"
#include "platform/Screen.h"

namespace {

void PushMouseButton(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  e.button.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
  SDL_PushEvent(&e);
}

TEST(DesktopWindowTest, TheScreenFollowsTheWindowLetterboxedAndTheMouseMapsOntoIt) {
  platform::Engine engine;
  {
    app::DesktopWindow window;
    std::string error;
    ASSERT_TRUE(window.Open("Swing Route", 405, 720, error)) << error;
    EXPECT_EQ(platform::Screen::Width(), 405);
    EXPECT_EQ(platform::Screen::Height(), 720);
    auto frame = [&] {
      EXPECT_TRUE(window.PumpEvents());
      engine.Step(1.f / 60.f);
      window.Present();
    };
    frame();

    // Twice as wide: the screen keeps its 405x720 between two bars of 202 and 203 pixels.
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 810, 720);
    PushMouseButton(SDL_MOUSEBUTTONDOWN, 100, 360);  // on the left bar: no touch
    frame();
    EXPECT_EQ(platform::Screen::Width(), 405);
    EXPECT_EQ(platform::Screen::Height(), 720);
    EXPECT_EQ(platform::Input::TouchCount(), 0);
    PushMouseButton(SDL_MOUSEBUTTONUP, 100, 360);
    PushMouseButton(SDL_MOUSEBUTTONDOWN, 302, 719);  // the screen's bottom row, a hundred pixels in
    frame();
    ASSERT_EQ(platform::Input::TouchCount(), 1);
    EXPECT_EQ(platform::Input::GetTouch(0).position, glm::vec2(100.f, 0.f));
    PushMouseButton(SDL_MOUSEBUTTONUP, 302, 719);
    frame();

    // Twice as large both ways: so is the screen, which fills the window again.
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 810, 1440);
    frame();
    EXPECT_EQ(platform::Screen::Width(), 810);
    EXPECT_EQ(platform::Screen::Height(), 1440);
  }
  // The window's backend goes with it: the engine draws nothing more on a context that is gone.
  engine.Step(1.f / 60.f);
  platform::Screen::Reset();
}

}  // namespace

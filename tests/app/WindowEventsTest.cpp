// SPDX-License-Identifier: MIT
// The window's focus and minimise notices through the real game: minimising the window is a
// phone's application leaving the screen, which loses focus (and so writes the saves) and pauses.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "DesktopWindow.h"
#include "foundation/QuillonCommon/SaveSystem/DataContainer.h"
#include "foundation/UserProfile/ProfileModel.h"
#include "platform/Application.h"
#include "test_support/UiFixture.h"

namespace {

class WindowEventsTest : public test_support::UiGameTest {};

TEST_F(WindowEventsTest, MinimisingWritesTheSavesAsLosingFocusDoesAndRestoringEndsThePause) {
  Boot();
  std::vector<std::string> notices;
  auto focus = platform::Application::FocusChanged().SubscribeScoped(
      [&](bool hasFocus) { notices.push_back(fmt::format("focus {}", hasFocus)); });
  auto pause = platform::Application::PauseChanged().SubscribeScoped(
      [&](bool paused) { notices.push_back(fmt::format("pause {}", paused)); });
  const auto file = QuillonCommon::SaveSystem::DataContainer::SaveLocation() / "SettingsData.sav";
  std::filesystem::remove(file);

  app::RelayWindowEvent(engine(), SDL_WINDOWEVENT_MINIMIZED);
  EXPECT_TRUE(std::filesystem::exists(file)) << "minimising writes the saves";
  app::RelayWindowEvent(engine(), SDL_WINDOWEVENT_FOCUS_LOST);  // the window manager's, after the minimise
  Step(10);
  app::RelayWindowEvent(engine(), SDL_WINDOWEVENT_RESTORED);
  app::RelayWindowEvent(engine(), SDL_WINDOWEVENT_FOCUS_GAINED);
  app::RelayWindowEvent(engine(), SDL_WINDOWEVENT_RESTORED);  // out of a maximised size: no pause to end
  EXPECT_EQ(notices, (std::vector<std::string>{"focus false", "pause true", "pause false", "focus true"}));
  EXPECT_TRUE(platform::Application::HasFocus());
  EXPECT_FALSE(platform::Application::IsPaused());

  std::filesystem::remove(file);
  app::RelayWindowEvent(engine(), SDL_WINDOWEVENT_FOCUS_LOST);
  EXPECT_TRUE(std::filesystem::exists(file)) << "so does losing focus alone";
}

}  // namespace

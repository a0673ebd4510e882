// SPDX-License-Identifier: MIT
// A level played through the real game: started by the start-up entry, opened by the scene flow
// from the saved level index, the play started as a touch on the main screen starts it, the
// finger a scripted touch source that swipes across the middle of the screen. Counts the
// knock-outs, deaths and finishes of the play.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "foundation/Signals/LevelFinishedSignal.h"
#include "foundation/Signals/NpcEliminatedSignal.h"
#include "foundation/Signals/PlayerDeathSignal.h"
#include "foundation/Signals/StartGameSignal.h"
#include "foundation/UserProfile/ProfileModel.h"
#include "gameplay/Game/Controllers/PlayerController.h"
#include "gameplay/Game/Levels/LevelManager.h"
#include "platform/Application.h"
#include "platform/DiContainer.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/ProjectContext.h"
#include "platform/SceneContext.h"
#include "platform/SignalBus.h"
#include "platform/Time.h"
#include "platform/TouchScript.h"
#include "platform/TouchScriptSource.h"
#include "startup/Core/Startup/GameStartup.h"
#include "test_support/UiFixture.h"
#include "ui/UI/MainScreen/MainScreenWindowController.h"
#include "ui/UI/Windows/WindowsController/WindowsController.h"

namespace level_play {

/// A swipe across the middle of the 1080 x 1920 screen every half second from frame `first`,
/// in turn left to right and right to left.
inline std::string Swipes(std::uint64_t first, int count) {
  std::string script;
  for (int i = 0; i < count; ++i)
    script += i % 2 == 0 ? fmt::format("frame {} swipe 0 140 1000 940 920 8\n", first + 30u * i)
                         : fmt::format("frame {} swipe 0 940 920 140 1000 8\n", first + 30u * i);
  return script;
}

class LevelPlayTest : public test_support::UiGameTest {
 protected:
  void TearDown() override {
    platform::Input::SetTouchSource(nullptr);
    subscriptions_.clear();
    UiGameTest::TearDown();
  }

  platform::SignalBus& Bus() const {
    return platform::ProjectContext::Instance()->Container().Resolve<platform::SignalBus>();
  }
  UserProfile::ProfileModel& Profile() const {
    return platform::ProjectContext::Instance()->Container().Resolve<UserProfile::ProfileModel>();
  }
  Game::Levels::LevelManager* Levels() const {
    auto* game = platform::SceneContext::FindByContractName("GameContext");
    return game ? game->Container().TryResolve<Game::Levels::LevelManager>() : nullptr;
  }
  bool IsOpen(const char* scene) const {
    auto* levels = Levels();
    return levels && !levels->IsLoading() && levels->OpenSceneName() == scene;
  }

  /// The main screen, once the interface scene has made it.
  UI::MainScreen::MainScreenWindowController* MainScreen() const {
    auto* ui = platform::SceneContext::FindByContractName("UiContext");
    auto* windows = ui ? ui->Container().TryResolve<UI::Windows::WindowsController::WindowsController>() : nullptr;
    return windows ? windows->Find<UI::MainScreen::MainScreenWindowController>() : nullptr;
  }

  /// Starts the game and steps until the scene flow has opened `scene` and the main screen waits
  /// for the touch that starts the play.
  void Boot(const char* scene) {
    Core::Startup::StartGame();
    ASSERT_TRUE(engine().RunUntil(
        [&] {
          auto* main = MainScreen();
          return IsOpen(scene) && main && main->IsWaitingForTouch();
        },
        1200, test_support::kFrame))
        << "the scene flow did not open " << scene << " under the main screen";
    ASSERT_FALSE(platform::Application::HasFatalError()) << platform::Application::FatalError();
    engine().RunFrames(5, test_support::kFrame);
  }

  /// Quits as the game does (scenes first, then the project context, which saves), and starts a
  /// new engine on the same data folder.
  void Restart() {
    subscriptions_.clear();
    UiGameTest::Restart();
  }

  /// A first start, the saved level index set to row `index` (its predecessor's reward handed
  /// out, so the main screen opens at once), and a restart that opens `scene`.
  void OpenLevel(int index, const char* scene) {
    ASSERT_NO_FATAL_FAILURE(Boot("Level_1"));
    Profile().ProgressData().SetLevelIndex(index);
    Profile().ProgressData().LastLevelRewardIndex = index - 1;
    Restart();
    ASSERT_NO_FATAL_FAILURE(Boot(scene));
  }

  Game::Controllers::PlayerController* Player() const {
    for (platform::Scene* scene : engine_->Scenes())
      for (platform::GameObject* object : scene->AllObjects())
        if (auto* context = object->GetComponent<platform::SceneContext>())
          if (auto* player = context->Container().TryResolve<Game::Controllers::PlayerController>()) return player;
    return nullptr;
  }

  /// Starts the play as a touch on the main screen does, counting what happens from then on, and
  /// with `swipes` swipes every half second when it is above 0.
  void StartPlay(int swipes) {
    subscriptions_.push_back(Bus().SubscribeScoped<Signals::NpcEliminatedSignal>(
        [this](const Signals::NpcEliminatedSignal&) { ++eliminated_; }));
    subscriptions_.push_back(
        Bus().SubscribeScoped<Signals::PlayerDeathSignal>([this](const Signals::PlayerDeathSignal&) { ++deaths_; }));
    subscriptions_.push_back(Bus().SubscribeScoped<Signals::LevelFinishedSignal>(
        [this](const Signals::LevelFinishedSignal&) { ++finished_; }));
    bool started = false;
    auto start =
        Bus().SubscribeScoped<Signals::StartGameSignal>([&](const Signals::StartGameSignal&) { started = true; });
    // The main screen hides, the game screen shows and the play starts.
    ASSERT_NE(MainScreen(), nullptr);
    ASSERT_TRUE(MainScreen()->StartPlay());
    ASSERT_TRUE(engine().RunUntil([&] { return started; }, 120, test_support::kFrame));
    if (swipes > 0)
      platform::Input::SetTouchSource(std::make_shared<platform::TouchScriptSource>(
          platform::TouchScript::Parse(Swipes(platform::Time::FrameCount() + 30, swipes), "swipes")));
  }

  std::vector<platform::ScopedSubscription> subscriptions_;
  int eliminated_ = 0;
  int deaths_ = 0;
  int finished_ = 0;
};

}  // namespace level_play

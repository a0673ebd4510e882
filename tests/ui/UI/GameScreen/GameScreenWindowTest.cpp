// SPDX-License-Identifier: MIT
// The game screen through the real game: the start-up runs the splash, loading, game and
// interface scenes, a play starts as the main screen starts it (the main screen hidden, the game
// screen shown, the start-game signal fired), and the gameplay's signals arrive on the project's
// signal bus, from a real level where the behaviour needs one (the combat level Level_4, row 3
// of the level table, and the boss level Level_3, row 2).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "foundation/Signals/BossHealthUpdateSignal.h"
#include "foundation/Signals/InGameShopSignal.h"
#include "foundation/Signals/LevelFinishedSignal.h"
#include "foundation/Signals/NpcEliminatedSignal.h"
#include "foundation/Signals/PlayerDeathSignal.h"
#include "foundation/Signals/RestartLevelSignal.h"
#include "foundation/Signals/SetTimePauseSignal.h"
#include "foundation/Signals/StartGameSignal.h"
#include "foundation/UserProfile/ProfileModel.h"
#include "gameplay/Game/Vfx/RootVfxView.h"
#include "platform/Engine.h"
#include "platform/Forget.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/ParticleSystem.h"
#include "platform/Scene.h"
#include "platform/SignalBus.h"
#include "platform/Time.h"
#include "test_support/UiFixture.h"
#include "ui/UI/GameScreen/GameScreenWindowController.h"
#include "ui/UI/GameScreen/GameScreenWindowModel.h"
#include "ui/UI/MainScreen/MainScreenWindowController.h"
#include "ui/UI/Windows/InGameShopWindow/InGameShopWindowController.h"
#include "ui/UI/Windows/ResultWindows/ResultDeathWindowController.h"
#include "ui/UI/Windows/ResultWindows/ResultScreenWindowModel.h"
#include "ui/UI/Windows/ResultWindows/ResultSuccessWindowController.h"
#include "ui/UI/Windows/Settings/SettingsMenuController.h"
#include "ui/UI/Windows/WindowsController/WindowsController.h"

namespace {

using UI::GameScreen::GameScreenWindowController;
using UI::GameScreen::GameScreenWindowView;
using UI::Windows::ResultWindows::ResultDeathWindowController;
using UI::Windows::ResultWindows::ResultSuccessWindowController;

constexpr int kCombatLevel = 3;  // Level_4: five characters
constexpr int kCombatLevelCharacters = 5;
constexpr int kBossLevel = 2;  // Level_3
constexpr int kFramesPerSecond = 60;

class GameScreenTest : public test_support::UiGameTest {
 protected:
  platform::SignalBus& Bus() { return Project<platform::SignalBus>(); }

  template <class T>
  bool IsOnTop() {
    const auto& opened = Windows().OpenedWindows();
    return !opened.empty() && opened.back() == Windows().Find<T>();
  }
  template <class T>
  bool IsOnAStack() {
    auto* controller = Windows().Find<T>();
    if (!controller) return false;
    for (auto* window : Windows().OpenedWindows())
      if (window == controller) return true;
    for (auto* window : Windows().OpenedModalWindows())
      if (window == controller) return true;
    return false;
  }

  GameScreenWindowView& View() {
    auto* controller = Windows().Find<GameScreenWindowController>();
    EXPECT_NE(controller, nullptr);
    return *controller->WindowView.Get();
  }
  GameScreenWindowController& Controller() { return *Windows().Find<GameScreenWindowController>(); }

  /// The text of the active label at `path`.
  std::string Label(const char* path) {
    auto* object = Find(path);
    auto* text = object ? object->GetComponent<platform::Text>() : nullptr;
    return text ? text->text : "<missing " + std::string(path) + ">";
  }
  float HealthFill() { return View().healthBarBoss.Get()->FillAmount(); }

  /// A play started as the main screen starts one: the per-play counters reset, the main screen
  /// hidden, the game screen shown and unlocked, the start-game signal fired.
  void StartPlay() {
    Ui<UI::Windows::ResultWindows::ResultScreenWindowModel>().Reset();
    auto& windows = Windows();
    platform::RunAndForget([&windows]() -> platform::Task<void> {
      co_await windows.HideWindow();
      co_await windows.ShowWindow<GameScreenWindowController>();
    });
    ASSERT_TRUE(RunUntil([&] { return IsOnTop<GameScreenWindowController>() && View().IsSettingsActive(); }, 120))
        << "the game screen was not shown";
    Bus().Fire(Signals::StartGameSignal{});
    Step(2);
  }

  /// Swipes across the middle of the screen, to and fro, `count` times.
  void QueueSwipes(int count) {
    for (int i = 0; i < count; ++i) {
      if (i % 2 == 0)
        Swipe({140.f, 1000.f}, {940.f, 920.f}, 8);
      else
        Swipe({940.f, 920.f}, {140.f, 1000.f}, 8);
      for (int pause = 0; pause < 22; ++pause) touches_->PushFrame({});
    }
  }

  bool VictoryEffectPlaying() {
    for (platform::Scene* scene : engine().Scenes())
      for (platform::GameObject* object : scene->AllObjects())
        if (object->GetComponent<Game::Vfx::RootVfxView>())
          for (platform::GameObject* part : scene->AllObjects())
            if (auto* particles = part->GetComponent<platform::ParticleSystem>())
              if (particles->IsPlaying()) return true;
    return false;
  }
};

}  // namespace

TEST_F(GameScreenTest, FirstShowOnACommonLevelCountsTheEnemiesPresentAndShowsNoBanner) {
  ASSERT_NO_FATAL_FAILURE(Boot());
  ASSERT_NO_FATAL_FAILURE(SetLevelIndexAndRestart(kCombatLevel));
  ASSERT_NO_FATAL_FAILURE(StartPlay());

  EXPECT_NE(Find("GameScreen/CommonLevel"), nullptr);
  EXPECT_EQ(Find("GameScreen/BossLevel"), nullptr);
  EXPECT_EQ(Find("GameScreen/BossHealthBar"), nullptr);
  EXPECT_EQ(Label("GameScreen/KillCounterText"), "0/" + std::to_string(kCombatLevelCharacters));
  EXPECT_EQ(Label("GameScreen/LevelText"), "LEVEL " + std::to_string(Profile().GlobalLevelIndex() + 1));
  EXPECT_NE(Find("GameScreen/SettingsButton"), nullptr);
  EXPECT_EQ(Find("GameScreen/TimingTapWidget"), nullptr);

  // No banner follows on a common level.
  for (int frame = 0; frame < 2 * kFramesPerSecond; ++frame) {
    Step();
    ASSERT_EQ(Find("GameScreen/BossfightBanner"), nullptr) << "frame " << frame;
  }
}

TEST_F(GameScreenTest, KillsCountUpAndAWonLevelOpensTheSuccessWindowAfterTheConfetti) {
  ASSERT_NO_FATAL_FAILURE(Boot());
  ASSERT_NO_FATAL_FAILURE(SetLevelIndexAndRestart(kCombatLevel));
  ASSERT_NO_FATAL_FAILURE(StartPlay());

  int kills = 0;
  int finished = 0;
  double finishedAt = 0.0;
  auto killed = Bus().SubscribeScoped<Signals::NpcEliminatedSignal>([&] { ++kills; });
  auto won = Bus().SubscribeScoped<Signals::LevelFinishedSignal>([&] {
    ++finished;
    finishedAt = platform::Time::UnscaledTime();
  });
  QueueSwipes(240);

  ASSERT_TRUE(RunUntil([&] { return kills >= 1; }, 3000)) << "no character was knocked down";
  EXPECT_EQ(Label("GameScreen/KillCounterText"), "1/" + std::to_string(kCombatLevelCharacters));
  ASSERT_TRUE(RunUntil([&] { return finished > 0; }, 7200)) << "the level was not won";
  EXPECT_EQ(Label("GameScreen/KillCounterText"), std::to_string(kills) + "/" + std::to_string(kCombatLevelCharacters));

  Step();
  EXPECT_TRUE(VictoryEffectPlaying());
  EXPECT_FALSE(View().IsSettingsActive()) << "the view stays locked after the level's end";
  EXPECT_TRUE(IsOnTop<GameScreenWindowController>()) << "the success window waits for the confetti";

  ASSERT_TRUE(RunUntil([&] { return IsOnTop<ResultSuccessWindowController>(); }, 10 * kFramesPerSecond));
  EXPECT_GE(platform::Time::UnscaledTime() - finishedAt, View().DelayAfterConfetty() - 0.05);
  EXPECT_EQ(Windows().OpenedWindows().size(), 1u);
}

TEST_F(GameScreenTest, ADeathOpensTheDeathWindowAtOnce) {
  ASSERT_NO_FATAL_FAILURE(Boot());
  ASSERT_NO_FATAL_FAILURE(SetLevelIndexAndRestart(kCombatLevel));
  ASSERT_NO_FATAL_FAILURE(StartPlay());

  int deaths = 0;
  auto died = Bus().SubscribeScoped<Signals::PlayerDeathSignal>([&] { ++deaths; });
  // A player who does nothing is struck down at the first wait point.
  ASSERT_TRUE(RunUntil([&] { return deaths > 0; }, 7200)) << "the player was not struck";
  EXPECT_FALSE(View().IsSettingsActive());
  ASSERT_TRUE(RunUntil([&] { return IsOnTop<ResultDeathWindowController>(); }, 3));
  EXPECT_EQ(Windows().OpenedWindows().size(), 1u);
}

TEST_F(GameScreenTest, APlayEndsOnceWhicheverOfLevelEndAndDeathComesFirst) {
  ASSERT_NO_FATAL_FAILURE(Boot());

  // A death in the confetti delay opens no death window; the success window follows the delay,
  // also with the game paused (the delay runs in real time).
  ASSERT_NO_FATAL_FAILURE(StartPlay());
  Bus().Fire(Signals::LevelFinishedSignal{});
  Step(10);
  Bus().Fire(Signals::PlayerDeathSignal{});
  Bus().Fire(Signals::SetTimePauseSignal{.IsPaused = true});
  const bool success = RunUntil(
      [&] {
        EXPECT_FALSE(IsOnAStack<ResultDeathWindowController>());
        return IsOnTop<ResultSuccessWindowController>();
      },
      static_cast<int>(View().DelayAfterConfetty() * kFramesPerSecond) + 30);
  EXPECT_TRUE(success);
  Step(60);
  EXPECT_TRUE(IsOnTop<ResultSuccessWindowController>());
  EXPECT_EQ(Windows().OpenedWindows().size(), 1u);
  Bus().Fire(Signals::SetTimePauseSignal{.IsPaused = false});

  // After a death, the level's finish runs nothing: the death window stays, alone.
  ASSERT_NO_FATAL_FAILURE(StartPlay());
  Bus().Fire(Signals::PlayerDeathSignal{});
  Step(2);
  Bus().Fire(Signals::LevelFinishedSignal{});
  Step(static_cast<int>(View().DelayAfterConfetty() * kFramesPerSecond) + 60);
  EXPECT_TRUE(IsOnTop<ResultDeathWindowController>());
  EXPECT_FALSE(IsOnAStack<ResultSuccessWindowController>());
  EXPECT_EQ(Windows().OpenedWindows().size(), 1u);
}

TEST_F(GameScreenTest, BossHealthUpdatesMoveTheBarAndAMissingMaximumEmptiesIt) {
  ASSERT_NO_FATAL_FAILURE(Boot());
  ASSERT_NO_FATAL_FAILURE(StartPlay());
  constexpr int kTween = kFramesPerSecond / 2;  // 0.5 s

  // Full health: the bar shows, snaps to empty and fills up.
  Bus().Fire(Signals::BossHealthUpdateSignal{.Health = 10, .MaxHealth = 10});
  EXPECT_TRUE(View().goRootBossHealthBar->ActiveSelf()) << "the bar is switched on";
  EXPECT_FLOAT_EQ(HealthFill(), 0.f);
  Step(kTween / 2);
  EXPECT_GT(HealthFill(), 0.f);
  EXPECT_LT(HealthFill(), 1.f);
  Step(kTween / 2 + 2);
  EXPECT_FLOAT_EQ(HealthFill(), 1.f);

  // Half: from where it is down to 0.5.
  Bus().Fire(Signals::BossHealthUpdateSignal{.Health = 5, .MaxHealth = 10});
  Step(kTween / 2);
  EXPECT_GT(HealthFill(), 0.5f);
  EXPECT_LT(HealthFill(), 1.f);
  Step(kTween / 2 + 2);
  EXPECT_FLOAT_EQ(HealthFill(), 0.5f);

  // No maximum to measure by, or health outside it: an empty or a full bar, never a NaN.
  struct Case {
    int health, maxHealth;
    float fill;
  };
  for (const Case c : {Case{0, 0, 0.f}, Case{3, 0, 0.f}, Case{5, -10, 0.f}, Case{-4, 10, 0.f}, Case{7, 5, 1.f}}) {
    Bus().Fire(Signals::BossHealthUpdateSignal{.Health = c.health, .MaxHealth = c.maxHealth});
    for (int frame = 0; frame < kTween + 2; ++frame) {
      Step();
      ASSERT_TRUE(std::isfinite(HealthFill())) << c.health << "/" << c.maxHealth;
    }
    EXPECT_FLOAT_EQ(HealthFill(), c.fill) << c.health << "/" << c.maxHealth;
  }
}

TEST_F(GameScreenTest, TheBossBannerFollowsTheFirstShowAndIsCalledOffByTheLevelEnd) {
  ASSERT_NO_FATAL_FAILURE(Boot());
  ASSERT_NO_FATAL_FAILURE(SetLevelIndexAndRestart(kBossLevel));

  ASSERT_NO_FATAL_FAILURE(StartPlay());
  EXPECT_NE(Find("GameScreen/BossLevel"), nullptr);
  EXPECT_EQ(Find("GameScreen/CommonLevel"), nullptr);
  EXPECT_EQ(Find("GameScreen/BossHealthBar"), nullptr) << "the bar waits for the first health update";
  EXPECT_TRUE(Controller().IsBossBannerPending());
  ASSERT_TRUE(RunUntil([&] { return Find("GameScreen/BossfightBanner") != nullptr; }, kFramesPerSecond + 10));

  // A level that ends within the banner's second calls it off: no banner, ever.
  ASSERT_NO_FATAL_FAILURE(StartPlay());
  EXPECT_TRUE(Controller().IsBossBannerPending());
  Step(kFramesPerSecond / 3);
  Bus().Fire(Signals::LevelFinishedSignal{});
  EXPECT_FALSE(Controller().IsBossBannerPending());
  for (int frame = 0; frame < 2 * kFramesPerSecond; ++frame) {
    Step();
    ASSERT_EQ(Find("GameScreen/BossfightBanner"), nullptr) << "frame " << frame;
  }
  ASSERT_TRUE(RunUntil([&] { return IsOnTop<ResultSuccessWindowController>(); }, 5 * kFramesPerSecond));

  // So does a death.
  ASSERT_NO_FATAL_FAILURE(StartPlay());
  Bus().Fire(Signals::PlayerDeathSignal{});
  EXPECT_FALSE(Controller().IsBossBannerPending());
}

TEST_F(GameScreenTest, SettingsOpenOnlyWhileTheViewIsUnlockedAndPauseTheGame) {
  ASSERT_NO_FATAL_FAILURE(Boot());
  ASSERT_NO_FATAL_FAILURE(StartPlay());
  auto& windowSettings = Profile().WindowSettingsData();

  // Locked after the level's end: the click is ignored.
  Bus().Fire(Signals::LevelFinishedSignal{});
  ASSERT_TRUE(TapUi("GameScreen/SettingsButton"));
  Step(5);
  EXPECT_TRUE(Windows().OpenedModalWindows().empty());
  EXPECT_FALSE(windowSettings.isPause);
  ASSERT_TRUE(RunUntil([&] { return IsOnTop<ResultSuccessWindowController>(); }, 5 * kFramesPerSecond));

  // Unlocked: the settings modal opens over the game screen, with the pause flag set.
  ASSERT_NO_FATAL_FAILURE(StartPlay());
  ASSERT_TRUE(TapUi("GameScreen/SettingsButton"));
  Step(5);
  ASSERT_FALSE(Windows().OpenedModalWindows().empty());
  EXPECT_EQ(Windows().OpenedModalWindows().back(), Windows().Find<UI::Windows::Settings::SettingsMenuController>());
  EXPECT_TRUE(windowSettings.isPause);
  EXPECT_TRUE(IsOnTop<GameScreenWindowController>());
}

TEST_F(GameScreenTest, RestartReturnsToTheMainScreen) {
  ASSERT_NO_FATAL_FAILURE(Boot());
  ASSERT_NO_FATAL_FAILURE(StartPlay());
  Bus().Fire(Signals::RestartLevelSignal{});
  ASSERT_TRUE(RunUntil([&] { return IsOnTop<UI::MainScreen::MainScreenWindowController>(); }, 120));
  EXPECT_FALSE(IsOnAStack<GameScreenWindowController>());
  EXPECT_EQ(Windows().OpenedWindows().size(), 1u);
}

TEST_F(GameScreenTest, TheInGameShopStopOpensItsModalWindowAndItsCloseChangesNothing) {
  ASSERT_NO_FATAL_FAILURE(Boot());
  ASSERT_NO_FATAL_FAILURE(StartPlay());

  Bus().Fire(Signals::InGameShopSignal{.Active = false});
  Step(5);
  EXPECT_TRUE(Windows().OpenedModalWindows().empty());
  EXPECT_TRUE(IsOnTop<GameScreenWindowController>());

  Bus().Fire(Signals::InGameShopSignal{.Active = true});
  Step(5);
  ASSERT_EQ(Windows().OpenedModalWindows().size(), 1u);
  EXPECT_EQ(Windows().OpenedModalWindows().back(),
            Windows().Find<UI::Windows::InGameShopWindow::InGameShopWindowController>());
  EXPECT_TRUE(IsOnTop<GameScreenWindowController>());
}

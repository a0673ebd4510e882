// SPDX-License-Identifier: MIT
// The bonus level played through the real game: started by the start-up entry at the saved level
// index, the play started by a touch on the main screen, the finger a scripted touch source. The
// run brings the player to the jester, whose timing tap the player stops with one tap: the harder
// the tap (the higher the pointer), the farther the jester's body flies and the more walls it
// breaks; the level finishes after the last wall, and the success window's claim pays the
// eliminations' reward times the multiplier of the last wall broken.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/DataEntities/Generated/LevelEntityData.h"
#include "foundation/Signals/ChangeBonusMultiplierSignal.h"
#include "foundation/Signals/LevelFinishImmediatelySignal.h"
#include "foundation/Signals/LevelFinishedSignal.h"
#include "foundation/Signals/StartGameSignal.h"
#include "foundation/Signals/TimingTapCompleteSignal.h"
#include "foundation/UserProfile/ProfileModel.h"
#include "gameplay/Game/Environment/BonusWallData.h"
#include "gameplay/Game/Levels/LevelManager.h"
#include "platform/Application.h"
#include "platform/GameObject.h"
#include "platform/Sdk.h"
#include "platform/SdkSettings.h"
#include "platform/SignalBus.h"
#include "platform/Time.h"
#include "test_support/UiFixture.h"
#include "ui/UI/Widget/TimingTapWidget.h"

namespace {

constexpr const char* kBonusLevel = "Level_9";
constexpr int kMoneyPerElimination = 10;  // the bonus level's row

class BonusLevelTest : public test_support::UiGameTest {
 protected:
  void TearDown() override {
    subscriptions_.clear();
    UiGameTest::TearDown();
  }

  platform::SignalBus& Bus() { return Project<platform::SignalBus>(); }

  /// The bonus level's row of the level table.
  int BonusRow() {
    const auto& rows = Project<DataEntities::Generated::LevelEntityData>().Entities();
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (rows[i].SceneName() == kBonusLevel) return static_cast<int>(i);
    ADD_FAILURE() << kBonusLevel << " is not in the level table";
    return 0;
  }
  int RowCount() { return static_cast<int>(Project<DataEntities::Generated::LevelEntityData>().Entities().size()); }

  std::string OpenLevel() const {
    auto* game = platform::SceneContext::FindByContractName("GameContext");
    auto* levels = game ? game->Container().TryResolve<Game::Levels::LevelManager>() : nullptr;
    return levels && !levels->IsLoading() ? levels->OpenSceneName() : std::string();
  }

  /// A first start, then the saved level index set to the bonus level (the previous level's
  /// reward handed out, so the main screen opens at once) and a restart that opens it.
  void OpenBonusLevel() {
    ASSERT_NO_FATAL_FAILURE(Boot());
    row_ = BonusRow();
    Profile().ProgressData().LastLevelRewardIndex = row_ - 1;
    ASSERT_NO_FATAL_FAILURE(SetLevelIndexAndRestart(row_));
    ASSERT_EQ(OpenLevel(), kBonusLevel);
    platform::Sdk::ConfigureAds(
        platform::SdkSettings::Parse(R"({"ads": {"rewarded": "unavailable", "interstitial": "unavailable"}})", "test")
            .ads);
    subscriptions_.push_back(Bus().SubscribeScoped<Signals::ChangeBonusMultiplierSignal>(
        [this](const Signals::ChangeBonusMultiplierSignal& s) { multipliers_.push_back(s.Value); }));
    subscriptions_.push_back(Bus().SubscribeScoped<Signals::TimingTapCompleteSignal>(
        [this](const Signals::TimingTapCompleteSignal& s) { tapValues_.push_back(s.Value); }));
    subscriptions_.push_back(Bus().SubscribeScoped<Signals::LevelFinishImmediatelySignal>([this] {
      ++finishes_;
      finishedAt_ = platform::Time::GameTime();
    }));
    subscriptions_.push_back(Bus().SubscribeScoped<Signals::LevelFinishedSignal>([this] { ++levelsFinished_; }));
  }

  UI::Widget::TimingTapWidget* Widget() {
    platform::GameObject* object = Find("TimingTapWidget");
    return object ? object->GetComponent<UI::Widget::TimingTapWidget>() : nullptr;
  }

  std::vector<Game::Environment::BonusWallData*> Walls() {
    std::vector<Game::Environment::BonusWallData*> out;
    for (platform::Scene* scene : engine().Scenes())
      for (platform::GameObject* object : scene->AllObjects())
        if (auto* wall = object->GetComponent<Game::Environment::BonusWallData>()) out.push_back(wall);
    return out;
  }

  int row_ = 0;
  std::vector<platform::ScopedSubscription> subscriptions_;
  std::vector<float> multipliers_;
  std::vector<float> tapValues_;
  int finishes_ = 0;
  int levelsFinished_ = 0;
  double finishedAt_ = -1.0;
};

// One tap during the timing tap ends the level: a tap with the pointer low launches the body
// softly and it breaks no wall (multiplier 1); one with the pointer high breaks every wall, the
// last worth 5. The claim pays one elimination's coins times that multiplier, and the level index
// moves on.
TEST_F(BonusLevelTest, OneTapLaunchesTheJesterThroughTheWallsAndTheClaimPaysTheRewardTimesTheMultiplier) {
  struct Case {
    const char* name;
    float low, high;  // the pointer's height at which the finger goes down
    int wallsBroken;
    float multiplier;
  };
  for (const Case& c : {Case{"a soft tap", 0.f, 0.05f, 0, 1.f}, Case{"a middling tap", 0.5f, 0.6f, 2, 3.f},
                        Case{"a hard tap", 0.95f, 1.f, 3, 5.f}}) {
    SCOPED_TRACE(c.name);
    multipliers_.clear();
    tapValues_.clear();
    finishes_ = levelsFinished_ = 0;
    ASSERT_NO_FATAL_FAILURE(OpenBonusLevel());
    const int coinsBefore = Profile().CurrencyCount();
    ASSERT_EQ(Walls().size(), 3u);

    // A touch on the main screen starts the play; the run brings the player to the jester, who
    // asks for the timing tap.
    bool started = false;
    auto start = Bus().SubscribeScoped<Signals::StartGameSignal>([&] { started = true; });
    Tap({540.f, 960.f});
    ASSERT_TRUE(RunUntil([&] { return started; }, 120));
    ASSERT_TRUE(RunUntil([&] { return Widget() && Widget()->IsRunning(); }, 900)) << "the timing tap never showed";
    ASSERT_TRUE(RunUntil(
        [&] {
          const float value = Widget()->CurrentValue();
          return value >= c.low && value <= c.high && Widget()->SwingProgress() < 1.f;
        },
        600));
    Tap({540.f, 960.f});
    ASSERT_TRUE(RunUntil([&] { return !tapValues_.empty(); }, 10));
    EXPECT_GE(tapValues_[0], c.low - 0.05f);
    EXPECT_LE(tapValues_[0], c.high + 0.05f);

    // The body flies, the walls break, and the level finishes 3 s of game time after the last.
    ASSERT_TRUE(RunUntil([&] { return finishes_ > 0; }, 6000)) << "the level never finished";
    EXPECT_EQ(levelsFinished_, 1);
    int broken = 0;
    for (auto* wall : Walls()) broken += wall->IsBroken() ? 1 : 0;
    EXPECT_EQ(broken, c.wallsBroken);
    ASSERT_FALSE(multipliers_.empty());
    EXPECT_EQ(multipliers_.front(), 1.f) << "the launch";
    EXPECT_EQ(multipliers_.size(), 1u + c.wallsBroken);
    EXPECT_EQ(multipliers_.back(), c.multiplier);

    // The success window's claim, tapped through the interface.
    ASSERT_TRUE(WaitAndTapUi("ResultSuccess/ClaimButton", 1800)) << "no success window to claim";
    ASSERT_TRUE(RunUntil([&] { return Profile().CurrencyCount() != coinsBefore; }, 600));
    EXPECT_EQ(Profile().CurrencyCount(), coinsBefore + static_cast<int>(1 * kMoneyPerElimination * c.multiplier))
        << "one elimination (the jester) times its coins times the multiplier";
    EXPECT_EQ(Profile().LevelIndex(), (row_ + 1) % RowCount());
    ASSERT_TRUE(RunUntil([&] { return !OpenLevel().empty() && OpenLevel() != kBonusLevel; }, 1200))
        << "the next level did not open";
    EXPECT_FALSE(platform::Application::HasFatalError());
    Restart();
  }
}

}  // namespace

// SPDX-License-Identifier: MIT
// The boss level played through the real game: started by the start-up entry, opened by the
// scene flow from the saved level index, the finger a scripted touch source. A player who swipes
// across the middle of the screen every half second bats the rider's rockets back into the
// helicopter, three times, and finishes the level, the game screen's boss bar following each
// point of health; one who does nothing is struck down by the first rocket.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "foundation/Signals/BossHealthUpdateSignal.h"
#include "foundation/Signals/LevelFinishedSignal.h"
#include "foundation/Signals/NpcEliminatedSignal.h"
#include "foundation/Signals/PlayerDeathSignal.h"
#include "foundation/Signals/StartGameSignal.h"
#include "foundation/UserProfile/ProfileModel.h"
#include "gameplay/Game/Controllers/HelicopterNPC.h"
#include "gameplay/Game/Controllers/PlayerController.h"
#include "gameplay/Game/Levels/LevelManager.h"
#include "platform/Application.h"
#include "platform/DiContainer.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/Input.h"
#include "platform/ProjectContext.h"
#include "platform/SceneContext.h"
#include "platform/SignalBus.h"
#include "platform/Time.h"
#include "platform/TouchScript.h"
#include "platform/TouchScriptSource.h"
#include "startup/Core/Startup/GameStartup.h"
#include "test_support/UiFixture.h"
#include "tests/startup/Core/Startup/LevelPlayFixture.h"
#include "ui/UI/GameScreen/GameScreenWindowView.h"
#include "ui/UI/MainScreen/MainScreenWindowController.h"
#include "ui/UI/Windows/WindowsController/WindowsController.h"

namespace {

using Game::Controllers::HelicopterNPC;
using Game::Controllers::PlayerController;

constexpr int kBossLevelIndex = 7;  // row of the level table
constexpr const char* kBossLevel = "Level_8";

class BossLevelTest : public level_play::LevelPlayTest {
 protected:
  template <class T>
  T* Find() const {
    for (platform::Scene* scene : engine_->Scenes())
      if (T* found = scene->FindObjectOfType<T>(true)) return found;
    return nullptr;
  }

  /// A first start, the saved level index set to the boss level, and a restart that opens it.
  void OpenBossLevel() {
    ASSERT_NO_FATAL_FAILURE(OpenLevel(kBossLevelIndex, kBossLevel));
    ASSERT_NE(Find<HelicopterNPC>(), nullptr);
  }

  /// Starts the play (with swipes when `swipes`), also following the boss's health.
  void StartPlay(bool swipes) {
    subscriptions_.push_back(
        Bus().SubscribeScoped<Signals::BossHealthUpdateSignal>([this](const Signals::BossHealthUpdateSignal& s) {
          health_.push_back(s.Health);
          maxHealth_ = s.MaxHealth;
          lastHealthFrame_ = platform::Time::FrameCount();
        }));
    ASSERT_NO_FATAL_FAILURE(LevelPlayTest::StartPlay(swipes ? 600 : 0));
  }

  /// The boss bar's fill, a second after each health update that stood that long.
  void SampleBossBar() {
    if (health_.empty() || sampled_.size() == health_.size()) return;
    if (platform::Time::FrameCount() < lastHealthFrame_ + 60) return;
    auto* view = Find<UI::GameScreen::GameScreenWindowView>();
    const platform::Image* bar = view ? view->healthBarBoss.Get() : nullptr;
    const platform::GameObject* root = view ? view->goRootBossHealthBar.Get() : nullptr;
    sampled_.push_back(bar && root && root->ActiveInHierarchy() ? bar->FillAmount() : -1.f);
  }

  std::vector<int> health_;
  std::vector<float> sampled_;
  int maxHealth_ = 0;
  std::int64_t lastHealthFrame_ = 0;
};

}  // namespace

TEST_F(BossLevelTest, SwipingBatsTheRocketsIntoTheHelicopterAndWins) {
  ASSERT_NO_FATAL_FAILURE(OpenBossLevel());
  ASSERT_NO_FATAL_FAILURE(StartPlay(true));
  const bool done = engine().RunUntil(
      [&] {
        SampleBossBar();
        return finished_ > 0 || deaths_ > 0;
      },
      9000, test_support::kFrame);
  ASSERT_TRUE(done) << "the play neither finished nor failed; health " << testing::PrintToString(health_);
  EXPECT_EQ(deaths_, 0);
  EXPECT_EQ(finished_, 1);
  EXPECT_EQ(health_, (std::vector<int>{3, 2, 1, 0}));
  EXPECT_EQ(maxHealth_, 3);
  // The bar at full health and after each hit that did not end the play at once.
  ASSERT_GE(sampled_.size(), 3u);
  for (std::size_t i = 0; i < sampled_.size(); ++i)
    EXPECT_NEAR(sampled_[i], static_cast<float>(health_[i]) / 3.f, 0.01f) << "after update " << i;
  HelicopterNPC* helicopter = Find<HelicopterNPC>();
  ASSERT_NE(helicopter, nullptr);
  EXPECT_FALSE(helicopter->IsAlive());
  EXPECT_EQ(eliminated_, 1) << "the rider dies with it, counted once";
  EXPECT_TRUE(!helicopter->npcShooter.IsValid() || !helicopter->npcShooter->IsAlive());
}

TEST_F(BossLevelTest, DoingNothingIsStruckDownByARocket) {
  ASSERT_NO_FATAL_FAILURE(OpenBossLevel());
  ASSERT_NO_FATAL_FAILURE(StartPlay(false));
  ASSERT_TRUE(engine().RunUntil([&] { return deaths_ > 0 || finished_ > 0; }, 3600, test_support::kFrame));
  EXPECT_EQ(deaths_, 1);
  EXPECT_EQ(finished_, 0);
  EXPECT_EQ(health_, (std::vector<int>{3})) << "the helicopter was not hit";
  ASSERT_NE(Find<HelicopterNPC>(), nullptr);
  EXPECT_TRUE(Find<HelicopterNPC>()->IsAlive());
  EXPECT_EQ(Profile().ProgressData().LevelIndex(), kBossLevelIndex);
}

// SPDX-License-Identifier: MIT
// The success and death windows over the real window system and templates: the reward
// arithmetic, claims and x2 claims with the rewarded advertisement scripted to be shown, to fail
// and to be unavailable, revives and exits with the game paused, and the races between a
// pending advertisement wait and the other way out.
#include "tests/ui/UI/Windows/ResultWindows/ResultWindowsFixture.h"

#include "platform/Graphic.h"

namespace result_test {
namespace {

using UI::Windows::ResultWindows::ResultSuccessWindowView;

int TryShowRewardCalls(const Ads::Service::AdsPlayableController& ads) {
  int n = 0;
  for (const auto& call : ads.Calls()) n += call.operation == "TryShowReward";
  return n;
}

TEST_F(ResultWindowsTest, TheBaseRewardIsKillsTimesTheRowsCoinsTimesTheMultiplierTruncated) {
  struct Case {
    int kills;
    std::vector<int> perKill;  // the level table's coins per kill, row by row
    float multiplier;
    int globalLevel;
    int expected;
  };
  const std::vector<int> tenRows = {1, 11, 21, 31, 41, 51, 61, 71, 81, 91};
  const Case cases[] = {
      {7, {10}, 1.f, 0, 70},      {7, {1}, 1.5f, 0, 10},       // 10.5 truncated
      {3, {1}, 0.3f, 0, 0},                                    // 0.9 truncated
      {0, {10}, 1.f, 0, 0},       {2, tenRows, 1.f, 25, 102},  // row 5 of 10
      {2, tenRows, 1.f, -1, 182},                              // a negative counter still gives a row (9)
      {5, {}, 1.f, 0, 0},                                      // no rows: nothing to pay
  };
  Open<ResultSuccessWindowController>();
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kills << " kills, multiplier " << c.multiplier << ", level " << c.globalLevel);
    SetMoneyPerElimination(c.perKill);
    model_->Eliminations = c.kills;
    model_->BonusMultiplier = c.multiplier;
    model_->GlobalLevelIndex = c.globalLevel;
    EXPECT_EQ(Success()->CalculateBaseReward(), c.expected);
  }
  // The labels of a show: kills, base reward three times over, three times it on the x2 button.
  SetMoneyPerElimination(tenRows);
  model_->Reset();
  Kill(7);
  model_->GlobalLevelIndex = 25;
  Open<ResultSuccessWindowController>();
  EXPECT_EQ(TextOf("ResultSuccess/EliminationsText"), "7");
  EXPECT_EQ(TextOf("ResultSuccess/MoneyText"), "357");
  EXPECT_EQ(TextOf("ResultSuccess/ClaimReward"), "357");
  EXPECT_EQ(TextOf("ResultSuccess/ClaimX2Button/Reward"), "1071");
  EXPECT_EQ(TextOf("ResultSuccess/LevelText"), "LEVEL 26");
  const auto* complete = LastEvent("game_complete_level");
  ASSERT_NE(complete, nullptr);
  EXPECT_EQ(complete->parameters.at("coins_earned"), 357);
  EXPECT_EQ(complete->parameters.at("attempts_count"), 1);
}

TEST_F(ResultWindowsTest, ClaimPaysTheBaseRewardOnceAndLoadsTheNextLevel) {
  const int before = PlaySevenKillsAtTenCoins();
  Open<ResultSuccessWindowController>();
  EXPECT_FALSE(IsTappable("ResultSuccess/ClaimButton")) << "the claim button fades in late";
  ASSERT_TRUE(WaitAndTapUi("ResultSuccess/ClaimButton", 300));
  EXPECT_EQ(Coins(), before + 70);
  EXPECT_FALSE(TapUi("ResultSuccess/ClaimButton")) << "locked once claimed";
  Step(60);
  EXPECT_EQ(Coins(), before + 70) << "paid once";
  EXPECT_EQ(loadedLevels_, std::vector<int>{Profile().LevelIndex()});
  EXPECT_FALSE(IsTop<ResultSuccessWindowController>());
  EXPECT_EQ(Find("ResultSuccess"), nullptr) << "hidden";
}

TEST_F(ResultWindowsTest, X2PaysThreeTimesTheBaseOnceWhenTheAdvertisementIsWatched) {
  const int before = PlaySevenKillsAtTenCoins();
  ScriptAds(R"({"rewarded": "shown"})");
  Open<ResultSuccessWindowController>();
  ASSERT_TRUE(TapUi("ResultSuccess/ClaimX2Button"));
  EXPECT_EQ(Coins(), before) << "nothing before the advertisement has ended";
  // The show ends a second of real time after the advertisement closed (a late reward still
  // counts); the reward is credited then, before the coins fly.
  ASSERT_TRUE(RunUntil([&] { return Coins() != before; }, 90));
  EXPECT_EQ(Coins(), before + 210);
  EXPECT_FALSE(IsTappable("ResultSuccess/ClaimButton"));
  Step(30);
  EXPECT_NE(Find("ResultSuccess/Coins/Coin"), nullptr) << "coins fly";
  Step(90);  // 0.56 s + 0.75 s of real time: the window closes
  EXPECT_EQ(Coins(), before + 210) << "paid once";
  EXPECT_EQ(loadedLevels_.size(), 1u);
  EXPECT_FALSE(IsTop<ResultSuccessWindowController>());
}

TEST_F(ResultWindowsTest, X2WithAFailedOrMissingAdvertisementPaysNothing) {
  const int before = PlaySevenKillsAtTenCoins();
  ScriptAds(R"({"rewarded": "failed"})");
  Open<ResultSuccessWindowController>();
  ASSERT_TRUE(TapUi("ResultSuccess/ClaimX2Button"));
  EXPECT_EQ(TryShowRewardCalls(container_->Resolve<Ads::Service::AdsPlayableController>()), 1);
  EXPECT_EQ(Coins(), before);
  EXPECT_TRUE(IsTappable("ResultSuccess/ClaimX2Button")) << "unlocked after a failed show";
  EXPECT_FALSE(Success()->InRewardTimeOut());

  ScriptAds(R"({"rewarded": "unavailable"})");
  ASSERT_TRUE(TapUi("ResultSuccess/ClaimX2Button"));
  EXPECT_TRUE(Success()->InRewardTimeOut());
  EXPECT_NE(Find("ResultSuccess/ClaimX2Button/Loading"), nullptr) << "waiting";
  ASSERT_TRUE(RunUntil([&] { return Find("ResultSuccess/ErrorBG") != nullptr; }, 900));
  EXPECT_EQ(TextOf("ResultSuccess/ErrorText"), "NO AD AVAILABLE");
  EXPECT_FALSE(Success()->InRewardTimeOut());
  EXPECT_EQ(Coins(), before);
  Step(130);
  EXPECT_EQ(Find("ResultSuccess/ErrorBG"), nullptr) << "the toast goes after 2 s";
  EXPECT_TRUE(IsTop<ResultSuccessWindowController>()) << "the window stays";
}

TEST_F(ResultWindowsTest, X2TappedTwiceAsksOnceAndAClaimDuringTheWaitPaysTheBaseOnce) {
  const int before = PlaySevenKillsAtTenCoins();
  ScriptAds(R"({"rewarded": "unavailable"})");
  auto& ads = container_->Resolve<Ads::Service::AdsPlayableController>();
  Open<ResultSuccessWindowController>();
  ASSERT_TRUE(TapUi("ResultSuccess/ClaimX2Button"));
  ASSERT_TRUE(TapUi("ResultSuccess/ClaimX2Button"));
  EXPECT_EQ(TryShowRewardCalls(ads), 1);

  // The claim gives the wait up: the base reward, no toast, and nothing when the wait would
  // have ended.
  ASSERT_TRUE(WaitAndTapUi("ResultSuccess/ClaimButton", 300));
  EXPECT_EQ(Coins(), before + 70);
  EXPECT_FALSE(platform::Tween::IsTweening(ResultSuccessWindowController::kRewardTweenId));
  Step(900);
  EXPECT_EQ(Coins(), before + 70);
  EXPECT_EQ(loadedLevels_.size(), 1u);
  EXPECT_EQ(TextOf("ResultSuccess/ErrorText"), "<none>");
}

class DeathWindowTest : public ResultWindowsTest {
 protected:
  /// A death as the game has it: the attempts counted, the game paused, the death window.
  void Die() {
    Bus().Fire(Signals::PlayerDeathSignal{});
    platform::Time::SetTimeScale(0.f);
    Open<ResultDeathWindowController>();
  }
};

TEST_F(DeathWindowTest, ReviveAsTheAdvertisementAnswers) {
  model_->Reset();
  Kill(2);
  Die();
  EXPECT_EQ(TextOf("ResultDeath/LevelText"), "LEVEL " + std::to_string(Profile().GlobalLevelIndex() + 1));
  EXPECT_NE(LastEvent("offer_show_popup"), nullptr);

  ScriptAds(R"({"rewarded": "failed"})");
  ASSERT_TRUE(TapUi("ResultDeath/ReviveButton"));
  EXPECT_EQ(revives_, 0);
  EXPECT_TRUE(IsTappable("ResultDeath/ReviveButton")) << "unlocked after a failed show";

  ScriptAds(R"({"rewarded": "unavailable"})");
  ASSERT_TRUE(TapUi("ResultDeath/ReviveButton"));
  ASSERT_TRUE(RunUntil([&] { return Find("ResultDeath/ErrorBG") != nullptr; }, 900))
      << "the wait runs in real time with the game paused";
  EXPECT_EQ(TextOf("ResultDeath/ErrorText"), "NO AD AVAILABLE");
  EXPECT_EQ(revives_, 0);

  ScriptAds(R"({"rewarded": "shown", "answerAfterMs": 500})");
  // The mediation SDK asks again within 5 s of its last failed load, and then has one.
  Step(130 + 300);
  ASSERT_TRUE(TapUi("ResultDeath/ReviveButton"));
  EXPECT_FALSE(IsTappable("ResultDeath/ExitButton")) << "locked while the advertisement shows";
  Step(40);
  EXPECT_EQ(revives_, 0) << "the show takes its half second and the close its second";
  Step(60);
  EXPECT_EQ(revives_, 1);
  EXPECT_EQ(pauses_, std::vector<bool>{false}) << "time runs again";
  EXPECT_FALSE(IsTop<ResultDeathWindowController>());
  EXPECT_EQ(model_->Attempts, 2) << "the play goes on with its counters";
  EXPECT_EQ(model_->Eliminations, 2);
  EXPECT_TRUE(loadedLevels_.empty());
}

TEST_F(DeathWindowTest, ExitReloadsTheSameLevelAndReportsAttemptsAndTheNextStep) {
  model_->Reset();
  Kill(4);
  Die();
  Bus().Fire(Signals::PlayerDeathSignal{});  // a second death in the same play
  ScriptAds(R"({"rewarded": "unavailable"})");
  ASSERT_TRUE(TapUi("ResultDeath/ReviveButton"));  // a wait that the exit gives up
  ASSERT_TRUE(WaitAndTapUi("ResultDeath/ExitButton", 300)) << "the exit fades in on real time at time scale 0";
  Step(900);
  const auto* fail = LastEvent("game_fail_level");
  ASSERT_NE(fail, nullptr);
  // Three deaths counted, the last one opened the window: the attempts used are two.
  EXPECT_EQ(fail->parameters.at("attempts_count"), 2);
  EXPECT_EQ(fail->parameters.at("step_number"), 5);
  EXPECT_NE(LastEvent("offer_skip_popup"), nullptr);
  EXPECT_EQ(loadedLevels_, std::vector<int>{Profile().LevelIndex()});
  EXPECT_EQ(pauses_, std::vector<bool>{false});
  EXPECT_EQ(revives_, 0);
  EXPECT_EQ(TextOf("ResultDeath/ErrorText"), "<none>") << "the given-up wait shows no toast";
  EXPECT_TRUE(IsTop<UI::Windows::ShopWindow::ShopWindowController>()) << "the home window follows";
}

TEST_F(DeathWindowTest, ARevivePendingWhenTheExitIsTappedNeverRevives) {
  model_->Reset();
  Die();
  ScriptAds(R"({"rewarded": "unavailable"})");
  ASSERT_TRUE(TapUi("ResultDeath/ReviveButton"));
  Step(60);
  ScriptAds(R"({"rewarded": "shown"})");  // an advertisement turns up while the wait runs
  ASSERT_TRUE(WaitAndTapUi("ResultDeath/ExitButton", 300));
  Step(900);
  EXPECT_EQ(revives_, 0);
  EXPECT_EQ(loadedLevels_.size(), 1u);
}

}  // namespace
}  // namespace result_test

namespace result_test {
namespace {

// A skin tried in the level is taken off when the game quits, before the last save, also when
// the result windows are hidden by then.
TEST_F(ResultWindowsTest, QuittingTakesOffATriedSkinWhileTheWindowIsHidden) {
  Open<ResultSuccessWindowController>();
  Open<ResultDeathWindowController>();                    // the success window is hidden now
  Open<UI::Windows::ShopWindow::ShopWindowController>();  // and the death window too
  auto& tried = Profile().ProgressData().TemporarySkinData;
  tried.Overriden = true;
  tried.LastId = "Default";
  engine().NotifyQuit();
  EXPECT_FALSE(tried.Overriden);
}

}  // namespace
}  // namespace result_test

// SPDX-License-Identifier: MIT
// The main screen through the real game: the start of play by a touch, its buttons, the reward
// check and the progress tracker, headless with a scripted finger.
#include <gtest/gtest.h>

#include "platform/Sdk.h"
#include "platform/SdkSettings.h"

#include <string>
#include <vector>

#include "foundation/UserProfile/ProfileModel.h"
#include "platform/Forget.h"
#include "platform/Graphic.h"
#include "platform/InputEvent.h"
#include "platform/Sprites.h"
#include "platform/Tween.h"
#include "services/ads/Ads/Service/AdsPlayableController.h"
#include "services/analytics/Analytics/GameAnalytics.h"
#include "tests/ui/UI/MainScreen/MainScreenTestScene.h"
#include "ui/UI/Widget/WorldProgressTrackerWidget.h"
#include "ui/UI/Windows/InGameShopWindow/InGameShopWindowController.h"
#include "ui/UI/Windows/ShopWindow/ShopWindowController.h"

namespace ui_tests {
namespace {

using State = UI::Widget::WorldProgressTrackerItem::ItemState;
constexpr glm::vec2 kMiddle{540.f, 960.f};

int CountEvents(const Analytics::GameAnalytics& analytics, const std::string& name) {
  int n = 0;
  for (const auto& e : analytics.SentEvents()) n += e.eventName == name ? 1 : 0;
  return n;
}

// ---- Start of play -----------------------------------------------------------------------------

TEST_F(MainScreenTest, ATouchInTheMiddleStartsOnePlayAndHidesTheScreen) {
  Boot();
  CountStarts();
  ASSERT_TRUE(MainScreenOnTop());
  EXPECT_EQ(Find("MainScreen/LevelLabel")->GetComponent<platform::Text>()->text, "LEVEL 1");
  Tap(kMiddle);
  ASSERT_TRUE(RunUntil([&] { return starts_ > 0; }, 120));
  Step(30);
  EXPECT_EQ(starts_, 1);
  EXPECT_FALSE(MainScreen().IsWaitingForTouch());
  EXPECT_EQ(Find("MainScreen"), nullptr) << "the main screen is hidden once the play starts";
  EXPECT_EQ(CountEvents(Project<Analytics::GameAnalytics>(), "game_start_level"), 1);
}

TEST_F(MainScreenTest, TwoTouchesInOneFrameStartOnePlay) {
  Boot();
  CountStarts();
  touches_->PushFrame({{platform::InputEventKind::FingerDown, 0, kMiddle},
                       {platform::InputEventKind::FingerDown, 1, kMiddle + glm::vec2(100.f, 0.f)}});
  touches_->PushFrame({{platform::InputEventKind::FingerUp, 0, kMiddle},
                       {platform::InputEventKind::FingerUp, 1, kMiddle + glm::vec2(100.f, 0.f)}});
  Step(60);
  EXPECT_EQ(starts_, 1);
  EXPECT_EQ(CountEvents(Project<Analytics::GameAnalytics>(), "game_start_level"), 1);
}

TEST_F(MainScreenTest, TouchesOnItsButtonsOrUnderAModalWindowStartNoPlay) {
  Boot();
  CountStarts();
  platform::SdkSettings::Ads noAds;
  noAds.interstitial = platform::SdkSettings::Ads::Answer::Unavailable;
  platform::Sdk::ConfigureAds(noAds);
  // The settings button: a touch over the interface.
  ASSERT_TRUE(TapUi("MainScreen/SettingsButton"));
  Step(30);
  EXPECT_EQ(starts_, 0);
  // A modal window covers the screen with its background: a touch anywhere is over it.
  platform::Forget(Windows().ShowModalWindow<UI::Windows::InGameShopWindow::InGameShopWindowController>());
  Step(30);
  ASSERT_FALSE(Windows().OpenedModalWindows().empty());
  Tap(kMiddle);
  Step(30);
  EXPECT_EQ(starts_, 0) << "a touch under a modal window must not start the play";
  EXPECT_TRUE(MainScreen().IsWaitingForTouch());
  EXPECT_TRUE(MainScreenOnTop());
}

// ---- Shop button -------------------------------------------------------------------------------

TEST_F(MainScreenTest, ShopButtonWithoutTheInterstitialGateOpensTheShopAtOnce) {
  Boot();
  auto& ads = Ui<Ads::Service::AdsPlayableController>();
  platform::Sdk::ConfigureAds({});  // interstitials are shown
  ASSERT_FALSE(Profile().CanShowInter());
  ASSERT_TRUE(TapUi("MainScreen/ShopButton"));
  ASSERT_TRUE(RunUntil([&] { return Find("Shop") != nullptr; }, 120));
  EXPECT_TRUE(ads.Calls().empty()) << "no interstitial below the level gate";
  EXPECT_EQ(CountEvents(Project<Analytics::GameAnalytics>(), "game_open_shop"), 1);
  EXPECT_FALSE(MainScreenOnTop());
}

TEST_F(MainScreenTest, TwoShopClicksRequestOneInterstitialAndOpenOneShop) {
  {  // Interstitials from the first level on.
    const auto path = platform::Assets::Root() / "Resources/Common/GameAdsRemoteSO.json";
    nlohmann::ordered_json config = nlohmann::ordered_json::parse(std::ifstream(path));
    config["interMinLevel"] = 0;
    std::ofstream(path) << config.dump(1);
  }
  Boot();
  auto& ads = Ui<Ads::Service::AdsPlayableController>();
  platform::Sdk::ConfigureAds({});  // interstitials are shown
  ASSERT_TRUE(Profile().CanShowInter());
  const glm::vec3 c = Find("MainScreen/ShopButton")->GetComponent<platform::RectTransform>()->WorldCenter();
  const glm::vec2 shop{c.x, c.y};
  // Two fingers tap the shop button in the same frames.
  touches_->PushFrame(
      {{platform::InputEventKind::FingerDown, 0, shop}, {platform::InputEventKind::FingerDown, 1, shop}});
  touches_->PushFrame({{platform::InputEventKind::FingerUp, 0, shop}, {platform::InputEventKind::FingerUp, 1, shop}});
  ASSERT_TRUE(RunUntil([&] { return Find("Shop") != nullptr; }, 120));
  Step(30);
  int interstitials = 0;
  for (const auto& call : ads.Calls()) interstitials += call.placement == "shop_open" ? 1 : 0;
  EXPECT_EQ(interstitials, 1);
  EXPECT_EQ(CountEvents(Project<Analytics::GameAnalytics>(), "game_open_shop"), 1);
  EXPECT_EQ(Windows().OpenedWindows().size(), 1u) << "the shop is on the stack once";
}

// ---- Back key -----------------------------------------------------------------------------------

// Escape clicks the close button of the window on top: the shop over the main screen, the
// settings modal over it; the main screen itself has none, so there it changes nothing.
TEST_F(MainScreenTest, TheBackKeyClosesTheTopmostWindowAndLeavesTheMainScreenAlone) {
  Boot();
  CountStarts();
  auto escape = [&] {
    touches_->PushFrame({{platform::InputEventKind::KeyDown, static_cast<int>(platform::KeyCode::Escape), {}}});
    Step(30);
  };
  escape();
  EXPECT_TRUE(MainScreenOnTop());
  EXPECT_TRUE(MainScreen().IsWaitingForTouch());
  EXPECT_EQ(starts_, 0);

  platform::Sdk::ConfigureAds({});
  ASSERT_TRUE(TapUi("MainScreen/ShopButton"));
  ASSERT_TRUE(RunUntil([&] { return IsTappable("Shop/CloseButton"); }, 120));
  escape();
  EXPECT_EQ(Find("Shop"), nullptr);
  EXPECT_TRUE(MainScreenOnTop());

  ASSERT_TRUE(WaitAndTapUi("MainScreen/SettingsButton"));
  ASSERT_TRUE(RunUntil([&] { return IsTappable("Settings/CloseButton"); }, 120));
  escape();
  EXPECT_TRUE(Windows().OpenedModalWindows().empty());
  EXPECT_EQ(Find("Settings"), nullptr);
  EXPECT_TRUE(MainScreenOnTop());
  EXPECT_TRUE(MainScreen().IsWaitingForTouch());
  EXPECT_EQ(starts_, 0);
}

// ---- Reward check --------------------------------------------------------------------------------

struct RewardCase {
  int g;
  int lastRewardIndex;
  bool due;
};

class RewardCheckTest : public MainScreenTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardCheckTest, AnswersByTheRowOfTheLevelWon) {
  // Ten rows: 0 Money, 1 Weapon, 2 None, 3 Gift, 4 Money, 5 Hand, 6..9 None.
  WriteLevelTable(10, [](int i, nlohmann::ordered_json& row) {
    const char* types[] = {"Money", "Weapon", "None", "Gift", "Money", "Hand", "None", "None", "None", "None"};
    row["reward"]["itemType"] = types[i];
  });
  Boot();
  const RewardCase c = GetParam();
  Profile().ProgressData().SetLevelIndex(c.g);
  Profile().ProgressData().LastLevelRewardIndex = c.lastRewardIndex;
  EXPECT_EQ(MainScreen().CheckLevelReward(), c.due) << "g = " << c.g;
}

INSTANTIATE_TEST_SUITE_P(Rows, RewardCheckTest,
                         ::testing::Values(RewardCase{0, -1, false},   // first start
                                           RewardCase{1, -1, true},    // row 0: Money
                                           RewardCase{1, 0, false},    // already claimed
                                           RewardCase{2, -1, true},    // row 1: a skin
                                           RewardCase{3, -1, false},   // row 2: None
                                           RewardCase{10, -1, false},  // row 9: None
                                           RewardCase{12, -1, true},   // past the end: 12 mod 6 = 0, row 0 Money
                                           RewardCase{13, -1, true},   // row 0
                                           RewardCase{14, -1, false},  // row 1: a skin is not offered again
                                           RewardCase{16, -1, true},   // row 3: Gift
                                           RewardCase{17, -1, true},   // row 4: Money
                                           RewardCase{18, -1, true},   // 18 mod 6 = 0: row 0
                                           RewardCase{-3, -1, false}));

TEST_F(MainScreenTest, ADueRewardHandsOverToTheRewardWindowOnce) {
  Boot();
  ASSERT_EQ(Profile().GlobalLevelIndex(), 0);
  Profile().ProgressData().SetLevelIndex(1);  // row 0: Money
  platform::Forget(Windows().ShowWindow<UI::MainScreen::MainScreenWindowController>());
  ASSERT_TRUE(RunUntil([&] { return Find("LevelReward") != nullptr; }, 120));
  EXPECT_FALSE(MainScreen().IsWaitingForTouch()) << "no play starts from the hand-over";
  Profile().ProgressData().LastLevelRewardIndex = 0;  // as the reward window's claim stores it
  EXPECT_FALSE(MainScreen().CheckLevelReward());
}

// ---- Progress tracker ----------------------------------------------------------------------------

struct TrackerCase {
  int g;
  int blockStart;
  std::vector<State> states;
  std::vector<int> iconRows;
  std::vector<int> checkRows;
};

class TrackerTest : public MainScreenTest, public ::testing::WithParamInterface<TrackerCase> {};

TEST_P(TrackerTest, SlotsFollowTheBlockOfTheLevelCounter) {
  WriteLevelTable(10);
  Boot();
  auto* tracker = Find("MainScreen/WorldProgressTracker")->GetComponent<UI::Widget::WorldProgressTrackerWidget>();
  ASSERT_EQ(tracker->items.size(), 5u);
  const TrackerCase c = GetParam();
  const auto slots = tracker->Layout(c.g);
  ASSERT_EQ(slots.size(), 5u);
  for (std::size_t i = 0; i < slots.size(); ++i) {
    EXPECT_EQ(slots[i].state, c.states[i]) << "g = " << c.g << ", slot " << i;
    EXPECT_EQ(slots[i].iconRow, c.iconRows[i]) << "g = " << c.g << ", slot " << i;
    EXPECT_EQ(slots[i].checkRow, c.checkRows[i]) << "g = " << c.g << ", slot " << i;
  }
}

const State C = State::Completed, N = State::Current, L = State::Locked;
INSTANTIATE_TEST_SUITE_P(Blocks, TrackerTest,
                         ::testing::Values(TrackerCase{0, 0, {N, L, L, L, L}, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}},
                                           TrackerCase{5, 5, {N, L, L, L, L}, {5, 6, 7, 8, 9}, {5, 6, 7, 8, 9}},
                                           TrackerCase{7, 5, {C, C, N, L, L}, {5, 6, 7, 8, 9}, {5, 6, 7, 8, 9}},
                                           // Past the end of the table: c = 10..14, c mod 6 = 4, 5, 0, 1, 2, and
                                           // A(5) = 5 with 5 slots, so slot 1's icon row is 5 + 1.
                                           TrackerCase{12, 10, {C, C, N, L, L}, {0, 6, 2, 3, 4}, {0, 1, 2, 3, 4}},
                                           TrackerCase{13, 10, {C, C, C, N, L}, {0, 6, 2, 3, 4}, {0, 1, 2, 3, 4}},
                                           TrackerCase{14, 10, {C, C, C, C, N}, {0, 6, 2, 3, 4}, {0, 1, 2, 3, 4}},
                                           // c = 15..19: c mod 6 = 3, 4, 5, 0, 1.
                                           TrackerCase{17, 15, {C, C, N, L, L}, {0, 1, 7, 3, 4}, {0, 1, 2, 3, 4}}));

TEST_F(MainScreenTest, TrackerDrawsIconsAndTheEndRewardOfTheBlock) {
  // Row 2 is a boss, row 1 a skin (katana), row 3 a gift; row 9 (end of the second block) Money.
  WriteLevelTable(10, [](int i, nlohmann::ordered_json& row) {
    row["isBossFight"] = i == 2;
    row["shopTypeAvailable"] = "";
    const char* types[] = {"Money", "Weapon", "None", "Gift", "Trail", "None", "None", "None", "None", "Money"};
    row["reward"]["itemType"] = types[i];
    row["reward"]["itemId"] = i == 1 ? "weapon_katana" : (i == 4 ? "trail_ice" : "");
  });
  Boot();
  auto* tracker = Find("MainScreen/WorldProgressTracker")->GetComponent<UI::Widget::WorldProgressTrackerWidget>();
  std::string endReward;
  auto slots = tracker->Layout(0, &endReward);
  EXPECT_EQ(slots[0].icon, "LevelRewardIcons/Money");
  EXPECT_EQ(slots[1].icon, "SkinsIcons/weapons/Katana_Active");
  EXPECT_EQ(slots[2].icon, "LevelRewardIcons/Boss");
  EXPECT_EQ(slots[3].icon, "LevelRewardIcons/Gift");
  EXPECT_EQ(slots[4].icon, "") << "the last slot shows no icon";
  EXPECT_EQ(endReward, "SkinsIcons/trails/Ice_Active");
  // The drawn slots: the current slot's image and its reward icon.
  auto* slot0 = tracker->items[0].Get();
  ASSERT_NE(slot0->imageIcon->sprite, nullptr);
  EXPECT_EQ(platform::Sprites::PathOf(*slot0->imageIcon->sprite), slot0->schemeCurrent.icon);
  EXPECT_TRUE(slot0->rewardGO->ActiveSelf());
  EXPECT_TRUE(tracker->rewardItem->GetGameObject().ActiveSelf());
  // g = 5: block 5, whose end reward is row 9's.
  tracker->Layout(5, &endReward);
  EXPECT_EQ(endReward, "LevelRewardIcons/Money");
  // A completed slot: check mark shown, reward icon dimmed.
  Profile().ProgressData().SetLevelIndex(1);
  Profile().ProgressData().LastLevelRewardIndex = 0;
  tracker->Initialize();
  EXPECT_TRUE(slot0->rewardAcceptedIcon->ActiveSelf());
  EXPECT_FLOAT_EQ(slot0->rewardImage->color.a, UI::Widget::WorldProgressTrackerItem::CompletedRewardAlpha);
  EXPECT_EQ(platform::Sprites::PathOf(*slot0->imageIcon->sprite), slot0->schemeCompleted.icon);
}

}  // namespace
}  // namespace ui_tests

// SPDX-License-Identifier: MIT
// The skin progress window in the real game: the bar's steps for several level counts, the
// claim and the skip over a table of rows and ownership states, the cursor that leaves a skin
// owned for good, and the quit with the offer open. The window is opened as the success window
// opens it (the top window hidden, then this one shown); taps go through the real event system
// onto the real template, and the advertisement answers come from the scripted ad stand-in.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "foundation/DataEntities/Generated/LevelProgressionRewardEntityData.h"
#include "foundation/UserProfile/ProfileModel.h"
#include "platform/Forget.h"
#include "platform/Graphic.h"
#include "platform/Sdk.h"
#include "platform/SdkSettings.h"
#include "services/ads/Ads/Service/AdsPlayableController.h"
#include "services/analytics/Analytics/GameAnalytics.h"
#include "test_support/UiFixture.h"
#include "ui/UI/Windows/SkinProgressWindow/SkinProgressWindowController.h"
#include "ui/UI/Windows/WindowsController/WindowsController.h"

namespace {

using DataEntities::Generated::LevelProgressionRewardEntityData;
using UI::Windows::SkinProgressWindow::SkinProgressWindowController;
using UI::Windows::SkinProgressWindow::SkinProgressWindowModel;
using ESkinType = UI::Windows::ShopWindow::ShopCategory::ESkinType;

class SkinProgressWindowTest : public test_support::UiGameTest {
 protected:
  void SetUp() override {
    UiGameTest::SetUp();
    Boot();
  }
  UserProfile::UserProgressData& Progress() { return Profile().ProgressData(); }
  void SetRows(std::vector<std::pair<std::string, int>> rows) {
    std::vector<LevelProgressionRewardEntityData::LevelProgressionReward> entities;
    for (auto& [id, count] : rows) entities.emplace_back(id, count);
    Project<LevelProgressionRewardEntityData>().SetEntities(entities);
  }
  void ScriptAds(const std::string& ads) {
    platform::Sdk::ConfigureAds(platform::SdkSettings::Parse(R"({"ads": )" + ads + "}", "test").ads);
  }
  /// Opens the window as the success window does and steps past the bar's fill.
  void Open() {
    platform::Forget(Windows().HideWindow());
    Step(20);
    platform::Forget(Windows().ShowWindow<SkinProgressWindowController>());
    Step(60);
  }
  SkinProgressWindowController* Window() { return Windows().Find<SkinProgressWindowController>(); }
  bool IsTop() {
    const auto& stack = Windows().OpenedWindows();
    return !stack.empty() && dynamic_cast<SkinProgressWindowController*>(stack.back()) != nullptr;
  }
  static std::string TextOf(const char* path) {
    auto* object = Find(path);
    auto* text = object ? object->GetComponent<platform::Text>() : nullptr;
    return text ? text->text : "<none>";
  }
  float Entry(const std::string& id) {
    float value = -1.f;
    if (auto* progress = Progress().ProgressOf(UserProfile::UserProgressData::GetSkinTypeBy(id)))
      progress->TryGetValue(id, value);
    return value;
  }
  int Events(const std::string& name) {
    int n = 0;
    for (const auto& e : Project<Analytics::GameAnalytics>().SentEvents())
      if (e.eventName == name) ++n;
    return n;
  }
  /// Leaves through the continue button and steps until the main screen is back.
  void ContinueToMain() {
    ASSERT_TRUE(WaitAndTapUi("SkinProgress/ContinueButton", 120));
    ASSERT_TRUE(RunUntil([] { return IsTappable("MainScreen/ShopButton"); }, 300)) << "back on the main screen";
  }
};

TEST_F(SkinProgressWindowTest, EachShowingAddsOneStepAndTheLastFillsTheBarToTheCap) {
  const struct {
    int levels;
    std::vector<const char*> labels;
    std::vector<float> stored;
  } cases[] = {
      {4, {"25%", "50%", "75%", "100%"}, {0.25f, 0.5f, 0.75f, 1.05f}},
      {3, {"33%", "66%", "100%"}, {1.f / 3.f, 2.f / 3.f, 1.05f}},
      {1, {"100%"}, {1.05f}},
      {0, {"100%"}, {1.05f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.levels << " levels");
    SetRows({{"weapon_katana", c.levels}, {"weapon_axe", 2}});
    Progress().WeaponsProgress.Remove("weapon_katana");
    Progress().CurrentProgressionSkinId.clear();
    for (std::size_t i = 0; i < c.labels.size(); ++i) {
      Open();
      ASSERT_TRUE(IsTop());
      EXPECT_EQ(Progress().CurrentProgressionSkinId, "weapon_katana");
      EXPECT_EQ(TextOf("SkinProgress/PercentText"), c.labels[i]);
      EXPECT_NEAR(Entry("weapon_katana"), c.stored[i], 1e-6f);
      const bool full = i + 1 == c.labels.size();
      EXPECT_EQ(Window()->Accumulated(), full);
      EXPECT_EQ(Find("SkinProgress/AdsButton") != nullptr, full);
      EXPECT_EQ(Find("SkinProgress/Header") != nullptr, full);
      if (full) {
        EXPECT_EQ(TextOf("SkinProgress/Header"), "NEW WEAPON!");
        ASSERT_TRUE(WaitAndTapUi("SkinProgress/SkipButton", 300));
        ASSERT_TRUE(RunUntil([] { return IsTappable("MainScreen/ShopButton"); }, 300));
      } else {
        ContinueToMain();
      }
    }
  }
}

TEST_F(SkinProgressWindowTest, ASkinWithoutAProgressionRowFillsInFourLevels) {
  SetRows({{"weapon_axe", 2}});
  Progress().CurrentProgressionSkinId = "weapon_katana";  // no row: the default count
  Progress().CurrentProgressionSkinCategory = ESkinType::Weapons;
  Progress().WeaponsProgress.Set("weapon_katana", 0.f);
  Open();
  EXPECT_EQ(Window()->SkinData().levelsCountForFull, 4);
  EXPECT_EQ(TextOf("SkinProgress/PercentText"), "25%");
  EXPECT_EQ(Events("offer_show_popup"), 0) << "no offer for a bar that is not full";
}

// Claim and skip over rows and ownership states: where the entry ends, where the cursor goes,
// what is equipped and saved.
TEST_F(SkinProgressWindowTest, ClaimOwnsAndEquipsTheSkinAndSkipEmptiesItAndTheCursorMovesOn) {
  const struct {
    const char* name;
    std::map<std::string, float> entries;  // before the showing
    const char* cursor;
    bool claim;  // else skip
    float expectedEntry;
    const char* expectedCursor;
  } cases[] = {
      {"claim the first row",
       {{"weapon_katana", 0.5f}, {"weapon_axe", 0.f}, {"hand_robot", 0.f}},
       "weapon_katana",
       true,
       1.f,
       "weapon_axe"},
      {"skip the first row",
       {{"weapon_katana", 0.5f}, {"weapon_axe", 0.f}, {"hand_robot", 0.f}},
       "weapon_katana",
       false,
       0.f,
       "weapon_axe"},
      {"skip the last row: the search starts at the first",
       {{"weapon_katana", 0.f}, {"weapon_axe", 1.f}, {"hand_robot", 0.5f}},
       "hand_robot",
       false,
       0.f,
       "weapon_katana"},
      {"claim the middle row, only an earlier one left",
       {{"weapon_katana", 0.f}, {"weapon_axe", 0.5f}, {"hand_robot", 1.f}},
       "weapon_axe",
       true,
       1.f,
       "weapon_katana"},
      {"a bar left full by a crash is offered again",
       {{"weapon_katana", 1.05f}, {"weapon_axe", 0.f}, {"hand_robot", 0.f}},
       "weapon_katana",
       true,
       1.f,
       "weapon_axe"},
  };
  ScriptAds(R"({"rewarded": "shown"})");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetRows({{"weapon_katana", 2}, {"weapon_axe", 2}, {"hand_robot", 2}});
    for (const auto& [id, value] : c.entries)
      Progress().ProgressOf(UserProfile::UserProgressData::GetSkinTypeBy(id))->Set(id, value);
    Progress().CurrentProgressionSkinId = c.cursor;
    Progress().CurrentProgressionSkinCategory = UserProfile::UserProgressData::GetSkinTypeBy(c.cursor);
    Progress().NeedNotify.Set(Progress().CurrentProgressionSkinCategory, false);
    const std::string equippedBefore = Progress().EquippedIdOf(Progress().CurrentProgressionSkinCategory);
    Open();
    ASSERT_TRUE(IsTop());
    ASSERT_TRUE(Window()->Accumulated());
    if (c.claim) {
      ASSERT_TRUE(TapUi("SkinProgress/AdsButton"));
      ASSERT_TRUE(RunUntil([&] { return Window()->EquippedSkin(); }, 120));
      EXPECT_EQ(
          Progress().EquippedIdOf(Progress().CurrentProgressionSkinCategory == ESkinType::Hands ? ESkinType::Hands
                                                                                                : ESkinType::Weapons),
          c.cursor);
      EXPECT_TRUE(Progress().NeedNotify.At(UserProfile::UserProgressData::GetSkinTypeBy(c.cursor)));
      EXPECT_EQ(Find("SkinProgress/AdsButton"), nullptr);
      EXPECT_EQ(Find("SkinProgress/SkipButton"), nullptr);
      ContinueToMain();
    } else {
      ASSERT_TRUE(WaitAndTapUi("SkinProgress/SkipButton", 300));
      ASSERT_TRUE(RunUntil([] { return IsTappable("MainScreen/ShopButton"); }, 300));
      EXPECT_EQ(Progress().EquippedIdOf(UserProfile::UserProgressData::GetSkinTypeBy(c.cursor)), equippedBefore);
    }
    EXPECT_FLOAT_EQ(Entry(c.cursor), c.expectedEntry);
    EXPECT_EQ(Progress().CurrentProgressionSkinId, c.expectedCursor);
    // Saved at once: a restart that never quits cleanly reads the same.
    EXPECT_NE(test_support::ReadFile(dir_ / "Saves" / "UserProgressData.sav")
                  .find(std::string("\"CurrentProgressionSkinId\": \"") + c.expectedCursor + "\""),
              std::string::npos);
  }
}

// A cursor resting on a skin owned for good (an older save, or a claim of a skin that was
// equipped already) moves to one that is not owned, instead of offering the owned one again;
// and a skip never takes a claimed skin away.
TEST_F(SkinProgressWindowTest, TheCursorLeavesAnOwnedSkinAndASkipNeverTakesAClaimedOneAway) {
  SetRows({{"weapon_katana", 2}, {"weapon_axe", 2}, {"hand_robot", 2}});
  Progress().WeaponsProgress.Set("weapon_katana", 0.f);
  Progress().WeaponsProgress.Set("weapon_axe", 1.f);
  Progress().HandsProgress.Set("hand_robot", 1.f);
  Progress().CurrentProgressionSkinId = "hand_robot";
  Progress().CurrentProgressionSkinCategory = ESkinType::Hands;
  Open();
  EXPECT_EQ(Progress().CurrentProgressionSkinId, "weapon_katana");
  EXPECT_EQ(Window()->SkinData().Id, "weapon_katana");
  EXPECT_EQ(TextOf("SkinProgress/PercentText"), "50%");
  EXPECT_FLOAT_EQ(Entry("hand_robot"), 1.f);
  ContinueToMain();

  // The skip's own rule, for a cursor that could not move on.
  auto& model = Ui<SkinProgressWindowModel>();
  Progress().CurrentProgressionSkinId = "weapon_axe";
  Progress().CurrentProgressionSkinCategory = ESkinType::Weapons;
  model.ResetCurrentProgressIdAndGetNext();
  EXPECT_FLOAT_EQ(Entry("weapon_axe"), 1.f) << "claimed: kept";
  EXPECT_EQ(Progress().CurrentProgressionSkinId, "weapon_katana");
}

TEST_F(SkinProgressWindowTest, QuittingWithTheOfferOpenEmptiesTheBarAndNoAdvertisementKeepsTheOffer) {
  SetRows({{"weapon_katana", 1}, {"weapon_axe", 2}});
  Progress().WeaponsProgress.Set("weapon_katana", 0.f);
  Progress().CurrentProgressionSkinId = "weapon_katana";
  Progress().CurrentProgressionSkinCategory = ESkinType::Weapons;
  ScriptAds(R"({"rewarded": "unavailable"})");
  Open();
  ASSERT_TRUE(TapUi("SkinProgress/AdsButton"));
  EXPECT_TRUE(Window()->InRewardTimeOut());
  TapUi("SkinProgress/AdsButton");
  int requests = 0;
  for (const auto& call : Ui<Ads::Service::AdsPlayableController>().Calls())
    if (call.placement == SkinProgressWindowController::kPlacement) ++requests;
  EXPECT_EQ(requests, 1) << "a second tap while the request waits asks nothing";
  ASSERT_TRUE(RunUntil([] { return Find("SkinProgress/ErrorBG") != nullptr; }, 900));
  EXPECT_EQ(TextOf("SkinProgress/ErrorText"), "NO AD AVAILABLE");
  EXPECT_TRUE(IsTop()) << "the offer stays";
  EXPECT_NEAR(Entry("weapon_katana"), 1.05f, 1e-6f);

  engine().NotifyQuit();
  EXPECT_FLOAT_EQ(Entry("weapon_katana"), 0.f);
  EXPECT_EQ(Progress().CurrentProgressionSkinId, "weapon_axe");
}

TEST_F(SkinProgressWindowTest, WithEveryProgressionSkinOwnedTheWindowPassesStraightOn) {
  SetRows({{"weapon_bat", 2}});  // owned from the start
  Open();
  ASSERT_TRUE(RunUntil([] { return IsTappable("MainScreen/ShopButton"); }, 300));
  EXPECT_FALSE(IsTop());
  EXPECT_EQ(Events("offer_show_popup"), 0);
}

}  // namespace

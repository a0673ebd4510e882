// SPDX-License-Identifier: MIT
// The skin shop through the real game: opened from the main screen's button, tapped with a
// scripted finger, its records read back from the save files; its page areas on a copy of the
// window's own template.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/RemoteConfig/GameRemoteConfig.h"
#include "foundation/UI/Windows/ShopWindow/ShopCategory/ESkinTypeExtensions.h"
#include "foundation/UserProfile/ProfileModel.h"
#include "gameplay/Game/Skins/SkinPreviewController.h"
#include "platform/Application.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/HorizontalPager.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Sdk.h"
#include "platform/SdkSettings.h"
#include "platform/Selectable.h"
#include "platform/Sprites.h"
#include "platform/Templates.h"
#include "services/analytics/Analytics/GameAnalytics.h"
#include "test_support/UiFixture.h"
#include "ui/UI/Windows/ShopWindow/ShopCategory/ShopCategoryController.h"
#include "ui/UI/Windows/ShopWindow/ShopItem/ShopItemView.h"
#include "ui/UI/Windows/ShopWindow/ShopWindowController.h"
#include "ui/UI/Windows/ShopWindow/ShopWindowView.h"
#include "ui/UI/Windows/WindowsController/WindowsController.h"

namespace shop_test {
namespace {

using UI::Windows::ShopWindow::ShopWindowController;
using UI::Windows::ShopWindow::ShopCategory::ESkinType;
using UI::Windows::ShopWindow::ShopCategory::ShopCategoryController;
using UI::Windows::ShopWindow::ShopItem::ShopItemData;
using UI::Windows::ShopWindow::ShopItem::ShopItemView;

// Plays the skin shop inside the running game with scripted taps and compares three views of each
// outcome: what the window shows, the live profile and the save files on disk. Tests call Boot
// first, put the profile and remote values in place, then call OpenShop, so the window is built
// from those values. A test's own advertisement script must come after OpenShop, which sets one
// itself. The page tests at the end reuse this fixture, but run a category controller over a
// copied template with made-up items.
class ShopTest : public test_support::UiGameTest {
 protected:
  // The debug tools flag is set through a static call and so outlives a single test. Clearing it
  // here also covers a test that stopped early at a failed ASSERT.
  void TearDown() override {
    platform::Application::SetDebugToolsEnabled(false);
    UiGameTest::TearDown();
  }

  // Takes only the value of the "ads" key and wraps it in a whole settings document for the
  // parser: {"rewarded": "shown"} becomes {"ads": {"rewarded": "shown"}}.
  static void ScriptAds(const std::string& ads) {
    platform::Sdk::ConfigureAds(platform::SdkSettings::Parse(R"({"ads": )" + ads + "}", "test").ads);
  }
  /// From the main screen, through its shop button (no interstitial on the way).
  void OpenShop() {
    // Runs at each opening, so a reopened shop has rewarded advertisements available again even if
    // the test had scripted "unavailable" before.
    ScriptAds(R"({"interstitial": "unavailable", "rewarded": "shown"})");
    ASSERT_TRUE(WaitAndTapUi("MainScreen/ShopButton"));
    // A tappable close button is the sign that the window is ready for taps. A failed ASSERT
    // leaves only this helper; the calling test goes on.
    ASSERT_TRUE(RunUntil([] { return IsTappable("Shop/CloseButton"); }, 240));
  }
  // Waits until the main screen's shop button can be tapped again, so OpenShop may follow
  // directly.
  void CloseShop() {
    ASSERT_TRUE(WaitAndTapUi("Shop/CloseButton"));
    ASSERT_TRUE(RunUntil([] { return IsTappable("MainScreen/ShopButton"); }, 240));
  }
  // Dereferences the lookup unchecked, so the shop's controller must already exist. The tests call
  // it after OpenShop, in one case just after the window was closed.
  ShopWindowController& Shop() { return *Windows().Find<ShopWindowController>(); }
  // The wallet takes a change, not a total, so the target is turned into a difference: going from
  // 999 to 2000 adds 1001, and a lower target gives a negative change.
  void SetCoins(int coins) {
    const int now = Profile().CurrencyCount();
    ASSERT_TRUE(Profile().TryUpdateWallet("coins", coins - now, "none"));
  }
  // Asked of the profile at each call, so a test that restarts the game keeps no reference from
  // the earlier run.
  UserProfile::UserProgressData& Progress() { return Profile().ProgressData(); }
  RemoteConfig::GameRemoteConfig& Remote() { return Project<RemoteConfig::GameRemoteConfig>(); }

  // Parses with exceptions turned off: an absent or broken file yields a discarded value here, and
  // the caller's at() then throws, which fails the test.
  static nlohmann::json Saved(const char* record) {
    std::ifstream in(platform::Application::PersistentDataPath() / "Saves" / (std::string(record) + ".sav"));
    return nlohmann::json::parse(in, nullptr, false);
  }
  // Counts entries that have reached 1, so a reserved skin stored as 0 is left out. The "$type"
  // key is tested first because its value is a type tag, not a number to convert.
  static int SavedOwned(const nlohmann::json& progress) {
    int owned = 0;
    for (const char* category : {"WeaponsProgress", "TrailsProgress", "HandsProgress"})
      for (const auto& [key, value] : progress.at(category).items())
        if (key != "$type" && value.get<double>() >= 1.0) ++owned;
    return owned;
  }
  // Reads the file anew at each call. An inventory without a "coins" entry counts as 0 coins.
  static double SavedCoins() {
    const auto inventory = Saved("UserInventory");
    const auto& items = inventory.at("_inventoryItems");
    return items.contains("coins") ? items.at("coins").get<double>() : 0.0;
  }
  static std::string TextOf(const char* path) {
    auto* object = Find(path);
    auto* text = object ? object->GetComponent<platform::Text>() : nullptr;
    return text ? text->text : "<none>";
  }
  // Tests also use this for objects that exist but are switched off, such as the mark of an
  // unselected cell, so it depends on Find passing over inactive objects.
  static bool Shown(const char* path) { return Find(path) != nullptr; }
  // Counts over the whole list of sent events, so the expected numbers are totals and not the
  // change since the last step.
  int CountEvents(const std::string& name) {
    int n = 0;
    for (const auto& e : Project<Analytics::GameAnalytics>().SentEvents()) n += e.eventName == name ? 1 : 0;
    return n;
  }
};

// ---- Random unlock ---------------------------------------------------------------------------

// Weapons: Bat owned, Katana and Axe buyable, Hammer and GoldenSword reserved (entry 0).
TEST_F(ShopTest, TheRandomUnlockPaysForOneBuyableSkinUntilNoneIsLeft) {
  Boot();
  // One coin short of the price of 1000 that the loop below confirms.
  SetCoins(999);
  OpenShop();
  ASSERT_TRUE(TapUi("Shop/RandomSkinButton"));
  EXPECT_EQ(TextOf("Shop/ErrorText"), "NOT ENOUGH MONEY");
  EXPECT_FALSE(IsTappable("Shop/AdButton")) << "the toast locks the view";
  EXPECT_EQ(Profile().CurrencyCount(), 999);
  // Three skins are owned in the save at the start, and the refused purchase must not add a
  // fourth.
  EXPECT_EQ(SavedOwned(Saved("UserProgressData")), 3);

  // Exactly enough for the two buyable weapons: 2000 to 1000 after the first, then to 0.
  SetCoins(2000);
  std::vector<std::string> bought;
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    // The first pass has to wait out the toast of the refused attempt, which still locks the view.
    ASSERT_TRUE(WaitAndTapUi("Shop/RandomSkinButton", 240));
    // The draw is random, so either buyable weapon is accepted. A bought skin is equipped at once,
    // so the equipped id tells which one was drawn.
    const std::string equipped = Progress().EquippedWeaponId();
    ASSERT_TRUE(equipped == "weapon_katana" || equipped == "weapon_axe") << equipped;
    bought.push_back(equipped);
    EXPECT_EQ(Profile().CurrencyCount(), 2000 - 1000 * (i + 1));
    // Paid and owned in the save files together.
    EXPECT_EQ(SavedCoins(), 2000 - 1000 * (i + 1));
    const auto saved = Saved("UserProgressData");
    EXPECT_EQ(saved.at("WeaponsProgress").at(equipped), 1.0);
    EXPECT_EQ(saved.at("equippedWeaponId"), equipped);
    EXPECT_TRUE(Find(("Shop/" + equipped + "/Select").c_str())) << "the new skin's cell is selected";
  }
  // The second draw must skip the skin bought by the first.
  EXPECT_NE(bought[0], bought[1]);
  EXPECT_EQ(CountEvents("game_get_item"), 2);

  // Only reserved skins are left: none of them is ever drawn, whatever the coins.
  SetCoins(5000);
  // With 5000 coins the price cannot be the obstacle, so the refusal must come from having nothing
  // left to draw.
  ASSERT_TRUE(WaitAndTapUi("Shop/RandomSkinButton", 240));
  EXPECT_EQ(TextOf("Shop/ErrorText"), "NO AVAILABLE CONTENT");
  EXPECT_EQ(Profile().CurrencyCount(), 5000);
  EXPECT_EQ(Progress().WeaponsProgress.At("weapon_hammer"), 0.f);
  EXPECT_EQ(Progress().WeaponsProgress.At("weapon_sword_gold"), 0.f);
  EXPECT_FALSE(Find("Shop/weapon_hammer/Select"));
  // The toast unlocks the view after 2 s.
  EXPECT_TRUE(RunUntil([] { return IsTappable("Shop/AdButton"); }, 150));
  EXPECT_FALSE(Shown("Shop/ErrorText"));
}

// The draw follows the open tab: with trails open, one of three trails is bought and equipped
// while the weapon stays the bat.
TEST_F(ShopTest, TheRandomUnlockOfTheOpenTabEquipsASkinOfThatCategory) {
  Boot();
  SetCoins(1000);
  OpenShop();
  ASSERT_TRUE(TapUi("Shop/TrailsTab"));
  ASSERT_TRUE(WaitAndTapUi("Shop/RandomSkinButton"));
  const std::string trail = Progress().EquippedTrailId();
  EXPECT_TRUE(trail == "trail_ice" || trail == "trail_fire" || trail == "trail_toxic") << trail;
  EXPECT_EQ(Progress().EquippedWeaponId(), "weapon_bat");
  EXPECT_EQ(Profile().CurrencyCount(), 0);
  const auto& events = Project<Analytics::GameAnalytics>().SentEvents();
  ASSERT_FALSE(events.empty());
  // Searches from the back for the newest purchase event, as other events may have been sent after
  // it.
  const auto it =
      std::find_if(events.rbegin(), events.rend(), [](const auto& e) { return e.eventName == "game_get_item"; });
  ASSERT_NE(it, events.rend());
  EXPECT_EQ(it->parameters.at("item_type"), "trail");
  EXPECT_EQ(it->parameters.at("item_id"), trail);
  EXPECT_EQ(it->parameters.at("coins_minus"), 1000);
}

// A payment the wallet refuses (here: a negative price) unlocks nothing and takes nothing.
TEST_F(ShopTest, ARefusedPaymentUnlocksNothing) {
  Boot();
  SetCoins(1500);
  auto& model = Ui<UI::Windows::ShopWindow::ShopWindowModel>();
  // The window is not opened in this test, so the model's data is generated by hand before the
  // draw.
  model.GenerateData();
  // Starts non-empty so that the check for "" proves the call clears the id and does not merely
  // leave it alone.
  std::string id = "unchanged";
  // A price of -1 is below the 1500 coins held, so a lack of money cannot explain the refusal.
  EXPECT_EQ(model.TryUnlockRandomHandSkin(-1.f, id), UI::Windows::ShopWindow::EShopWindowResultType::None);
  EXPECT_EQ(id, "");
  // A hand that was not unlocked has no entry at all here, unlike the reserved weapons, which have
  // an entry of 0.
  EXPECT_FALSE(Progress().HandsProgress.ContainsKey("hand_robot"));
  EXPECT_EQ(Progress().EquippedHandId(), "hand_default");
  EXPECT_EQ(Profile().CurrencyCount(), 1500);
}

// ---- Equip -----------------------------------------------------------------------------------

TEST_F(ShopTest, TappingAnOwnedCellEquipsItAndThePreviewFollows) {
  Boot();
  // Granted before the shop opens, so the katana's cell is built as owned and can be equipped by a
  // tap.
  Progress().WeaponsProgress.Set("weapon_katana", 1.f);
  OpenShop();
  // The preview stage lives in the game scene and not in the window, which only displays its
  // texture.
  auto* preview =
      platform::SceneManager::GetSceneByName("Game")->FindObjectOfType<Game::Skins::SkinPreviewController>();
  ASSERT_NE(preview, nullptr);
  EXPECT_TRUE(preview->IsFollowingEquipChanges());
  ASSERT_NE(Find("Shop/Preview"), nullptr);
  const auto* picture = Find("Shop/Preview")->GetComponent<platform::RawImage>();
  ASSERT_NE(picture, nullptr);
  // Checked before the comparison, because two null textures would also be equal.
  EXPECT_NE(picture->texture, nullptr);
  EXPECT_EQ(picture->texture, preview->PreviewTexture()) << "the shop shows the stage's picture";
  EXPECT_TRUE(Shown("Shop/weapon_bat/Select"));

  // A locked cell and the equipped cell do nothing.
  ASSERT_TRUE(TapUi("Shop/weapon_axe"));
  ASSERT_TRUE(TapUi("Shop/weapon_bat"));
  // One check covers both taps: equipping the axe would change the id, and tapping the bat again
  // must leave it as it is.
  EXPECT_EQ(Progress().EquippedWeaponId(), "weapon_bat");

  ASSERT_TRUE(TapUi("Shop/weapon_katana"));
  EXPECT_EQ(Progress().EquippedWeaponId(), "weapon_katana");
  EXPECT_TRUE(Shown("Shop/weapon_katana/Select"));
  EXPECT_FALSE(Shown("Shop/weapon_bat/Select"));
  EXPECT_EQ(Saved("UserProgressData").at("equippedWeaponId"), "weapon_katana");

  CloseShop();
  // The stage must stop listening once the shop is closed, though it still exists in the game
  // scene.
  EXPECT_FALSE(preview->IsFollowingEquipChanges());
  EXPECT_EQ(CountEvents("game_close_shop"), 1);
}

// ---- Tabs and badges -------------------------------------------------------------------------

TEST_F(ShopTest, OpeningATabClearsItsBadgeAndTheShopReopensOnIt) {
  Boot();
  // Flags two tabs so that opening one can show that the other keeps its badge.
  Progress().NeedNotify.Set(ESkinType::Trails, true);
  Progress().NeedNotify.Set(ESkinType::Hands, true);
  OpenShop();
  EXPECT_TRUE(Shown("Shop/WeaponsCategory"));
  EXPECT_FALSE(Shown("Shop/TrailsCategory"));
  EXPECT_TRUE(Shown("Shop/TrailsTab/Badge"));
  EXPECT_TRUE(Shown("Shop/HandsTab/Badge"));

  ASSERT_TRUE(TapUi("Shop/TrailsTab"));
  EXPECT_TRUE(Shown("Shop/TrailsCategory"));
  EXPECT_FALSE(Shown("Shop/WeaponsCategory"));
  EXPECT_FALSE(Shown("Shop/TrailsTab/Badge"));
  EXPECT_TRUE(Shown("Shop/HandsTab/Badge"));
  // The flag in the profile is cleared along with the visible badge, and only for the tab that was
  // opened.
  EXPECT_FALSE(Progress().NeedNotify.At(ESkinType::Trails));
  EXPECT_TRUE(Progress().NeedNotify.At(ESkinType::Hands));
  EXPECT_TRUE(Shown("Shop/ActiveTabs/TrailsTab"));
  EXPECT_TRUE(Shown("Shop/InactiveTabs/WeaponsTab"));

  CloseShop();
  OpenShop();
  EXPECT_TRUE(Shown("Shop/TrailsCategory"));
  // The reopened shop takes the last open tab, not the weapons tab it started with above.
  EXPECT_EQ(Shop().OpennedCategory(), ESkinType::Trails);
}

// ---- Coins for an advertisement ----------------------------------------------------------------

// Each watched advertisement pays 500 coins and is counted in the same save; the third starts the
// cool-down, which outlasts a restart and ends after its minutes.
TEST_F(ShopTest, AdvertisementRewardsStopAtTheLimitForTheCoolDownAcrossRestarts) {
  Boot();
  OpenShop();
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(WaitAndTapUi("Shop/AdButton"));
    // The tap sets this flag and the end of the request clears it, so waiting for it to clear
    // means the reward has been handled.
    ASSERT_TRUE(RunUntil([&] { return !Shop().InRewardTimeOut(); }, 300));
    EXPECT_EQ(Profile().CurrencyCount(), 500 * i);
    const auto saved = Saved("UserProgressData");
    EXPECT_EQ(SavedCoins(), 500 * i);
    // The saved counter reads 1, then 2, then 0: reaching the limit of 3 resets it and starts the
    // cool-down.
    EXPECT_EQ(saved.at("ShopAdClickCount"), i < 3 ? i : 0) << "the counter is saved with the coins";
    if (i == 3) {
      // The cool-down is measured from this time, so it must be in the same save as the reset
      // counter to last through a restart.
      EXPECT_NE(saved.at("LastTimeClickedShopAd"), "0001-01-01T00:00:00");
    }
  }
  EXPECT_FALSE(IsTappable("Shop/AdButton"));
  const std::string label = TextOf("Shop/AdTimeoutText");
  // With exactly 60 minutes left the label reads "1h 0m"; a moment later the minutes are cut down
  // to "0h 59m". Either is right, depending on the time elapsed.
  EXPECT_TRUE(label == "0h 59m" || label == "1h 0m") << label;
  EXPECT_EQ(CountEvents("game_get_item"), 3);

  Restart();
  Boot();
  OpenShop();
  EXPECT_FALSE(IsTappable("Shop/AdButton")) << "the cool-down goes on after a restart";
  // Keeps trying for a few more steps, in case the button were unlocked late, after the window is
  // built.
  EXPECT_FALSE(WaitAndTapUi("Shop/AdButton", 10));
  EXPECT_EQ(Profile().CurrencyCount(), 1500);

  // 61 minutes later, after another restart.
  Progress().LastTimeClickedShopAd = platform::DateTime::Now().AddSeconds(-61 * 60);
  // The time set back by 61 minutes has to pass through the save file to reach the next run, where
  // it exceeds the 60-minute cool-down.
  Restart();
  Boot();
  OpenShop();
  EXPECT_TRUE(IsTappable("Shop/AdButton"));
  EXPECT_FALSE(Shown("Shop/AdTimeoutText"));
}

// The label counts whole hours, not the hours of the day.
TEST_F(ShopTest, TheCoolDownLabelShowsTheWholeHoursLeft) {
  // 1500 minutes are 25 hours and 4350 minutes are 72 hours 30 minutes. A label using the hour of
  // the day would show 0 hours for the last case, since 72 is three full days. Each case has two
  // accepted labels, because a minute is lost as soon as the clock moves on.
  const struct {
    int minutes;
    const char* label;
    const char* labelBeforeATick;
  } cases[] = {{60, "0h 59m", "1h 0m"}, {1500, "24h 59m", "25h 0m"}, {3 * 24 * 60 + 30, "72h 29m", "72h 30m"}};
  Boot();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.minutes);
    Remote().shopAdClickTimeoutMinutes = c.minutes;
    // A recent time alone puts the shop into the cool-down, with no advertisement counted. It is
    // renewed just before each opening so that less than a minute is lost.
    Progress().LastTimeClickedShopAd = platform::DateTime::Now();
    OpenShop();
    const std::string label = TextOf("Shop/AdTimeoutText");
    EXPECT_TRUE(label == c.label || label == c.labelBeforeATick) << label;
    CloseShop();
  }
}

// A remote maximum lowered to or below the stored count counts as the limit reached: the
// cool-down runs, and the button comes back after it.
TEST_F(ShopTest, ALoweredMaximumStartsTheCoolDownInsteadOfClosingTheButtonForGood) {
  Boot();
  // A count of 2 already exceeds the maximum of 1 set next, with no advertisement watched in this
  // run.
  Progress().ShopAdClickCount = 2;
  Remote().shopAdMaxClickCount = 1;
  OpenShop();
  EXPECT_FALSE(IsTappable("Shop/AdButton"));
  const std::string label = TextOf("Shop/AdTimeoutText");
  EXPECT_TRUE(label == "0h 59m" || label == "1h 0m") << label;
  // Opening the shop is enough to detect the reached limit: the counter is back to 0 in the save
  // without a tap.
  EXPECT_EQ(Saved("UserProgressData").at("ShopAdClickCount"), 0);

  CloseShop();
  Progress().LastTimeClickedShopAd = platform::DateTime::Now().AddSeconds(-61 * 60);
  OpenShop();
  EXPECT_TRUE(IsTappable("Shop/AdButton"));
  ASSERT_TRUE(TapUi("Shop/AdButton"));
  ASSERT_TRUE(RunUntil([&] { return !Shop().InRewardTimeOut(); }, 300));
  EXPECT_EQ(Profile().CurrencyCount(), 500);
  EXPECT_FALSE(IsTappable("Shop/AdButton")) << "one advertisement reaches the maximum of 1";
}

// Covers the failed request from start to end: loading mark and flag on, then the toast, then both
// off again with the coins and the counter untouched.
TEST_F(ShopTest, WithoutAnAdvertisementAToastShowsAndNothingIsPaidOrCounted) {
  Boot();
  OpenShop();
  // Must follow OpenShop, whose own script would make the advertisement available.
  ScriptAds(R"({"rewarded": "unavailable"})");
  ASSERT_TRUE(TapUi("Shop/AdButton"));
  EXPECT_TRUE(Shown("Shop/AdButton/Loading"));
  EXPECT_TRUE(Shop().InRewardTimeOut());
  // The shop keeps asking for a while before it gives up, hence the long limit.
  ASSERT_TRUE(RunUntil([] { return Shown("Shop/ErrorText"); }, 900));
  EXPECT_EQ(TextOf("Shop/ErrorText"), "NO AD AVAILABLE");
  EXPECT_FALSE(Shown("Shop/AdButton/Loading"));
  EXPECT_FALSE(Shop().InRewardTimeOut());
  EXPECT_EQ(Profile().CurrencyCount(), 0);
  EXPECT_EQ(Progress().ShopAdClickCount, 0);
  EXPECT_TRUE(IsTappable("Shop/AdButton")) << "the advertisement's toast does not lock the view";
}

// Leaving the shop gives up the wait: no toast, no coins, also when an advertisement turns up.
TEST_F(ShopTest, LeavingTheShopGivesUpAPendingAdvertisement) {
  Boot();
  OpenShop();
  ScriptAds(R"({"rewarded": "unavailable"})");
  ASSERT_TRUE(TapUi("Shop/AdButton"));
  // Long enough to be in the middle of the wait, but short of the toast that would end it.
  Step(60);
  // An advertisement becomes available just before leaving, so a request that survived the closing
  // would pay out.
  ScriptAds(R"({"rewarded": "shown"})");
  CloseShop();
  EXPECT_FALSE(Shop().InRewardTimeOut());
  OpenShop();
  EXPECT_FALSE(Shown("Shop/ErrorText"));
  EXPECT_FALSE(Shown("Shop/AdButton/Loading"));
  EXPECT_TRUE(IsTappable("Shop/AdButton"));
  // As long as the limit given to the full wait in the test above, so a leftover request would
  // have had time to end and show up in the coins.
  Step(900);
  EXPECT_EQ(Profile().CurrencyCount(), 0);
}

// Two requests during one pending answer must lead to one payment: 500 coins and a count of 1, not
// 1000 and 2.
TEST_F(ShopTest, ASecondTapWhileTheAdvertisementIsAskedForDoesNothing) {
  Boot();
  OpenShop();
  // The delayed answer keeps the first request open while the second one is made.
  ScriptAds(R"({"rewarded": "shown", "answerAfterMs": 500})");
  ASSERT_TRUE(TapUi("Shop/AdButton"));
  Shop().GetSoftByAd();  // the button may already be locked; the flag alone must hold
  ASSERT_TRUE(RunUntil([&] { return !Shop().InRewardTimeOut(); }, 300));
  // Leaves room for a second payment to arrive late before the coins are checked.
  Step(30);
  EXPECT_EQ(Profile().CurrencyCount(), 500);
  EXPECT_EQ(Progress().ShopAdClickCount, 1);
}

// ---- Unlock all --------------------------------------------------------------------------------

TEST_F(ShopTest, TheUnlockAllButtonExistsOnlyWithTheDebugTools) {
  Boot();
  OpenShop();
  EXPECT_FALSE(Shown("Shop/UnlockAllButton"));
  // Calls the handler directly, since hiding the button alone would not prove that the action
  // itself is refused.
  Shop().UnlockAllClicked();
  EXPECT_FALSE(Progress().HandsProgress.ContainsKey("hand_robot")) << "refused without the debug tools";
  CloseShop();

  platform::Application::SetDebugToolsEnabled(true);
  // The new run starts with the debug tools already on, so its shop is built with the button.
  Restart();
  Boot();
  OpenShop();
  ASSERT_TRUE(TapUi("Shop/UnlockAllButton"));
  for (const auto* progress : {&Progress().WeaponsProgress, &Progress().TrailsProgress, &Progress().HandsProgress})
    for (const auto& [id, value] : *progress) EXPECT_EQ(value, 1.f) << id;
  // The loop above sees only entries that exist. The counts prove that skins without an entry
  // before, such as hand_robot, were added too.
  EXPECT_EQ(Progress().WeaponsProgress.Count(), 5u);
  EXPECT_EQ(Progress().TrailsProgress.Count(), 5u);
  EXPECT_EQ(Progress().HandsProgress.Count(), 4u);
  // Unlocking does not equip: the hammer has no mark until its own cell is tapped.
  EXPECT_FALSE(Shown("Shop/weapon_hammer/Select"));
  ASSERT_TRUE(TapUi("Shop/weapon_hammer"));
  EXPECT_EQ(Progress().EquippedWeaponId(), "weapon_hammer");
}

// ---- Pages, dots, arrows and icons -----------------------------------------------------------

class ShopPagesTest : public ShopTest {
 protected:
  /// A copy of the shop's template on the interface canvas, named "PagesProbe", and a
  /// controller over its weapon page area.
  ShopCategoryController& Probe(const std::vector<ShopItemData>& data) {
    platform::GameObject* views = Find("Views");
    EXPECT_NE(views, nullptr);
    platform::GameObject& probe = platform::Templates::Instantiate("UI/Windows/Shop", views->GetScene());
    // The new name keeps the copy's paths apart from those of the real shop window.
    probe.SetName("PagesProbe");
    probe.GetTransform().SetParent(&views->GetTransform(), false);
    view_ = probe.GetComponent<UI::Windows::ShopWindow::ShopWindowView>();
    // The assignment releases the previous probe's controller, so a reference returned by an
    // earlier call is dead after this line.
    controller_ = std::make_unique<ShopCategoryController>(*view_->weaponCategoryView.Get());
    controller_->Generate(data);
    Step(2);
    return *controller_;
  }
  // Ids and names are numbered from 0. The item at the equipped index is both selected and
  // unlocked, the others are locked; an index outside the range leaves all of them locked.
  static std::vector<ShopItemData> Items(int count, int equipped = 0) {
    std::vector<ShopItemData> items;
    for (int i = 0; i < count; ++i)
      items.push_back({"weapon_" + std::to_string(i), "Skin" + std::to_string(i), i == equipped, i == equipped, 0});
    return items;
  }
  platform::HorizontalPager& Pager() { return *view_->weaponCategoryView.Get()->ScrollSnap(); }
  // Walks from the pager's content to the page, then to that page's first child, which holds the
  // cells. Pages count from 0, and the page must exist.
  static int CellsOn(const platform::HorizontalPager& pager, int page) {
    return static_cast<int>(
        pager.content.Get()->GetTransform().GetChild(static_cast<std::size_t>(page)).GetChild(0).ChildCount());
  }

  // Not owned: it belongs to the probe object, is null before the first Probe and must not be used
  // once that object is destroyed.
  UI::Windows::ShopWindow::ShopWindowView* view_ = nullptr;
  std::unique_ptr<ShopCategoryController> controller_;
};

TEST_F(ShopPagesTest, SixSkinsFillOnePageWithoutDotsOrArrowsAndMoreMakeMorePages) {
  // Six cells fit on a page, so 13 items give pages of 6, 6 and 1. The pairs 6 and 7, and 12 and
  // 13, sit on both sides of a page break.
  const struct {
    int items;
    int pages;
    int lastPageCells;
  } cases[] = {{6, 1, 6}, {7, 2, 1}, {12, 2, 6}, {13, 3, 1}};
  Boot();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.items);
    ShopCategoryController& controller = Probe(Items(c.items));
    EXPECT_EQ(Pager().PageCount(), c.pages);
    EXPECT_EQ(CellsOn(Pager(), c.pages - 1), c.lastPageCells);
    const bool multi = c.pages > 1;
    EXPECT_EQ(Shown("PagesProbe/WeaponsCategory/Dots"), multi);
    EXPECT_EQ(Shown("PagesProbe/WeaponsCategory/NextButton"), multi);
    EXPECT_FALSE(Shown("PagesProbe/WeaponsCategory/PrevButton")) << "page 0 has no previous page";
    EXPECT_EQ(Pager().dragEnabled, multi);
    // There is a controller for each item on all pages, not only for the page on view.
    EXPECT_EQ(static_cast<int>(controller.ItemControllers().size()), c.items);
    platform::Destroy(*Find("PagesProbe"));
    // Gives the destroyed copy a frame to go away before the next one takes the same name;
    // otherwise a path could find the old one.
    Step(1);
  }
}

// Walks three pages in the order 0, 1, 2, 1, which passes the middle page with both arrows and the
// last page with only one.
TEST_F(ShopPagesTest, TheArrowsStepThePagesAndHideAtTheEnds) {
  Boot();
  int prevNext = 0;
  ShopCategoryController& controller = Probe(Items(13));
  // The subscription lasts as long as this object, so it has to be kept in a variable until the
  // last tap.
  auto counted = controller.OnPrevNextClicked.SubscribeScoped([&] { ++prevNext; });
  ASSERT_TRUE(TapUi("PagesProbe/WeaponsCategory/NextButton"));
  ASSERT_TRUE(RunUntil([&] { return Pager().CurrentPage() == 1; }, 60));
  EXPECT_TRUE(Shown("PagesProbe/WeaponsCategory/PrevButton"));
  EXPECT_TRUE(Shown("PagesProbe/WeaponsCategory/NextButton"));
  ASSERT_TRUE(WaitAndTapUi("PagesProbe/WeaponsCategory/NextButton"));
  ASSERT_TRUE(RunUntil([&] { return Pager().CurrentPage() == 2; }, 60));
  EXPECT_FALSE(Shown("PagesProbe/WeaponsCategory/NextButton")) << "the last page has no next page";
  ASSERT_TRUE(WaitAndTapUi("PagesProbe/WeaponsCategory/PrevButton"));
  ASSERT_TRUE(RunUntil([&] { return Pager().CurrentPage() == 1; }, 60));
  // Two taps on next and one on previous: both arrows raise the same event.
  EXPECT_EQ(prevNext, 3);
}

TEST_F(ShopPagesTest, TheEquippedSkinsPageIsShownOneFrameAfterTheTabAppears) {
  // The page is the item index divided by six, rounded down: 5 gives 0, while 6 and 11 give 1.
  // With no items the result is page 0 whatever the index.
  EXPECT_EQ(ShopCategoryController::GetCurrentPageNumber(5, 12), 0);
  EXPECT_EQ(ShopCategoryController::GetCurrentPageNumber(6, 12), 1);
  EXPECT_EQ(ShopCategoryController::GetCurrentPageNumber(11, 12), 1);
  EXPECT_EQ(ShopCategoryController::GetCurrentPageNumber(3, 0), 0);
  Boot();
  ShopCategoryController& controller = Probe(Items(12, 11));
  platform::GameObject& area = view_->weaponCategoryView.Get()->GetGameObject();
  // Hiding and showing the area plays the part of a tab being switched away and back.
  area.SetActive(false);
  Step(1);
  area.SetActive(true);
  // Directly after activation the pager is still on page 0; the move to item 11's page needs a
  // later frame.
  EXPECT_EQ(Pager().CurrentPage(), 0);
  ASSERT_TRUE(RunUntil([&] { return Pager().CurrentPage() == 1; }, 60));
  // A refresh while the tab is on view moves to the equipped page at once.
  controller.UpdateData(Items(12, 2));
  // Item 2 is now the equipped one, and 2 divided by 6 gives page 0.
  ASSERT_TRUE(RunUntil([&] { return Pager().CurrentPage() == 0; }, 60));
}

TEST_F(ShopPagesTest, CellsShowTheirIconsLookAndSelectMark) {
  using UI::Windows::ShopWindow::ShopItem::ShopItemView;
  Boot();
  // The two lightsabers, one name with a space and one without, test the shared icon; katana and
  // axe are the plain owned and locked cases.
  std::vector<ShopItemData> items = {{"w1", "Lightsaber Red", false, false, 0},
                                     {"w2", "LightsaberBlue", false, false, 0},
                                     {"w3", "Katana", true, true, 0},
                                     {"w4", "Axe", false, false, 0}};
  ShopCategoryController& controller = Probe(items);
  const auto cell = [&](int i) { return controller.ItemControllers()[static_cast<std::size_t>(i)]->View(); };
  // Locked lightsabers share a single icon whatever follows that word in the name; other locked
  // skins use their own name.
  EXPECT_EQ(cell(0)->IconPath(), "SkinsIcons/weapons/Lightsaber_Inactive");
  EXPECT_EQ(cell(1)->IconPath(), "SkinsIcons/weapons/Lightsaber_Inactive");
  EXPECT_EQ(cell(2)->IconPath(), "SkinsIcons/weapons/Katana_Active");
  EXPECT_EQ(cell(3)->IconPath(), "SkinsIcons/weapons/Axe_Inactive");
  // An ASSERT, so that the test stops if no sprite was loaded; the path alone does not show that
  // the picture exists.
  ASSERT_TRUE(cell(0)->weaponIconImage.Get()->sprite);
  EXPECT_EQ(platform::Sprites::PathOf(*cell(3)->weaponIconImage.Get()->sprite),
            "Resources/SkinsIcons/weapons/Axe_Inactive.sprite.json");
  EXPECT_TRUE(cell(2)->selectImage.Get()->GetGameObject().ActiveSelf());
  EXPECT_FALSE(cell(3)->selectImage.Get()->GetGameObject().ActiveSelf());
  EXPECT_EQ(cell(2)->backgroundImage.Get()->color, cell(2)->backgroundActiveColor);
  EXPECT_EQ(cell(3)->backgroundImage.Get()->color, cell(3)->backgroundInActiveColor);

  // Owned, each has its own icon; hands draw like weapons, trails into the trail icon.
  items[0].Unlocked = true;
  controller.UpdateData(items);
  // Once owned, the full name is used, including its space, in place of the shared lightsaber
  // icon.
  EXPECT_EQ(cell(0)->IconPath(), "SkinsIcons/weapons/Lightsaber Red_Active");
  // Feeds one view directly, past the controller, to try the other categories. This cell no longer
  // matches w4 afterwards, so the taps below use w1 and w2.
  ShopItemView& view = *cell(3);
  view.UpdateData({"h", "Robot", false, true, 0}, ESkinType::Hands);
  EXPECT_EQ(view.IconPath(), "SkinsIcons/hands/Robot_Active");
  EXPECT_TRUE(view.weaponMaskImage.Get()->GetGameObject().ActiveSelf());
  EXPECT_FALSE(view.trailMaskImage.Get()->GetGameObject().ActiveSelf());
  view.UpdateData({"t", "Ice", false, false, 0}, ESkinType::Trails);
  EXPECT_EQ(view.IconPath(), "SkinsIcons/trails/Ice_Inactive");
  EXPECT_FALSE(view.weaponMaskImage.Get()->GetGameObject().ActiveSelf());
  EXPECT_TRUE(view.trailMaskImage.Get()->GetGameObject().ActiveSelf());
  ASSERT_TRUE(view.trailIconImage.Get()->sprite);

  // A tap on a locked cell is not passed on; one on an owned cell is, with its category.
  std::vector<std::pair<ESkinType, std::string>> clicks;
  auto counted = controller.OnItemClicked.SubscribeScoped(
      [&](ESkinType category, const std::string& id) { clicks.emplace_back(category, id); });
  // The locked cell is tapped first, so a click that was wrongly passed on would appear in the
  // list ahead of w1, which became owned in the update above.
  ASSERT_TRUE(TapUi("PagesProbe/w2"));
  ASSERT_TRUE(TapUi("PagesProbe/w1"));
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0], std::make_pair(ESkinType::Weapons, std::string("w1")));
}

// The mapping must return an empty text, not fail, for Unknown and for raw numbers such as -1 and
// 7 cast to the enum.
TEST(ShopSkinType, TheAnalyticsItemTypeOfEachCategory) {
  using UI::Windows::ShopWindow::ShopCategory::ESkinTypeExtensions;
  EXPECT_EQ(ESkinTypeExtensions::GetTypeName(ESkinType::Weapons), "weapon");
  EXPECT_EQ(ESkinTypeExtensions::GetTypeName(ESkinType::Trails), "trail");
  EXPECT_EQ(ESkinTypeExtensions::GetTypeName(ESkinType::Hands), "hand");
  EXPECT_EQ(ESkinTypeExtensions::GetTypeName(ESkinType::Unknown), "");
  EXPECT_EQ(ESkinTypeExtensions::GetTypeName(static_cast<ESkinType>(-1)), "");
  EXPECT_EQ(ESkinTypeExtensions::GetTypeName(static_cast<ESkinType>(7)), "");
}

}  // namespace
}  // namespace shop_test

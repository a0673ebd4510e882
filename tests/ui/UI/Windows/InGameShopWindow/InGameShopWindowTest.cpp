// SPDX-License-Identifier: MIT
// The in-game shop through the real game: Level_3's route stops at the shop stand, the stand
// opens and the game screen shows the shop window with its three offers (trails, the category
// the level table names for it). Purchases for coins and for a rewarded advertisement (the
// scripted ad-mediation stand-in), the error banner, skip, restart and the way the stand lets the
// route go on, checked on the screen, in the wallet and in the save files.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/Signals/InGameShopSignal.h"
#include "foundation/Signals/LoadLevelSignal.h"
#include "foundation/Signals/RestartLevelSignal.h"
#include "foundation/UI/Windows/InGameShopWindow/InGameShopModel.h"
#include "gameplay/Game/InGameShop/InGameShopController.h"
#include "platform/Application.h"
#include "platform/Forget.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Log.h"
#include "platform/Sdk.h"
#include "platform/SdkSettings.h"
#include "platform/SignalBus.h"
#include "services/ads/Ads/Service/AdsPlayableController.h"
#include "services/analytics/Analytics/GameAnalytics.h"
#include "test_support/TempDir.h"
#include "test_support/UiFixture.h"
#include "ui/UI/Windows/InGameShopWindow/InGameShopWindowController.h"
#include "ui/UI/Windows/NoAdsWindow/NoAdsWindowController.h"
#include "ui/UI/Windows/ResultWindows/ResultSuccessWindowController.h"
#include "ui/UI/Windows/WindowsController/WindowsController.h"

namespace {

using Game::InGameShop::InGameShopController;
using UI::Windows::InGameShopWindow::InGameShopWindowController;

constexpr int kShopLevel = 2;  // Level_3: the shop stand on its route, trails for sale
constexpr int kFramesPerSecond = 60;
// Every id the shop may offer on this level. The tests compare it with the set of offered ids, so
// a change to the trails on sale has to be made here too.
const std::set<std::string> kTrailsForSale = {"trail_ice", "trail_fire", "trail_toxic"};

// All prices from min to max in steps, both ends included: Grid(50, 200, 25) holds seven values
// and Grid(150, 400, 50) six. The step must be positive, or the loop does not end properly.
std::set<int> Grid(int min, int max, int step) {
  std::set<int> grid;
  for (int price = min; price <= max; price += step) grid.insert(price);
  return grid;
}

class InGameShopWindowTest : public test_support::UiGameTest {
 protected:
  // Listens only after the level has been restarted, so signals sent during boot and loading are
  // not counted. The wrapped asserts stop the set-up at the first helper that fails.
  void SetUp() override {
    UiGameTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(Boot());
    ASSERT_NO_FATAL_FAILURE(SetLevelIndexAndRestart(kShopLevel));
    Listen();
  }
  // The subscriptions capture this fixture and belong to the game's bus, so they are dropped
  // before the base class takes the game down.
  void TearDown() override {
    subscriptions_.clear();
    UiGameTest::TearDown();
  }
  // Clears the old subscription first, so a second call after another restart does not count each
  // signal twice. The two counters keep their values.
  void Listen() {
    subscriptions_.clear();
    subscriptions_.push_back(Bus().SubscribeScoped<Signals::InGameShopSignal>(
        [this](const Signals::InGameShopSignal& s) { (s.Active ? opened_ : closed_)++; }));
  }

  platform::SignalBus& Bus() { return Project<platform::SignalBus>(); }
  InGameShopWindowController* Shop() { return Windows().Find<InGameShopWindowController>(); }
  // The controller stays findable after its window has been hidden, so finding it is not enough:
  // it must also be the top modal.
  bool ShopShown() {
    const auto& modals = Windows().OpenedModalWindows();
    return Shop() && !modals.empty() && modals.back() == Shop();
  }
  // Null while no stand is found, as after its level has been unloaded or when the stand is
  // switched off. Tests that wait for it must check for null before using it.
  InGameShopController* Stand() {
    auto* object = Find("InGameShopStand");
    return object ? object->GetComponent<InGameShopController>() : nullptr;
  }
  // The wallet takes a change, not a total, so the difference is passed: going from 30 coins to
  // 100 adds 70, and a lower target gives a negative change.
  void SetCoins(int coins) {
    ASSERT_TRUE(Profile().TryUpdateWallet("coins", coins - Profile().CurrencyCount(), "none"));
  }
  // Replaces the advertisement script while the game runs, so one test can go through several
  // outcomes. The argument is the JSON object that becomes the value of "ads".
  static void ScriptAds(const std::string& ads) {
    platform::Sdk::ConfigureAds(platform::SdkSettings::Parse(R"({"ads": )" + ads + "}", "test").ads);
  }
  /// The offer of a slot as its cell holds it.
  const UI::Windows::InGameShopWindow::InGameShopModel::InGameShopItemData& Offer(int slot) {
    return Shop()->ItemController(slot)->CurrentData();
  }
  // Builds the path of a part in a slot: Cell(0, "GetButton") is "InGameShop/Item0/GetButton".
  static std::string Cell(int slot, const char* part) { return "InGameShop/Item" + std::to_string(slot) + "/" + part; }
  static std::string TextOf(const std::string& path) {
    auto* object = Find(path);
    auto* text = object ? object->GetComponent<platform::Text>() : nullptr;
    return text ? text->text : "<none>";
  }
  // Reads the file again on each call, so the tests see what has really been written and not the
  // profile in memory.
  nlohmann::json SavedProgress() {
    return nlohmann::json::parse(test_support::ReadFile(dir_.Path() / "Saves" / "UserProgressData.sav"));
  }
  // Counts requests since the game started, each match adding 1. Tests should compare two readings
  // taken before and after a step, not rely on a total.
  int TryShowRewardCalls() {
    int n = 0;
    for (const auto& call : Ui<Ads::Service::AdsPlayableController>().Calls())
      n += call.operation == "TryShowReward" && call.placement == "in_game_shop_reward";
    return n;
  }
  int ItemGetEvents(const std::string& currency) {
    int n = 0;
    // The name is tested first, so the parameters are looked up only in item events. at() throws
    // if such an event lacks one of them.
    for (const auto& e : Project<Analytics::GameAnalytics>().SentEvents())
      n += e.eventName == "game_get_item" && e.parameters.at("currency_type") == currency &&
           e.parameters.at("placement") == "in_game_shop";
    return n;
  }

  /// Waits for the main screen (the level's reward window may come first and go by itself),
  /// then starts the play with a tap on it.
  void StartPlay() {
    ASSERT_TRUE(RunUntil(
        [&] {
          // The list can be empty while windows change, so it is tested before back() is read.
          const auto& opened = Windows().OpenedWindows();
          return !opened.empty() && opened.back() == Windows().Find(Windows().HomeWindow());
        },
        10 * kFramesPerSecond))
        << "the main screen did not come back";
    // One more second for the main screen to settle, since being on top does not yet mean that it
    // takes a tap. Whether the play began is not checked here; callers notice it by waiting for
    // what comes next.
    Step(kFramesPerSecond);
    Tap({540.f, 960.f});
  }
  /// Starts the play from the main screen and steps until the player has reached the stand and
  /// the shop window is shown and usable.
  void PlayToTheShop() {
    ASSERT_NO_FATAL_FAILURE(StartPlay());
    ASSERT_TRUE(RunUntil([&] { return ShopShown(); }, 20 * kFramesPerSecond)) << "the shop window was not shown";
    // The window is on top before it accepts input, so a tap right after the first wait could be
    // lost. The first slot's button stands for the whole window.
    ASSERT_TRUE(RunUntil([&] { return IsTappable(Cell(0, "GetButton")); }, 60)) << "the window stays locked";
  }

  std::vector<platform::ScopedSubscription> subscriptions_;
  int opened_ = 0;
  int closed_ = 0;
};

TEST_F(InGameShopWindowTest, EachShowOffersTheThreeTrailsForSaleTwoForCoinsOnThePriceGridAndOneForAnAdvertisement) {
  ASSERT_NO_FATAL_FAILURE(PlayToTheShop());
  EXPECT_EQ(opened_, 1);
  EXPECT_TRUE(Stand()->IsInitialized());
  EXPECT_FALSE(Stand()->IsTriggered()) << "the route waits at the stand";
  // Trail prices in the settings table: 50 to 200 by 25 for the first slot, 150 to 400 by 50 for
  // the second.
  const std::set<int> first = Grid(50, 200, 25), second = Grid(150, 400, 50);
  // Prices seen over all the shows, kept per slot, to tell drawn prices from fixed ones at the
  // end.
  std::set<int> firstSeen, secondSeen;
  for (int show = 0; show < 12; ++show) {
    SCOPED_TRACE(show);
    // The first round uses the window the stand opened. Later rounds hide and show it directly,
    // which draws new offers without replaying the route and without a close signal, so closed_ is
    // still 0 at the end.
    if (show > 0) {
      platform::Forget(Windows().HideModalWindow());
      Step(2);
      platform::Forget(Windows().ShowModalWindow<InGameShopWindowController>());
      ASSERT_TRUE(RunUntil([&] { return IsTappable(Cell(0, "GetButton")); }, 60));
    }
    // Collected in a set, so equality with the three ids proves both that each is for sale and
    // that none is offered twice.
    std::set<std::string> ids;
    for (int slot = 0; slot < 3; ++slot) ids.insert(Offer(slot).Id);
    EXPECT_EQ(ids, kTrailsForSale) << "three different trails, all for sale, no reserved one";
    EXPECT_TRUE(first.contains(std::stoi(TextOf(Cell(0, "GetButton/Price"))))) << TextOf(Cell(0, "GetButton/Price"));
    EXPECT_TRUE(second.contains(std::stoi(TextOf(Cell(1, "GetButton/Price"))))) << TextOf(Cell(1, "GetButton/Price"));
    firstSeen.insert(Offer(0).Price);
    secondSeen.insert(Offer(1).Price);
    EXPECT_EQ(TextOf(Cell(0, "GetButton/Price")), std::to_string(Offer(0).Price));
    EXPECT_EQ(Find(Cell(2, "GetButton")), nullptr) << "the advertisement offer has no price";
    EXPECT_TRUE(IsTappable(Cell(2, "AdButton")));
    EXPECT_EQ(Find(Cell(0, "AdButton")), nullptr);
    for (int slot = 0; slot < 3; ++slot) {
      EXPECT_NE(Find(Cell(slot, "TrailMask")), nullptr);
      EXPECT_EQ(Find(Cell(slot, "WeaponMask")), nullptr);
      auto* icon = Find(Cell(slot, "TrailImage"))->GetComponent<platform::Image>();
      EXPECT_NE(icon->sprite, nullptr) << "the icon of " << Offer(slot).Name;
    }
  }
  // Over twelve shows, more than one price must turn up in each slot. Cutting the number of rounds
  // would make a chance repeat, and so a false failure, more likely.
  EXPECT_GT(firstSeen.size(), 1u) << "prices are drawn";
  EXPECT_GT(secondSeen.size(), 1u);
  EXPECT_EQ(closed_, 0);
}

TEST_F(InGameShopWindowTest, BuyingForExactlyThePriceEmptiesTheWalletWearsTheTrailAndSavesAtOnce) {
  ASSERT_NO_FATAL_FAILURE(PlayToTheShop());
  const auto offer = Offer(0);
  // Exactly the price, the smallest sum that must be accepted. One coin less is the case of the
  // next test.
  ASSERT_NO_FATAL_FAILURE(SetCoins(offer.Price));
  ASSERT_TRUE(TapUi(Cell(0, "GetButton")));
  EXPECT_EQ(Profile().CurrencyCount(), 0);
  EXPECT_NE(Find(Cell(0, "Bought")), nullptr) << "the cell shows it bought";
  EXPECT_EQ(Find(Cell(0, "GetButton")), nullptr);
  EXPECT_EQ(ItemGetEvents("coins"), 1);
  // Read straight after the tap with no further wait, so the purchase itself has to write the file
  // and not a later autosave.
  const auto saved = SavedProgress();
  // A progress of 1 marks the trail as owned. The last test sets the same value by hand to take a
  // trail off sale.
  EXPECT_EQ(saved.at("TrailsProgress").at(offer.Id), 1.0);
  EXPECT_EQ(saved.at("equippedTrailId"), offer.Id);
  EXPECT_EQ(saved.at("NeedNotify").at("Trails"), true);
  EXPECT_TRUE(ShopShown()) << "two offers are left";
  EXPECT_EQ(closed_, 0);
}

TEST_F(InGameShopWindowTest, TooFewCoinsShowTheBannerAndLockTheWindowForTwoSecondsAndBuyNothing) {
  ASSERT_NO_FATAL_FAILURE(PlayToTheShop());
  const auto offer = Offer(1);
  // One coin short, the largest sum that must still be refused.
  ASSERT_NO_FATAL_FAILURE(SetCoins(offer.Price - 1));
  // Taken after the wallet was changed, so any difference found later comes from the refused
  // purchase.
  const auto savedBefore = SavedProgress();
  ASSERT_TRUE(TapUi(Cell(1, "GetButton")));
  EXPECT_EQ(TextOf("InGameShop/ErrorBG/ErrorText"), "NOT ENOUGH MONEY");
  EXPECT_FALSE(IsTappable(Cell(0, "GetButton"))) << "all input blocked";
  EXPECT_FALSE(IsTappable(Cell(2, "AdButton")));
  // Two seconds are 120 frames. The banner is checked about 10 frames before and 10 after that,
  // which leaves room for the frames the tap itself uses.
  Step(2 * kFramesPerSecond - 10);
  EXPECT_NE(Find("InGameShop/ErrorBG"), nullptr);
  Step(20);
  EXPECT_EQ(Find("InGameShop/ErrorBG"), nullptr) << "the banner goes after 2 s";
  EXPECT_TRUE(IsTappable(Cell(1, "GetButton"))) << "the offer can still be bought";
  EXPECT_EQ(Profile().CurrencyCount(), offer.Price - 1);
  EXPECT_FALSE(Profile().ProgressData().TrailsProgress.ContainsKey(offer.Id));
  EXPECT_EQ(SavedProgress(), savedBefore);
  EXPECT_EQ(ItemGetEvents("coins"), 0);
}

TEST_F(InGameShopWindowTest, TheAdvertisementOfferIsAskedOnceAtATimeAndGivesTheTrailOnlyWhenWatched) {
  ASSERT_NO_FATAL_FAILURE(PlayToTheShop());
  const auto offer = Offer(2);
  // Three outcomes run on the same offer in one window: failed, unavailable, then shown. Each
  // unsuccessful one must leave it open for the next.
  ScriptAds(R"({"rewarded": "failed"})");
  ASSERT_TRUE(TapUi(Cell(2, "AdButton")));
  ASSERT_TRUE(RunUntil([&] { return !Shop()->InRewardTimeOut(); }, 15 * kFramesPerSecond));
  EXPECT_TRUE(IsTappable(Cell(2, "AdButton"))) << "a failed show leaves the offer open";
  EXPECT_FALSE(Profile().ProgressData().TrailsProgress.ContainsKey(offer.Id));

  ASSERT_TRUE(RunUntil([&] { return IsTappable(Cell(2, "AdButton")); }, 3 * kFramesPerSecond));
  ScriptAds(R"({"rewarded": "unavailable"})");
  ASSERT_TRUE(TapUi(Cell(2, "AdButton")));
  EXPECT_TRUE(Shop()->InRewardTimeOut());
  EXPECT_NE(Find(Cell(2, "AdButton/Loading")), nullptr) << "waiting";
  EXPECT_EQ(Find(Cell(2, "AdButton/AdText")), nullptr);
  // Read after the first tap, so only a request made by the second tap could change it.
  const int calls = TryShowRewardCalls();
  // The tap has to land: the button still takes input while waiting, so it is the controller, not
  // an input lock, that turns the second request away.
  ASSERT_TRUE(TapUi(Cell(2, "AdButton")));
  EXPECT_EQ(TryShowRewardCalls(), calls) << "a second tap while waiting asks nothing";
  // The wait ends by itself with the banner when no advertisement turns up. It also clears the
  // waiting state, or the offer could not be tried again.
  ASSERT_TRUE(RunUntil([&] { return Find("InGameShop/ErrorBG") != nullptr; }, 15 * kFramesPerSecond));
  EXPECT_EQ(TextOf("InGameShop/ErrorBG/ErrorText"), "NO AD AVAILABLE");
  EXPECT_FALSE(Shop()->InRewardTimeOut());
  EXPECT_NE(Find(Cell(2, "AdButton/AdText")), nullptr);
  EXPECT_FALSE(Profile().ProgressData().TrailsProgress.ContainsKey(offer.Id));

  ScriptAds(R"({"rewarded": "shown"})");
  const int coins = Profile().CurrencyCount();
  // The banner from the last attempt blocks the window for two seconds, so the button is waited
  // for before it is tapped again.
  ASSERT_TRUE(RunUntil([&] { return IsTappable(Cell(2, "AdButton")); }, 3 * kFramesPerSecond));
  ASSERT_TRUE(TapUi(Cell(2, "AdButton")));
  ASSERT_TRUE(RunUntil([&] { return Find(Cell(2, "Bought")) != nullptr; }, 15 * kFramesPerSecond));
  EXPECT_EQ(Profile().CurrencyCount(), coins) << "free";
  EXPECT_EQ(ItemGetEvents("rewarded"), 1);
  const auto saved = SavedProgress();
  EXPECT_EQ(saved.at("TrailsProgress").at(offer.Id), 1.0);
  EXPECT_EQ(saved.at("equippedTrailId"), offer.Id);
  EXPECT_TRUE(ShopShown());
  EXPECT_TRUE(IsTappable(Cell(0, "GetButton"))) << "unlocked again";
}

TEST_F(InGameShopWindowTest, TakingAllThreeOffersClosesTheWindowAndTheRouteGoesOnOnceTheStandHasClosed) {
  ASSERT_NO_FATAL_FAILURE(PlayToTheShop());
  // Enough for both coin offers at their highest prices, 200 + 400, so the purchases cannot fail
  // for lack of coins whatever is drawn.
  ASSERT_NO_FATAL_FAILURE(SetCoins(1000));
  ScriptAds(R"({"rewarded": "shown"})");
  ASSERT_TRUE(TapUi(Cell(2, "AdButton")));
  ASSERT_TRUE(RunUntil([&] { return Find(Cell(2, "Bought")) != nullptr; }, 15 * kFramesPerSecond));
  ASSERT_TRUE(TapUi(Cell(1, "GetButton")));
  // Two of three taken is not enough to leave, whether they were paid with coins or with an
  // advertisement.
  EXPECT_EQ(closed_, 0);
  // Read before the last purchase, since that one sends the window away.
  const int price0 = Offer(0).Price, price1 = Offer(1).Price;
  ASSERT_TRUE(TapUi(Cell(0, "GetButton")));
  EXPECT_EQ(closed_, 1) << "the third offer taken: the window leaves by itself";
  // The close signal goes out with the purchase, while the window needs some more frames to
  // disappear, so the two are checked separately.
  ASSERT_TRUE(RunUntil([&] { return !ShopShown(); }, 30));
  EXPECT_EQ(Profile().CurrencyCount(), 1000 - price0 - price1);
  for (const std::string& id : kTrailsForSale) EXPECT_EQ(SavedProgress().at("TrailsProgress").at(id), 1.0) << id;

  // The stand closes first; only then is its trigger done.
  EXPECT_FALSE(Stand()->IsTriggered());
  Step(10);
  EXPECT_FALSE(Stand()->IsTriggered()) << "the closing animation still plays";
  // The route may go on only after this point. Then the level has to reach its success window,
  // which shows that the stop does not hold the player for good.
  ASSERT_TRUE(RunUntil([&] { return Stand()->IsTriggered(); }, kFramesPerSecond));
  ASSERT_TRUE(RunUntil(
      [&] {
        const auto& opened = Windows().OpenedWindows();
        return !opened.empty() &&
               opened.back() == Windows().Find<UI::Windows::ResultWindows::ResultSuccessWindowController>();
      },
      20 * kFramesPerSecond))
      << "the level ends";
  EXPECT_EQ(opened_, 1);
}

TEST_F(InGameShopWindowTest, SkipFadesInLateAndLeavesWithNothingBought) {
  ASSERT_NO_FATAL_FAILURE(PlayToTheShop());
  EXPECT_FALSE(IsTappable("InGameShop/SkipButton")) << "the skip button fades in late";
  // Waits up to four seconds for the late button. The check just before it shows that an early tap
  // cannot skip the shop by accident.
  ASSERT_TRUE(WaitAndTapUi("InGameShop/SkipButton", 4 * kFramesPerSecond));
  EXPECT_EQ(closed_, 1);
  ASSERT_TRUE(RunUntil([&] { return !ShopShown(); }, 30));
  for (const std::string& id : kTrailsForSale) EXPECT_FALSE(Profile().ProgressData().TrailsProgress.ContainsKey(id));
  // The stand opens the way after a skip just as after a purchase; it reacts to the window
  // closing, not to what was bought.
  ASSERT_TRUE(RunUntil([&] { return Stand()->IsTriggered(); }, 2 * kFramesPerSecond));
}

TEST_F(InGameShopWindowTest, ARestartLeavesTheShownWindowAsASkipAndLeavesOtherWindowsAlone) {
  // Hidden: a restart changes nothing, and the modal on top stays.
  platform::Forget(Windows().ShowModalWindow<UI::Windows::NoAdsWindow::NoAdsWindowController>());
  Step(5);
  platform::Forget(Windows().HideModalWindow());
  Step(5);
  platform::Forget(Windows().ShowModalWindow<UI::Windows::NoAdsWindow::NoAdsWindowController>());
  Step(5);
  // One other modal is now open. The shop window is next shown and hidden on top of it, so it
  // exists but this modal is the one in front.
  ASSERT_EQ(Windows().OpenedModalWindows().size(), 1u);
  // The shop window exists, hidden.
  platform::Forget(Windows().ShowModalWindow<InGameShopWindowController>());
  Step(5);
  platform::Forget(Windows().HideModalWindow());
  Step(5);
  ASSERT_NE(Shop(), nullptr);
  ASSERT_FALSE(ShopShown());
  const int closedBefore = closed_;
  const auto modals = Windows().OpenedModalWindows().size();
  // If the shop answered a restart without checking that it is shown, it would send a close signal
  // and hide the top modal, which is not its own.
  Bus().Fire(Signals::RestartLevelSignal{});
  Step(10);
  EXPECT_EQ(closed_, closedBefore) << "a hidden shop window does not leave";
  EXPECT_EQ(Windows().OpenedModalWindows().size(), modals) << "nor hide another window's modal";
}

TEST_F(InGameShopWindowTest, ARestartWhileTheWindowIsShownBlocksItsInputAndLeavesIt) {
  ASSERT_NO_FATAL_FAILURE(PlayToTheShop());
  Bus().Fire(Signals::RestartLevelSignal{});
  // No frame is stepped between the signal and this check, so the input has to be blocked inside
  // the signal's handler. Otherwise an offer could still be bought during the restart.
  EXPECT_FALSE(IsTappable(Cell(0, "GetButton"))) << "input blocked at once";
  EXPECT_EQ(closed_, 1);
  ASSERT_TRUE(RunUntil([&] { return !ShopShown(); }, 30));
  EXPECT_TRUE(Windows().OpenedModalWindows().empty());
}

TEST_F(InGameShopWindowTest, TheStandsDelaysEndWithItsLevel) {
  // Unloaded during the opening delay: the stand never opens.
  ASSERT_NO_FATAL_FAILURE(StartPlay());
  // Stops between the player reaching the stand and the stand opening. The stand is tested for
  // null first because it may not exist yet in the first frames.
  ASSERT_TRUE(RunUntil([&] { return Stand() && Stand()->IsInitialized(); }, 20 * kFramesPerSecond));
  Bus().Fire(Signals::LoadLevelSignal{kShopLevel + 1});
  ASSERT_TRUE(RunUntil([&] { return Find("InGameShopStand") == nullptr; }, 5 * kFramesPerSecond));
  // Runs past the opening delay, so a delay that outlived its level would open the shop here and
  // be counted.
  Step(3 * kFramesPerSecond);
  EXPECT_EQ(opened_, 0);
  EXPECT_FALSE(ShopShown());
}

TEST_F(InGameShopWindowTest, TheClosingSoundsDelayEndsWithTheLevel) {
  ASSERT_NO_FATAL_FAILURE(PlayToTheShop());
  ASSERT_TRUE(WaitAndTapUi("InGameShop/SkipButton", 4 * kFramesPerSecond));
  ASSERT_EQ(closed_, 1);  // the stand is closing, its sound 0.3 s away
  Bus().Fire(Signals::LoadLevelSignal{kShopLevel + 1});
  ASSERT_TRUE(RunUntil([&] { return Find("InGameShopStand") == nullptr; }, 5 * kFramesPerSecond));
  Step(kFramesPerSecond);  // past the sound's delay: nothing may reach the destroyed stand
  // A delayed sound that reached the destroyed stand would show up as a fatal error, since there
  // is no object left to check.
  EXPECT_FALSE(platform::Application::HasFatalError());
}

TEST_F(InGameShopWindowTest, AShopCloseHeardBeforeTheStandOpensIsNotItsOwn) {
  ASSERT_NO_FATAL_FAILURE(StartPlay());
  Step(10);
  // Sent by the test itself while the player is still on the way. A stand that remembered it would
  // take it for its own window closing as soon as it opened.
  Bus().Fire(Signals::InGameShopSignal{false});
  ASSERT_TRUE(RunUntil([&] { return ShopShown(); }, 20 * kFramesPerSecond));
  // Longer than the closing takes in the other tests, so a stand that had begun to close would be
  // triggered by now.
  Step(3 * kFramesPerSecond);
  EXPECT_FALSE(Stand()->IsTriggered()) << "the stand stays open while its window is shown";
  EXPECT_TRUE(ShopShown());
}

TEST_F(InGameShopWindowTest, WithoutTrailsForSaleTheLevelHasNoStopAndNoWindow) {
  auto& progress = Profile().ProgressData();
  // Owning one of the three trails is enough: the shop needs three different offers and only two
  // are left.
  progress.TrailsProgress.Set("trail_ice", 1.f);
  // The stand is switched on or off when the level loads, so the changed progress takes effect
  // only after a restart.
  ASSERT_NO_FATAL_FAILURE(SetLevelIndexAndRestart(kShopLevel));
  Listen();
  EXPECT_EQ(Find("InGameShopStand"), nullptr) << "the stand is switched off";
  ASSERT_NO_FATAL_FAILURE(StartPlay());
  // Longer than the other waits, because the whole route is played from its start to the success
  // window.
  ASSERT_TRUE(RunUntil(
      [&] {
        const auto& opened = Windows().OpenedWindows();
        return !opened.empty() &&
               opened.back() == Windows().Find<UI::Windows::ResultWindows::ResultSuccessWindowController>();
      },
      60 * kFramesPerSecond));
  EXPECT_EQ(opened_, 0);
  // Stronger than not being shown: a shop window that had been shown and hidden would still be
  // found.
  EXPECT_EQ(Shop(), nullptr) << "never made";
}

}  // namespace

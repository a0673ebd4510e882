// SPDX-License-Identifier: MIT
// The profile and its wallet in a project context installed the way the game installs it,
// with the real save container writing to a temporary data folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "foundation/Core/Wallet/TrackedUserProfileModel.h"
#include "foundation/QuillonCommon/SaveSystem/DataContainer.h"
#include "foundation/RemoteConfig/GameRemoteConfig.h"
#include "foundation/UserProfile/ProfileModel.h"
#include "platform/Application.h"
#include "platform/DiContainer.h"
#include "platform/Log.h"
#include "platform/ProjectContext.h"
#include "services/analytics/Analytics/GameAnalytics.h"
#include "test_support/FailingRecord.h"
#include "tests/foundation/UserProfile/ProfileProjectFixture.h"

namespace {

using namespace data_test;
using QuillonCommon::SaveSystem::DataContainer;
using UserProfile::ProfileModel;

// Exercises the profile's wallet, purchases, level counter and saving through the model that the
// installed project resolves. Most tests set a balance, note the number of reported events and the
// text of the save file, make one change, and compare all three afterwards. That shows whether a
// change was accepted, reported and written as one whole, or refused without a trace. The notes
// have to be taken after the balance is set, so that the preparation is not counted as part of the
// change.
class ProfileModelTest : public ProfileProjectTest {
 protected:
  void SetUp() override {
    PrefsEngineTest::SetUp();
    profile_ = &InstallProfileProject().Container().Resolve<ProfileModel>();
  }

  // Reads the record's file from disk, so a change that was made only in memory does not show
  // here.
  std::string SaveFile(const std::string& record) const {
    return test_support::ReadFile(dir_ / "Saves" / (record + ".sav"));
  }
  // Emptying the entry first makes the result independent of the earlier balance. The amount is a
  // double, so a test can go beyond the range of an integer count.
  void SetCoins(double coins) {
    profile_->ResetWallet("coins");
    profile_->AddItem("coins", coins);
  }
  // Counts the events since the fixture was set up, so tests compare it with an earlier reading
  // instead of a fixed number.
  std::size_t Sent() const { return analytics_.SentEvents().size(); }

  ProfileModel* profile_ = nullptr;
};

TEST_F(ProfileModelTest, WalletChangesAreRefusedBelowZeroAndOtherwiseReportedAndSaved) {
  // The refused row has no event or key; its null pointers are not read, because the loop moves on
  // before the report is checked. 5 - 5 = 0 is still accepted, while 4 - 5 would fall below zero.
  const struct {
    double coins;
    int amount;
    bool accepted;
    double after;
    const char* event;
    const char* key;
  } cases[] = {
      {5, -5, true, 0, "game_decrease_currency", "currency_minus"},
      {4, -5, false, 4, nullptr, nullptr},
      {3, 0, true, 3, "game_decrease_currency", "currency_minus"},  // no change counts as a decrease
      {0, 7, true, 7, "game_increase_currency", "currency_plus"},
  };
  int own = 0, base = 0;
  std::size_t sentAtBase = 0;
  // The derived and the base class each have an event of this name, so both are named in full; the
  // unqualified name would reach only one of them.
  profile_->Core::Wallet::TrackedUserProfileModel::OnWalletUpdated.Subscribe([&] { ++own; });
  profile_->BaseUserProfileModel::OnWalletUpdated.Subscribe([&] {
    ++base;
    // Remembers how many reports had gone out when the base event was raised, which is how the
    // order of the two is checked below.
    sentAtBase = Sent();
  });
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.coins << " coins, change " << c.amount);
    SetCoins(c.coins);
    // Saving now puts this case's starting balance in the file, so the text read next matches the
    // wallet.
    profile_->DataContainer().Save();
    const std::string fileBefore = SaveFile("UserInventory");
    const std::size_t sentBefore = Sent();
    // Setting the balance may have raised events of its own, so the counters start again here.
    own = base = 0;

    EXPECT_EQ(profile_->TryUpdateWallet("coins", c.amount, "none"), c.accepted);
    EXPECT_DOUBLE_EQ(profile_->GetCurrencyCount("coins"), c.after);
    if (!c.accepted) {
      EXPECT_EQ(Sent(), sentBefore) << "a refused change is not reported";
      EXPECT_EQ(own + base, 0) << "and raises no event";
      EXPECT_EQ(SaveFile("UserInventory"), fileBefore) << "and is not written";
      continue;
    }
    // An ASSERT, because back() on an empty list would be undefined.
    ASSERT_EQ(Sent(), sentBefore + 1);
    const auto& event = analytics_.SentEvents().back();
    EXPECT_EQ(event.eventName, c.event);
    EXPECT_EQ(event.parameters[c.key], c.amount);
    EXPECT_EQ(event.parameters["item_type"], "none");
    EXPECT_EQ(event.parameters["currency_type"], "coins");
    EXPECT_EQ(own, 1);
    EXPECT_EQ(base, 1);
    EXPECT_EQ(sentAtBase, sentBefore) << "the base event comes before the report";
    // The file keeps amounts as doubles with one decimal, so a balance of 7 is looked for as 7.0.
    EXPECT_THAT(SaveFile("UserInventory"), testing::HasSubstr(fmt::format("\"coins\": {:.1f}", c.after)));
  }
}

TEST_F(ProfileModelTest, InventoryEntriesAndTheCoinCount) {
  EXPECT_TRUE(profile_->HasItem("default_item")) << "with an empty inventory";
  EXPECT_EQ(profile_->CurrencyCount(), 0);

  // The refusal does not leave the inventory untouched: an entry of 0 appears, and HasItem asks
  // for the entry, not for an amount.
  EXPECT_FALSE(profile_->TryUpdateWallet("gems", -1, "none"));
  EXPECT_TRUE(profile_->HasItem("gems")) << "the refused update left an entry";
  EXPECT_DOUBLE_EQ(profile_->GetCurrencyCount("gems"), 0);

  // The fraction is dropped and not rounded, so 12.9 counts as 12.
  profile_->AddItem("coins", 12.9);
  EXPECT_EQ(profile_->CurrencyCount(), 12);
  // Converting a double outside the range of int is undefined in C++, so the count has to be
  // limited before the conversion.
  SetCoins(1e12);
  EXPECT_EQ(profile_->CurrencyCount(), INT_MAX) << "a count beyond the integer range is held at its end";
}

TEST_F(ProfileModelTest, PurchasesSpendReportAndSaveTheInventory) {
  SetCoins(1000);
  ASSERT_TRUE(profile_->TryBuyItem(300, "weapon_katana"));
  EXPECT_EQ(profile_->CurrencyCount(), 700);
  const auto& event = analytics_.SentEvents().back();
  EXPECT_EQ(event.eventName, "game_decrease_currency");
  // The whole text is compared, which also fixes the order of the parameters, the negative sign of
  // a spent amount and its form as an integer.
  EXPECT_EQ(event.parameters.dump(), R"({"currency_minus":-300,"item_type":"none","currency_type":"coins"})");
  // Compared in full, so a change to the layout, the type names or the number format of the save
  // file shows up here.
  EXPECT_EQ(SaveFile("UserInventory"), R"({
  "$type": "QuillonCommon.UserProfile.UserInventory",
  "_inventoryItems": {
    "$type": "QuillonCommon.Common.Types.SerializableDictionary<string, double>",
    "coins": 700.0
  }
}
)");

  const std::size_t sent = Sent();
  // 701 is one coin more than the 700 left after the first purchase.
  EXPECT_FALSE(profile_->TryBuyItem(701, "weapon_axe"));
  platform::ScopedLogCapture log(true);
  EXPECT_FALSE(profile_->TryBuyItem(-100, "weapon_axe")) << "a negative price would pay coins out";
  EXPECT_EQ(profile_->CurrencyCount(), 700);
  EXPECT_EQ(Sent(), sent);
  EXPECT_EQ(log.Count("TryBuyItem refused the negative price -100 of 'weapon_axe'"), 1);
}

TEST_F(ProfileModelTest, LevelIndexWrapsTheCounterIntoTheListInPlay) {
  // The list in play has 10 rows, and a negative remainder is moved up into the range: -23 leaves
  // -3, which becomes 7, and INT_MIN leaves -8, which becomes 2. INT_MAX ends in 7 and gives 7.
  // With the A/B list of 4 rows, 6 gives 2.
  const struct {
    int counter;
    int abSet;
    int levelIndex;
  } cases[] = {
      {23, 0, 3},  {0, 0, 0},       {9, 0, 9},       {10, 0, 0},
      {-1, 0, 9},                                                // a counter from a bad save file still names a row
      {-23, 0, 7}, {INT_MIN, 0, 2}, {INT_MAX, 0, 7}, {6, 1, 2},  // the A/B list of 4 rows, read at each call
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "counter " << c.counter << ", ab_level_set " << c.abSet);
    profile_->ProgressData().SetLevelIndex(c.counter);
    remote_.abTestLevelIndex = c.abSet;
    // The global index is the stored counter itself, negative or not; only LevelIndex wraps it.
    EXPECT_EQ(profile_->GlobalLevelIndex(), c.counter);
    EXPECT_EQ(profile_->LevelIndex(), c.levelIndex);
  }
}

TEST_F(ProfileModelTest, InterstitialsFromTheRemoteMinimumLevelOnAndWonLevelsSaved) {
  // The counter starts at 0, so two completed levels are needed to reach the minimum of 2.
  ads_.interMinLevel = 2;
  EXPECT_FALSE(profile_->CanShowInter());
  profile_->TrackLevelComplete();
  EXPECT_FALSE(profile_->CanShowInter());
  profile_->TrackLevelComplete();
  EXPECT_TRUE(profile_->CanShowInter()) << "exactly at the minimum level";
  EXPECT_EQ(profile_->GlobalLevelIndex(), 2);
  // The comma after the number keeps a value such as 20 from matching.
  EXPECT_THAT(SaveFile("UserProgressData"), testing::HasSubstr("\"currentlevelIndex\": 2,"));
}

TEST_F(ProfileModelTest, APurchaseIsAllOrNothingAndAFailingSaveNeitherUndoesItNorPassesUnnoticed) {
  SetCoins(1000);
  // Writes the 1000 coins to disk, so the file can be compared after the refused purchases.
  profile_->DataContainer().Save();
  const std::string fileBefore = SaveFile("UserInventory");
  const std::size_t sent = Sent();
  int walletEvents = 0;
  auto counted =
      profile_->Core::Wallet::TrackedUserProfileModel::OnWalletUpdated.SubscribeScoped([&] { ++walletEvents; });
  {
    platform::ScopedLogCapture log(true);
    // The step that grants the item can fail by returning false or by throwing. Both end in a
    // plain false from TryBuyItem with the balance back at 1000, and the exception does not reach
    // the caller.
    const struct {
      const char* name;
      std::function<bool()> grant;
      const char* logged;
    } refused[] = {
        {"refused", [] { return false; },
         "Undoing the purchase of 'weapon_katana': the step that goes with it was refused"},
        {"throwing", []() -> bool { throw std::runtime_error("no such weapon"); },
         "Undoing the purchase of 'weapon_katana': no such weapon"},
    };
    for (const auto& c : refused) {
      SCOPED_TRACE(c.name);
      EXPECT_FALSE(profile_->TryBuyItem(300, "weapon_katana", c.grant));
      EXPECT_EQ(profile_->CurrencyCount(), 1000) << "the coins are given back";
      EXPECT_EQ(log.Count(c.logged), 1);
    }
    EXPECT_EQ(Sent(), sent) << "nothing is reported";
    EXPECT_EQ(walletEvents, 0);
    EXPECT_EQ(SaveFile("UserInventory"), fileBefore) << "nor saved";
  }

  // Registered only now, so the save at the start of the test and the refused purchases run
  // without a failing record.
  auto failing = std::make_shared<SaveTests::FailingRecord>();
  profile_->DataContainer().RegisterSaveable(failing);
  failing->failing = true;
  platform::ScopedLogCapture log(true);
  // The item is added inside the step, before the purchase is saved, so coins and item reach the
  // file together. The purchase returns true although a save fails: what was bought stands.
  ASSERT_TRUE(profile_->TryBuyItem(300, "weapon_katana", [&] {
    profile_->AddItem("weapon_katana", 1);
    return true;
  }));
  EXPECT_EQ(profile_->CurrencyCount(), 700);
  EXPECT_TRUE(profile_->HasItem("weapon_katana"));
  EXPECT_EQ(Sent(), sent + 1);
  EXPECT_EQ(walletEvents, 1);
  // The inventory is on disk even though another record could not be written, so one failing
  // record does not hold back the others.
  const std::string inventory = SaveFile("UserInventory");
  EXPECT_THAT(inventory, testing::HasSubstr("\"coins\": 700.0"));
  EXPECT_THAT(inventory, testing::HasSubstr("\"weapon_katana\": 1.0")) << "coins and item in one write";
  const auto errors = log.Lines();
  // Exactly one error for the one failed save, so the failure is neither lost nor repeated.
  ASSERT_EQ(
      std::count_if(errors.begin(), errors.end(), [](const auto& l) { return l.level == platform::LogLevel::Error; }),
      1);
  EXPECT_TRUE(
      log.Contains(platform::LogLevel::Error, "Saving the records after the purchase of 'weapon_katana' failed"));
  // An ASSERT, since the lines below index the first entry.
  ASSERT_EQ(platform::Application::Failures().size(), 1u);
  EXPECT_EQ(platform::Application::Failures()[0].kind, "save");
  EXPECT_EQ(platform::Application::Failures()[0].detail, "FailingRecord: no space left on the device");

  // A wallet change goes the same way: it stands, and its failed save is reported.
  EXPECT_TRUE(profile_->TryUpdateWallet("coins", 50, "none"));
  EXPECT_EQ(profile_->CurrencyCount(), 750);
  EXPECT_EQ(platform::Application::Failures().size(), 2u);
  EXPECT_EQ(walletEvents, 2);
}

}  // namespace

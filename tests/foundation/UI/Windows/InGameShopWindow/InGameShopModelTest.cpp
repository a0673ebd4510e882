// SPDX-License-Identifier: MIT
// The in-game shop's model made by the container of a project context installed the way the game
// installs the profile, with the level list, skin tables and price settings made in code: whether
// a level offers the shop, the roll of the offers and their prices, and the purchases and free
// unlocks as the save files show them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/UI/Windows/InGameShopWindow/InGameShopModel.h"
#include "foundation/UserProfile/ProfileModel.h"
#include "platform/DiContainer.h"
#include "platform/Log.h"
#include "platform/ProjectContext.h"
#include "test_support/TempDir.h"
#include "tests/foundation/UserProfile/ProfileProjectFixture.h"

namespace {

using namespace data_test;
using UI::Windows::InGameShopWindow::InGameShopModel;

// Checks the shop model from the offer of a shop on a level through prices and rolls to purchases.
// The table of cases does double duty: SetUp turns each row into a level, so a row's position is
// also the level index given to CheckAvailable. The fixture installs the profile project with its
// own settings and keeps pointers to the model and the progress record. Tests first set locks,
// prices and coins, then call UpdateData to roll the offers, and only then buy; results are
// compared both in memory and in the save files.
struct Case {
  const char* shopType;
  int lockedWeapons, lockedTrails, lockedHands;  // of 4 skins each
  bool available;
};

// The order matters: row 0 has to stay a weapon level, because the roll and purchase tests play on
// it. Three locked skins are the least that open a shop, so "Weapon" with 3 passes and with 2 does
// not, even with 4 in both other categories. "Trail Hand" with 4 trails and no hands passes on the
// trails.
const Case kCases[] = {
    {"Weapon", 3, 0, 0, true},       {"Weapon", 2, 4, 4, false}, {"Trail", 0, 3, 0, true},
    {"Trail", 4, 2, 4, false},       {"Hand", 0, 0, 3, true},    {"Hand", 4, 4, 2, false},
    {"WeaponTrail", 2, 4, 4, false},  // the first word found decides, whatever else the text says
    {"Trail Hand", 0, 4, 0, true},   {"None", 4, 4, 4, false},   {"", 4, 4, 4, false},
    {"weapon", 4, 4, 4, false},  // the words are case-sensitive
};

class InGameShopModelTest : public ProfileProjectTest {
 protected:
  // The skin tables and level rows are filled before the project is installed, so the model is
  // resolved with its data in place. Each level takes only its shop type from the cases; the other
  // columns are the same throughout.
  void SetUp() override {
    PrefsEngineTest::SetUp();
    weapons_ = Weapons({{"weapon_a"}, {"weapon_b"}, {"weapon_c"}, {"weapon_d"}});
    hands_ = Hands({{"hand_a"}, {"hand_b"}, {"hand_c"}, {"hand_d"}});
    trails_ = Trails({{"trail_a"}, {"trail_b"}, {"trail_c"}, {"trail_d"}});
    lists_ = Game::Settings::LevelsDataContainerSettings(levels_, {});
    std::vector<LevelEntityData::Level> rows;
    for (const Case& c : kCases)
      rows.emplace_back("Level", LevelEntityData::RewardData(0, "None", "", 0), c.shopType, false, "Default");
    levels_->SetEntities(std::move(rows));

    // The first callback supplies the price settings and the second the model. Tests replace the
    // rows of settings_ after this point and expect the prices to follow, so the binding has to
    // refer to this very object and not to a copy.
    auto& project = InstallProfileProject(
        [this](platform::DiContainer& c) { c.Bind<InGameShopSettingsEntityData>().FromInstance(settings_); },
        [](platform::DiContainer& c) { c.BindInterfacesAndSelfTo<InGameShopModel>().AsSingle(); });
    // The container owns both the model and the record behind these pointers, so they are good
    // only as long as the project is.
    model_ = &project.Container().Resolve<InGameShopModel>();
    progress_ = &project.Container().Resolve<UserProfile::ProfileModel>().ProgressData();
  }

  /// The first `locked` skins have no entry; the others have one (the first of them 0, a skin
  /// reserved as a reward, which is not for sale either).
  static void Lock(UserProfile::UserProgressData::ProgressDictionary& progress, const std::vector<std::string>& ids,
                   int locked) {
    // Clearing first removes unlocks left by an earlier case. With four ids and locked = 3 the
    // loop runs once and gives the last id 0; with 2 the third gets 0 and the fourth 1; with 4 no
    // entry is made. So locked is exactly the number of skins for sale.
    progress.Clear();
    for (int i = locked; i < static_cast<int>(ids.size()); ++i) progress.Set(ids[i], i == locked ? 0.f : 1.f);
  }

  /// Row 0 ("Weapon") with weapon_a, weapon_b and weapon_c for sale and weapon_d reserved.
  void ThreeWeaponsForSale() { Lock(progress_->WeaponsProgress, {"weapon_a", "weapon_b", "weapon_c", "weapon_d"}, 3); }
  /// Weapon prices fixed at `first` and `second`.
  void FixedWeaponPrices(int first, int second) {
    // Each range is a minimum, a maximum and a step, first for button 1 and then for the other.
    // Equal ends leave one price on the grid, which takes chance out of the purchase tests.
    settings_.SetEntities({{"Weapon", first, first, 1, second, second, 1}});
  }
  UserProfile::ProfileModel& Profile() {
    return platform::ProjectContext::Instance()->Container().Resolve<UserProfile::ProfileModel>();
  }
  void SetCoins(int coins) {
    // The wallet takes changes, not totals, so the difference is applied: going from 350 to 149
    // coins is a change of -201. A failed ASSERT leaves only this helper, which is why callers
    // wrap it in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(Profile().TryUpdateWallet("coins", coins - Profile().CurrencyCount(), "none"));
  }
  // Parses the file on disk, so it shows what has really been written and not what the record
  // holds in memory.
  nlohmann::json SavedProgress() {
    return nlohmann::json::parse(test_support::ReadFile(dir_.Path() / "Saves" / "UserProgressData.sav"));
  }

  InGameShopSettingsEntityData settings_;
  std::shared_ptr<LevelEntityData> levels_ = Levels(1);
  InGameShopModel* model_ = nullptr;
  UserProfile::UserProgressData* progress_ = nullptr;
};

TEST_F(InGameShopModelTest, ALevelHasTheShopWhenItsCategoryHasAtLeastThreeSkinsWithoutProgress) {
  for (int i = 0; i < static_cast<int>(std::size(kCases)); ++i) {
    const Case& c = kCases[i];
    SCOPED_TRACE(testing::Message() << "'" << c.shopType << "' with " << c.lockedWeapons << "/" << c.lockedTrails << "/"
                                    << c.lockedHands << " locked");
    // All three categories are set for each row, so a model that counted the wrong one would give
    // the wrong answer.
    Lock(progress_->WeaponsProgress, {"weapon_a", "weapon_b", "weapon_c", "weapon_d"}, c.lockedWeapons);
    Lock(progress_->TrailsProgress, {"trail_a", "trail_b", "trail_c", "trail_d"}, c.lockedTrails);
    Lock(progress_->HandsProgress, {"hand_a", "hand_b", "hand_c", "hand_d"}, c.lockedHands);
    EXPECT_EQ(model_->CheckAvailable(i), c.available);
  }
}

TEST_F(InGameShopModelTest, AnIndexOutsideTheLevelListIsLoggedAndHasNoShop) {
  // The nearest index on either side of the valid range.
  for (const int index : {-1, static_cast<int>(std::size(kCases))}) {
    SCOPED_TRACE(index);
    platform::ScopedLogCapture log(true);
    EXPECT_FALSE(model_->CheckAvailable(index));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "level list in play has"));
  }
}

TEST_F(InGameShopModelTest, PricesLieOnTheGridOfTheirRangeAndARefusedRangeCostsItsMinimum) {
  struct PriceCase {
    const char* what;
    std::vector<InGameShopSettingsEntityData::InGameShopSettings> rows;
    int button;
    std::set<int> prices;  // every price that may come, each expected within 300 draws
  };
  // A range yields min, min + step and so on up to max. From 100 to 250 by 100 that is 100 and
  // 200, as 300 is too high; from 10 to 40 by 15 the maximum lies on the grid and is included. A
  // step of 0 or less, or a maximum below the minimum, leaves the minimum alone, and a category
  // without a row costs 0.
  const PriceCase cases[] = {
      {"100 to 250 by 100", {{"Weapon", 100, 250, 100, 0, 0, 1}}, 1, {100, 200}},
      {"the second range", {{"Weapon", 100, 250, 100, 10, 40, 15}}, 2, {10, 25, 40}},
      {"any button but 1 takes the second range", {{"Weapon", 100, 250, 100, 10, 40, 15}}, 3, {10, 25, 40}},
      {"a fixed price", {{"Weapon", 70, 70, 5, 0, 0, 1}}, 1, {70}},
      {"the first row whose itemType contains the word",
       {{"Trail", 1, 1, 1, 1, 1, 1}, {"SkinWeapon", 5, 5, 1, 5, 5, 1}, {"Weapon", 9, 9, 1, 9, 9, 1}},
       1,
       {5}},
      {"no row of the category", {{"Trail", 1, 1, 1, 1, 1, 1}}, 1, {0}},
      {"a step of 0", {{"Weapon", 120, 300, 0, 0, 0, 1}}, 1, {120}},
      {"a negative step", {{"Weapon", 120, 300, -20, 0, 0, 1}}, 1, {120}},
      {"max below min", {{"Weapon", 300, 120, 20, 0, 0, 1}}, 1, {300}},
  };
  for (const PriceCase& c : cases) {
    SCOPED_TRACE(c.what);
    settings_.SetEntities(c.rows);
    std::set<int> seen;
    // If three prices are equally likely, 300 draws miss a given one with a chance of (2/3)^300,
    // which is practically nil. Comparing whole sets also catches a price that lies off the grid.
    for (int i = 0; i < 300; ++i) seen.insert(model_->CalculatePriceFor(InGameShopModel::ESkinType::Weapons, c.button));
    EXPECT_EQ(seen, c.prices);
  }
}

TEST_F(InGameShopModelTest, ASettingsRowWithARefusedRangeIsLoggedWhenTheTableLoads) {
  InGameShopSettingsEntityData table;
  // Rows are counted from 0 in the messages. Row 0 is sound and serves as the control, row 1 has a
  // step of 0 in its first range, and row 2 has its second range upside down, from 480 to 160.
  table.SetEntities({{"Weapon", 100, 300, 50, 200, 600, 100},
                     {"Trail", 50, 200, 0, 150, 400, 50},
                     {"Hand", 80, 240, 40, 480, 160, 80}});
  // Capturing starts after the rows are set, so the messages checked below come from Validate.
  platform::ScopedLogCapture log(true);
  table.Validate("Data/InGameShopSettingsEntityData");
  EXPECT_TRUE(
      log.Contains(platform::LogLevel::Error, "row 1 ('Trail'): the first slot's range min 50, max 200, step 0"));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "row 2 ('Hand'): the second slot's range min 480, max 160"));
  EXPECT_FALSE(log.Contains(platform::LogLevel::Error, "row 0"));
}

TEST_F(InGameShopModelTest, TheOffersAreThreeDifferentSkinsForSaleWithTheAdvertisementOfferLast) {
  ThreeWeaponsForSale();
  // The two ranges do not overlap, so a price shows which range it was drawn from.
  settings_.SetEntities({{"Weapon", 100, 300, 100, 1000, 1000, 1}});
  std::set<std::vector<std::string>> orders;
  for (int roll = 0; roll < 30; ++roll) {
    model_->UpdateData();
    const auto& offers = model_->ItemsData();
    std::vector<std::string> ids;
    for (const auto& offer : offers) {
      EXPECT_EQ(offer.Type, InGameShopModel::ESkinType::Weapons);
      EXPECT_EQ(offer.Name, "name of " + offer.Id);
      ids.push_back(offer.Id);
    }
    // Comparing as a set ignores the order, and a skin offered twice would leave the set one
    // short.
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()),
              (std::set<std::string>{"weapon_a", "weapon_b", "weapon_c"}))
        << "exactly the three skins for sale; the reserved weapon_d never";
    EXPECT_FALSE(offers[0].AdItem);
    EXPECT_FALSE(offers[1].AdItem);
    EXPECT_TRUE(offers[2].AdItem);
    // The first offer draws from the first range, the second from the second range, and the
    // advertisement offer costs nothing.
    EXPECT_TRUE(offers[0].Price == 100 || offers[0].Price == 200 || offers[0].Price == 300) << offers[0].Price;
    EXPECT_EQ(offers[1].Price, 1000);
    EXPECT_EQ(offers[2].Price, 0);
    orders.insert(ids);
  }
  // Were the six possible orders equally likely, 30 rolls would all agree with a chance of
  // (1/6)^29.
  EXPECT_GT(orders.size(), 1u) << "the order is drawn";

  // Too few skins for sale: the offers stay as they were.
  const auto before = model_->ItemsData()[0].Id;
  // Now weapon_c is reserved and weapon_d unlocked, which leaves two skins for sale, one fewer
  // than a roll needs.
  Lock(progress_->WeaponsProgress, {"weapon_a", "weapon_b", "weapon_c", "weapon_d"}, 2);
  model_->UpdateData();
  EXPECT_EQ(model_->ItemsData()[0].Id, before);
}

TEST_F(InGameShopModelTest, ABuyTakesTheCoinsAndSavesTheUnlockAtOnceAndARefusalChangesNothing) {
  struct BuyCase {
    const char* what;
    int coins;
    int price;       // of the first offer
    bool unknownId;  // buy an id that no offer has
    InGameShopModel::EShopWindowResultType result;
    int coinsAfter;
  };
  using R = InGameShopModel::EShopWindowResultType;
  // The limit is tried from both sides: 150 coins pay a price of 150 and leave 0, while 149 do
  // not. A price of -50 passes any comparison with the balance, so there the refusal has to come
  // from the wallet.
  const BuyCase cases[] = {
      {"a balance equal to the price", 150, 150, false, R::Success, 0},
      {"more coins than the price", 500, 150, false, R::Success, 350},
      {"a coin short", 149, 150, false, R::NoMoney, 149},
      {"a debit the wallet refuses (a negative price)", 100, -50, false, R::NoMoney, 100},
      {"an id that no offer has", 500, 150, true, R::NoAvailable, 500},
  };
  for (const BuyCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The state is rebuilt for each case because a successful one leaves a skin unlocked, equipped
    // and flagged. weapon_d is equipped since it cannot be among the offers, so a change of
    // equipment is sure to show.
    ThreeWeaponsForSale();
    progress_->SetEquippedWeaponId("weapon_d");
    progress_->NeedNotify.Set(InGameShopModel::ESkinType::Weapons, false);
    FixedWeaponPrices(c.price, 10);
    ASSERT_NO_FATAL_FAILURE(SetCoins(c.coins));
    model_->UpdateData();
    // The id is read after the roll, as the order of the offers is random; the price belongs to
    // the first place, whichever skin is there.
    const std::string id = c.unknownId ? "weapon_z" : model_->ItemsData()[0].Id;
    // Taken after all the preparation, so any difference found later comes from the purchase
    // itself.
    const auto savedBefore = SavedProgress();

    EXPECT_EQ(model_->TryGetAndEquipSkin(id), c.result);
    EXPECT_EQ(Profile().CurrencyCount(), c.coinsAfter);
    const auto saved = SavedProgress();
    if (c.result == R::Success) {
      EXPECT_EQ(progress_->WeaponsProgress.At(id), 1.f);
      EXPECT_EQ(progress_->EquippedWeaponId(), id);
      EXPECT_TRUE(progress_->NeedNotify.At(InGameShopModel::ESkinType::Weapons));
      // Written at once, with the equip.
      EXPECT_EQ(saved.at("WeaponsProgress").at(id), 1.0);
      EXPECT_EQ(saved.at("equippedWeaponId"), id);
      EXPECT_EQ(saved.at("NeedNotify").at("Weapons"), true);
    } else {
      EXPECT_FALSE(progress_->WeaponsProgress.ContainsKey(id)) << "nothing unlocked";
      EXPECT_EQ(progress_->EquippedWeaponId(), "weapon_d");
      EXPECT_FALSE(progress_->NeedNotify.At(InGameShopModel::ESkinType::Weapons));
      EXPECT_EQ(saved, savedBefore) << "nothing saved";
    }
  }
}

TEST_F(InGameShopModelTest, TheAdvertisementOfferIsUnlockedFreeAndSavedAtOnce) {
  ThreeWeaponsForSale();
  ASSERT_NO_FATAL_FAILURE(SetCoins(40));
  model_->UpdateData();
  // The third place holds the advertisement offer.
  const std::string id = model_->ItemsData()[2].Id;
  model_->ApplyRewardSkin(id);
  EXPECT_EQ(Profile().CurrencyCount(), 40);
  const auto saved = SavedProgress();
  EXPECT_EQ(saved.at("WeaponsProgress").at(id), 1.0);
  EXPECT_EQ(saved.at("equippedWeaponId"), id);
  EXPECT_EQ(saved.at("NeedNotify").at("Weapons"), true);
  EXPECT_FALSE(model_->CheckAvailable(0)) << "two weapons left for sale: no more shop";

  // An id outside the current offers is only warned about, and no progress entry is made for it.
  platform::ScopedLogCapture log(true);
  model_->ApplyRewardSkin("weapon_z");
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "no offer 'weapon_z'"));
  EXPECT_FALSE(progress_->WeaponsProgress.ContainsKey("weapon_z"));
}

}  // namespace

// SPDX-License-Identifier: MIT
// The progress records through the real save container in a temporary data folder: defaults of a
// new player, merging with older files, equip events, the filling-skin cursor, the trial skin,
// and the install time of the analytics record.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "foundation/Core/Data/AnalyticsData.h"
#include "foundation/DateTimeHelper.h"
#include "foundation/QuillonCommon/SaveSystem/DataContainer.h"
#include "foundation/UserProfile/UserProgressData.h"
#include "platform/DateTime.h"
#include "test_support/PrefsFixture.h"
#include "tests/foundation/DataEntities/DataTestTables.h"

namespace {

using namespace data_test;
using Core::Data::AnalyticsData;
using QuillonCommon::SaveSystem::DataContainer;
using UI::Windows::ShopWindow::ShopCategory::ESkinType;
using UserProfile::UserProgressData;

// Each test drives UserProgressData through a real DataContainer over the test's own save folder.
// Start builds a record from the four in-memory tables and registers it; by the time it returns,
// the defaults are filled in, any existing file has been merged and the file is on disk. Calling
// Start twice in one test therefore acts as a restart: the second record sees only what the file
// holds. Tests change tables or plant a file before the Start that should notice them, then check
// the record, its events or the file text.
class ProgressRecordTest : public test_support::PrefsEngineTest {
 protected:
  // The file takes the record's name, as in Saves/UserProgressData.sav under dir_, so a test can
  // read it or replace it between two starts.
  std::filesystem::path FileOf(const std::string& record) const { return dir_ / "Saves" / (record + ".sav"); }

  /// A start: a new container and record, registered as the profile installer does.
  std::shared_ptr<UserProgressData> Start() {
    // The newest container is at the back, so containers_.back() belongs to the latest Start.
    // Earlier ones stay alive to the end of the test, and the unique_ptr keeps their addresses
    // fixed when the vector grows.
    containers_.push_back(std::make_unique<DataContainer>());
    // The table pointers are dereferenced here, so a test that wants other rows must replace or
    // refill the tables before it calls Start.
    auto record = std::make_shared<UserProgressData>(*weapons_, *trails_, *hands_, *progression_);
    // No separate load call follows: a file planted beforehand is already merged into the record
    // when Start returns.
    containers_.back()->RegisterSaveable(record);
    return record;
  }

  // The flag after the id is isRewarded. w0 and w3 are rewards, w1 is the first ordinary row and
  // w2 a later ordinary one, so the defaults can be told apart from "first row" and "every row".
  std::shared_ptr<WeaponsEntityData> weapons_ =
      Weapons({{"w0_weapon", true}, {"w1_weapon", false}, {"w2_weapon", false}, {"w3_weapon", true}});
  std::shared_ptr<WeaponsHandsEntityData> hands_ = Hands({{"hand_default"}});
  // The rewarded trail comes first, so a default taken from row zero would wrongly give
  // trail_gold.
  std::shared_ptr<WeaponsTrailsEntityData> trails_ = Trails({{"trail_gold", true, true}, {"trail_white"}});
  // None of these ids is in weapons_, so the cursor tests do not depend on what a new player owns.
  std::shared_ptr<LevelProgressionRewardEntityData> progression_ = Progression({"weapon_a", "weapon_b", "weapon_c"});
  std::vector<std::unique_ptr<DataContainer>> containers_;
};

// With the weapons table, w0 is skipped as rewarded and w1 is equipped with progress 1.0. Rewarded
// rows w0 and w3 get an entry at 0.0 to be filled later, while the ordinary w2 gets no entry at
// all.
TEST_F(ProgressRecordTest, ANewPlayerOwnsTheFirstSkinThatIsNotRewardedInEachTable) {
  auto record = Start();
  EXPECT_EQ(record->EquippedWeaponId(), "w1_weapon");
  EXPECT_EQ(record->EquippedHandId(), "hand_default");
  EXPECT_EQ(record->EquippedTrailId(), "trail_white");
  EXPECT_FALSE(record->WeaponsProgress.ContainsKey("w2_weapon")) << "w2 can be bought";
  // The whole text is compared, so a renamed, reordered or retyped member fails here. Doubled
  // braces are the format escape for a single one, and the one placeholder takes LastSessionTime
  // from the record because the test cannot know it in advance.
  EXPECT_EQ(test_support::ReadFile(FileOf("UserProgressData")), fmt::format(R"({{
  "$type": "UserProfile.UserProgressData",
  "WeaponsProgress": {{
    "$type": "QuillonCommon.Common.Types.SerializableDictionary<string, float>",
    "w0_weapon": 0.0,
    "w1_weapon": 1.0,
    "w3_weapon": 0.0
  }},
  "TrailsProgress": {{
    "$type": "QuillonCommon.Common.Types.SerializableDictionary<string, float>",
    "trail_gold": 0.0,
    "trail_white": 1.0
  }},
  "HandsProgress": {{
    "$type": "QuillonCommon.Common.Types.SerializableDictionary<string, float>",
    "hand_default": 1.0
  }},
  "currentlevelIndex": 0,
  "rateUsSuccess": false,
  "equippedWeaponId": "w1_weapon",
  "equippedTrailId": "trail_white",
  "equippedHandId": "hand_default",
  "LastLevelRewardIndex": -1,
  "NeedNotify": {{
    "$type": "QuillonCommon.Common.Types.SerializableDictionary<UI.Windows.ShopWindow.ShopCategory.ESkinType, bool>",
    "Weapons": false,
    "Trails": false,
    "Hands": false,
    "Unknown": false
  }},
  "CurrentProgressionSkinId": "",
  "CurrentProgressionSkinCategory": "Unknown",
  "LastTimeClickedShopAd": "0001-01-01T00:00:00",
  "ShopAdClickCount": 0,
  "RateUsLastShownOnLevel": 0,
  "LastSessionTime": {},
  "SessionId": 0,
  "TemporarySkinData": {{
    "$type": "UserProfile.TemporarySkinData",
    "SkinType": "Unknown",
    "Overriden": false,
    "LastId": ""
  }},
  "EarlierTemporarySkins": {{
    "$type": "List<UserProfile.TemporarySkinData>",
    "$values": []
  }}
}}
)",
                                                                            record->LastSessionTime()));
}

TEST_F(ProgressRecordTest, AnOlderFileIsMergedOverTheDefaults) {
  // Written before w3 was added to the table, without the default weapon, with w2 bought.
  Start();
  // The planted text replaces what the first Start wrote. Its dictionary has no type tag of its
  // own and is still read, as the 0.4 below shows.
  test_support::WriteFile(FileOf("UserProgressData"), R"({
  "$type": "UserProfile.UserProgressData",
  "WeaponsProgress": {"w0_weapon": 0.4, "w2_weapon": 1.0},
  "equippedWeaponId": "w2_weapon",
  "currentlevelIndex": 7
})");
  auto record = Start();
  // The key order shows how the merge works: the defaults are seeded first in table order (w0, w1,
  // w3), and w2, known only from the file, is appended.
  EXPECT_EQ(record->WeaponsProgress.Keys(),
            (std::vector<std::string>{"w0_weapon", "w1_weapon", "w3_weapon", "w2_weapon"}));
  EXPECT_FLOAT_EQ(record->WeaponsProgress.At("w0_weapon"), 0.4f) << "the file's value";
  EXPECT_FLOAT_EQ(record->WeaponsProgress.At("w1_weapon"), 1.f) << "the default skin always has an entry";
  EXPECT_FLOAT_EQ(record->WeaponsProgress.At("w3_weapon"), 0.f) << "the new rewarded row";
  // The file's choice wins over the default w1, even though w1 keeps its own entry as an owned
  // skin.
  EXPECT_EQ(record->EquippedWeaponId(), "w2_weapon");
  EXPECT_EQ(record->LevelIndex(), 7);
}

TEST_F(ProgressRecordTest, EquippingRaisesItsEventOnlyForAnotherId) {
  auto record = Start();
  std::vector<std::string> trails, weapons;
  // The handlers are added after Start, so the lists hold only what the calls below raise.
  record->TrailIdChanged.Subscribe([&](const std::string& id) { trails.push_back(id); });
  record->WeaponIdChanged.Subscribe([&](const std::string& id) { weapons.push_back(id); });
  // trail_white is already worn by default, so this call must leave the list empty; only the
  // change to trail_gold is recorded.
  record->SetEquippedTrailId("trail_white");
  record->SetEquippedTrailId("trail_gold");
  record->SetEquippedWeaponId("w2_weapon");
  EXPECT_THAT(trails, testing::ElementsAre("trail_gold"));
  EXPECT_THAT(weapons, testing::ElementsAre("w2_weapon"));
}

TEST_F(ProgressRecordTest, TheCategoryOfAnIdIsItsFirstCategoryWord) {
  // Precedence between categories decides, not the position of the word in the id: hand_weapon_x
  // is a weapon and hand_trail a trail although both begin with "hand". Matching is
  // case-sensitive, so Weapon_bat has no category.
  const std::pair<const char*, ESkinType> cases[] = {
      {"weapon_bat", ESkinType::Weapons},    {"trail_fire", ESkinType::Trails}, {"hand_robot", ESkinType::Hands},
      {"hand_weapon_x", ESkinType::Weapons}, {"hand_trail", ESkinType::Trails}, {"Weapon_bat", ESkinType::Unknown},
      {"coins", ESkinType::Unknown},
  };
  for (const auto& [id, type] : cases) EXPECT_EQ(UserProgressData::GetSkinTypeBy(id), type) << id;
}

// The search begins at the row after the cursor. With the cursor on b and b and c owned, nothing
// is left after b and b itself is owned, so the search restarts at the top and finds a. With all
// three owned there is no candidate and the cursor stays on b.
TEST_F(ProgressRecordTest, TheFillingSkinCursorMovesToTheNextSkinNotOwned) {
  const struct {
    const char* cursor;
    std::set<std::string> owned;
    const char* expected;
  } cases[] = {
      {"", {}, "weapon_a"},
      {"weapon_b", {"weapon_c"}, "weapon_b"},              // nothing after b: b, still filling, stays
      {"weapon_c", {}, "weapon_a"},                        // past the last row the scan starts again
      {"weapon_b", {"weapon_b", "weapon_c"}, "weapon_a"},  // not left on an owned skin while a is not owned
      {"weapon_b", {"weapon_a", "weapon_b", "weapon_c"}, "weapon_b"},
      {"weapon_zzz", {"weapon_a"}, "weapon_b"},  // a cursor not in the table starts at the first row
  };
  auto record = Start();
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "cursor '" << c.cursor << "', " << c.owned.size() << " owned");
    // One record serves all the cases, so entries left by the case before would otherwise count as
    // owned.
    record->WeaponsProgress.Clear();
    // Progress of 1 is what makes a skin owned; the seeding call below must leave these values as
    // they are.
    for (const std::string& id : c.owned) record->WeaponsProgress.Set(id, 1.f);
    record->CurrentProgressionSkinId = c.cursor;
    record->AllProgressionSkinUnlocked();  // seeds the entries, as the skin progress window does first
    record->SetNextProgressionSkinId();
    EXPECT_EQ(record->CurrentProgressionSkinId, c.expected);
  }
  // The category is set together with the id. All rows of this table are weapons, so one check
  // after the last case is enough.
  EXPECT_EQ(record->CurrentProgressionSkinCategory, ESkinType::Weapons);
}

TEST_F(ProgressRecordTest, AnIdWithTwoCategoryWordsIsLookedUpInItsOwnCategoryOnly) {
  // The table object is refilled before Start. The first id contains both "hand" and "weapon",
  // which makes it a weapon by the category rule.
  progression_->SetEntities({{"hand_weapon_x", 3}, {"hand_y", 4}});
  auto record = Start();
  record->SetNextProgressionSkinId();  // before any entry exists: not owned, no failure
  EXPECT_EQ(record->CurrentProgressionSkinId, "hand_weapon_x");

  // Besides answering, this call adds the missing progress entries, each in the dictionary of the
  // id's category. That is why hand_weapon_x turns up among the weapons and not among the hands.
  EXPECT_FALSE(record->AllProgressionSkinUnlocked());
  EXPECT_TRUE(record->WeaponsProgress.ContainsKey("hand_weapon_x"));
  EXPECT_FALSE(record->HandsProgress.ContainsKey("hand_weapon_x"));
  // Half filled is not owned, yet the cursor still moves on: it sits on hand_weapon_x, and hand_y
  // is the next row not owned.
  record->WeaponsProgress.Set("hand_weapon_x", 0.5f);
  record->SetNextProgressionSkinId();
  EXPECT_EQ(record->CurrentProgressionSkinId, "hand_y");
  record->WeaponsProgress.Set("hand_weapon_x", 1.f);
  // 1.05 stands for progress that overshot. It must count as owned, so ownership cannot be a test
  // for exactly 1.
  record->HandsProgress.Set("hand_y", 1.05f);
  EXPECT_TRUE(record->AllProgressionSkinUnlocked());
}

TEST_F(ProgressRecordTest, RevertingTheTrialSkinPutsTheOldOneBackOnlyWhenOverridden) {
  auto record = Start();
  std::vector<std::string> hands;
  record->HandIdChanged.Subscribe([&](const std::string& id) { hands.push_back(id); });

  // The members are the category, whether the skin was overridden, and the id to go back to. With
  // the flag false, hand_old must not be equipped and no event is raised, but the slot is still
  // reset to Unknown.
  record->TemporarySkinData = {ESkinType::Hands, false, "hand_old"};
  record->RevertTemporarySkinData();
  EXPECT_TRUE(hands.empty());
  EXPECT_EQ(record->TemporarySkinData.SkinType, ESkinType::Unknown);

  // This equip raises an event of its own, which is why hand_trial comes before hand_default in
  // the list checked below.
  record->SetEquippedHandId("hand_trial");
  record->TemporarySkinData = {ESkinType::Hands, true, "hand_default"};
  record->RevertTemporarySkinData();
  EXPECT_THAT(hands, testing::ElementsAre("hand_trial", "hand_default"));
  EXPECT_EQ(record->EquippedHandId(), "hand_default");
  EXPECT_FALSE(record->TemporarySkinData.Overriden);
  EXPECT_EQ(record->TemporarySkinData.LastId, "");
}

TEST_F(ProgressRecordTest, SkinTablesWithoutAnOrdinaryRowCannotGiveANewPlayerAnything) {
  // The only weapon is a reward, so no row can serve as the default. The table must be swapped
  // before Start, which is where the exception comes from.
  weapons_ = Weapons({{"w0_weapon", true}});
  try {
    Start();
    // Reached only if nothing was thrown; without it the test would pass silently in that case.
    ADD_FAILURE() << "registered";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(),
                 "WeaponsEntityData has no row with isRewarded false, so a new player has no weapon to equip");
  }
}

TEST_F(ProgressRecordTest, TheInstallTimeIsTheFirstStartsTime) {
  // These containers are local because Start builds only UserProgressData, while the record tested
  // here is AnalyticsData.
  DataContainer first;
  auto record = std::make_shared<AnalyticsData>();
  first.RegisterSaveable(record);
  // The install time is held in two places, under its own key and in the record's file. The record
  // keeps it as Unix milliseconds, so the stored date is converted before the two are compared.
  const platform::DateTime stored = DateTimeHelper::LoadDateTime(AnalyticsData::InstallTimeKey);
  EXPECT_EQ(stored.Kind(), platform::DateTimeKind::Utc);
  EXPECT_EQ(stored.ToUnixTimeMilliseconds(), record->InstallTime());
  EXPECT_EQ(record->LastSessionStartTime(), record->InstallTime());

  // Make the first start long ago; neither a reload nor a second start may move it.
  const auto longAgo = platform::DateTime::FromParts(2020, 1, 1, 0, 0, 0, 0, platform::DateTimeKind::Utc);
  // Changing only the key makes the two places differ, so the checks below can tell which one each
  // value came from and whether either was overwritten.
  DateTimeHelper::SaveDateTime(AnalyticsData::InstallTimeKey, longAgo);
  first.Load<AnalyticsData>();
  DataContainer second;
  auto again = std::make_shared<AnalyticsData>();
  second.RegisterSaveable(again);
  EXPECT_EQ(DateTimeHelper::LoadDateTime(AnalyticsData::InstallTimeKey), longAgo);
  EXPECT_EQ(again->InstallTime(), record->InstallTime()) << "read from the file";

  bool sent = false;
  // The flag is sampled inside the action, since a check made after the call would pass in either
  // order.
  again->TrackInstall([&] { sent = again->IsInstallTracked(); });
  EXPECT_TRUE(sent) << "the flag is set before the action runs";
}

}  // namespace

namespace {

// One trial slot per category: a second trial of the same category keeps the id to go back to,
// one of another category keeps the first worn; taking them off restores every category, and
// the latest alone can be ended or given back.
TEST_F(ProgressRecordTest, TrialSkinsHaveOneSlotPerCategoryAndAllComeOff) {
  // Every case must end with the default weapon and hand, which is also what lets the cases share
  // one record: each starts from the state the last revert left.
  const struct {
    const char* name;
    std::vector<std::pair<ESkinType, std::string>> trials;
    const char* weaponAfterRevert;
    const char* handAfterRevert;
  } cases[] = {
      {"one weapon", {{ESkinType::Weapons, "w2_weapon"}}, "w1_weapon", "hand_default"},
      {"two weapons",
       {{ESkinType::Weapons, "w2_weapon"}, {ESkinType::Weapons, "w0_weapon"}},
       "w1_weapon",
       "hand_default"},
      {"a weapon and a hand",
       {{ESkinType::Weapons, "w2_weapon"}, {ESkinType::Hands, "hand_x"}},
       "w1_weapon",
       "hand_default"},
      {"weapon, hand, weapon",
       {{ESkinType::Weapons, "w2_weapon"}, {ESkinType::Hands, "hand_x"}, {ESkinType::Weapons, "w0_weapon"}},
       "w1_weapon",
       "hand_default"},
  };
  auto record = Start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The trial ids need not be owned or even be in a table: hand_x is in neither, and the call
    // still returns true.
    for (const auto& [type, id] : c.trials) EXPECT_TRUE(record->PutOnTemporarySkin(type, id));
    EXPECT_EQ(record->EquippedIdOf(c.trials.back().first), c.trials.back().second);
    // TemporarySkinData describes the latest trial only.
    EXPECT_EQ(record->TemporarySkinData.SkinType, c.trials.back().first);
    EXPECT_TRUE(record->HasTemporarySkin());
    // In "weapon, hand, weapon" the second weapon trial must keep w1_weapon as the id to go back
    // to. Had it stored the worn w2_weapon, the revert would leave the player with a trial skin.
    record->RevertTemporarySkinData();
    EXPECT_EQ(record->EquippedWeaponId(), c.weaponAfterRevert);
    EXPECT_EQ(record->EquippedHandId(), c.handAfterRevert);
    EXPECT_FALSE(record->HasTemporarySkin());
  }

  record->PutOnTemporarySkin(ESkinType::Weapons, "w2_weapon");
  record->PutOnTemporarySkin(ESkinType::Hands, "hand_x");
  // Ending the hand trial makes the weapon trial the latest again, so it moves back into
  // TemporarySkinData.
  record->RevertLatestTemporarySkin();  // the hand given back, the weapon still on trial
  EXPECT_EQ(record->EquippedHandId(), "hand_default");
  EXPECT_EQ(record->EquippedWeaponId(), "w2_weapon");
  EXPECT_EQ(record->TemporarySkinData.SkinType, ESkinType::Weapons);
  // Clearing forgets the trial without equipping anything, so w2_weapon stays on, unlike with a
  // revert.
  record->ClearLatestTemporarySkin();  // the weapon kept
  EXPECT_FALSE(record->HasTemporarySkin());
  EXPECT_EQ(record->EquippedWeaponId(), "w2_weapon");
  // An id without a category has no slot to use, so the call is refused and nothing is recorded.
  EXPECT_FALSE(record->PutOnTemporarySkin(ESkinType::Unknown, "coins"));
  EXPECT_FALSE(record->HasTemporarySkin());
}

// The trial is recorded before the equip, so whatever saves on the equip event writes both, and
// the events of a revert find the record already cleared.
TEST_F(ProgressRecordTest, TheTrialIsRecordedBeforeItsEquipAndClearedBeforeItsRevert) {
  auto record = Start();
  std::vector<bool> worn;
  // The handler samples the trial state while the event is being raised, which makes the order
  // visible: true during the equip, false during the revert.
  record->WeaponIdChanged.Subscribe([&](const std::string&) { worn.push_back(record->HasTemporarySkin()); });
  record->PutOnTemporarySkin(ESkinType::Weapons, "w2_weapon");
  record->RevertTemporarySkinData();
  EXPECT_EQ(worn, (std::vector<bool>{true, false}));

  record->PutOnTemporarySkin(ESkinType::Weapons, "w2_weapon");
  containers_.back()->Save();
  // From here containers_.back() is the new container. The record read back still knows w1_weapon
  // as the id to return to, so a trial can be ended after a restart.
  auto again = Start();  // a start that reads the trial back from the file
  EXPECT_TRUE(again->TemporarySkinData.Overriden);
  EXPECT_EQ(again->TemporarySkinData.LastId, "w1_weapon");
  EXPECT_EQ(again->EquippedWeaponId(), "w2_weapon");
}

}  // namespace

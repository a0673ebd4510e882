// SPDX-License-Identifier: MIT
// The authored data tables and the level list: the project context installed from the assets
// under assets/Resources, the checks that stop a start on broken tables, the A/B choice of the
// level list and the lookups.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Core/Wallet/TrackedUserProfileModel.h"
#include "foundation/DataEntities/Generated/DailyBonusRewardEntityData.h"
#include "foundation/DataEntities/Generated/InGameShopSettingsEntityData.h"
#include "foundation/DataEntities/Generated/TimeBasedRewardEntityData.h"
#include "foundation/Game/Levels/LevelsDataController.h"
#include "foundation/Game/Settings/LevelsDataContainerSettings.h"
#include "foundation/Installers/DataEntitiesInstaller.h"
#include "foundation/Installers/SignalInstaller.h"
#include "foundation/Installers/UserProfileInstaller.h"
#include "foundation/QuillonCommon/SaveSystem/DataContainer.h"
#include "foundation/QuillonCommon/SaveSystem/Installers/SaveSystemInstaller.h"
#include "foundation/QuillonCommon/UserProfile/BaseUserProfileModel.h"
#include "foundation/QuillonCommon/UserProfile/Installers/UserProfileInstaller.h"
#include "foundation/RemoteConfig/GameAdsRemoteConfig.h"
#include "foundation/RemoteConfig/GameRemoteConfig.h"
#include "foundation/UI/Windows/Settings/WindowSettingsData.h"
#include "foundation/UserProfile/ProfileModel.h"
#include "platform/Assets.h"
#include "platform/DiContainer.h"
#include "platform/ProjectContext.h"
#include "services/analytics/Analytics/GameAnalytics.h"
#include "test_support/PrefsFixture.h"
#include "tests/foundation/DataEntities/DataTestTables.h"

namespace {

using namespace data_test;
using Game::Levels::LevelsDataController;
using Game::Settings::LevelsDataContainerSettings;
using QuillonCommon::SaveSystem::DataContainer;

// Checks the data tables at two scales. The first test runs the real installers over the authored
// assets and reads the outcome from the container; the others build small tables in code so that
// each meets one rule. In the level tests the controller is given remote_ and a set of lists, and
// picks a list anew at each GetLevelEntityData call, so changing remote_.abTestLevelIndex takes
// effect without a new controller. SceneNames reduces a list to its names in row order, which lets
// a test compare content and order together.
std::vector<std::string> SceneNames(const LevelEntityData& levels) {
  std::vector<std::string> names;
  for (const auto& level : levels.Entities()) names.push_back(level.SceneName());
  return names;
}

// The remote settings and analytics are fixture members because the container and the controllers
// are given these very objects, and the tests go on changing remote_ afterwards.
class DataTablesTest : public test_support::PrefsEngineTest {
 protected:
  void TearDown() override {
    // The asset cache is emptied before the base class tears down, so that a later test loads its
    // tables afresh and does not meet objects loaded here.
    platform::Assets::ClearCache();
    PrefsEngineTest::TearDown();
  }
  RemoteConfig::GameRemoteConfig remote_;
  RemoteConfig::GameAdsRemoteConfig ads_;
  Analytics::GameAnalytics analytics_;
};

TEST_F(DataTablesTest, TheAuthoredTablesInstallTheProfileInTheProjectContext) {
  auto& project = platform::ProjectContext::Create();
  project.AddInstaller<QuillonCommon::SaveSystem::Installers::SaveSystemInstaller>();
  project.AddInstaller<Installers::SignalInstaller>();
  project.AddInstaller(Installers::DataEntitiesInstaller::Load());
  project.AddInstaller<QuillonCommon::UserProfile::Installers::UserProfileInstaller>();
  project.AddInstaller<Installers::UserProfileInstaller>();
  // This installer comes last because it resolves DataContainer while it installs, so the save
  // system has to be bound by then.
  project.AddInstaller([this](platform::DiContainer& c) {
    c.Bind<Analytics::GameAnalytics>().FromInstance(analytics_);
    c.Bind<RemoteConfig::GameRemoteConfig>().FromInstance(remote_);
    c.Bind<RemoteConfig::GameAdsRemoteConfig>().FromInstance(ads_);
    c.Bind<LevelsDataContainerSettings>().FromInstance(
        *platform::Resources::Load<LevelsDataContainerSettings>(LevelsDataContainerSettings::ResourcePath));
    // NonLazy has the controller built along with the context and not at its first Resolve. Its
    // constructor throws on a level list without rows, so a broken list shows at the start and not
    // in the middle of play.
    c.Bind<LevelsDataController>().AsSingle().NonLazy();
    c.Resolve<DataContainer>().RegisterSaveable(std::make_shared<UI::Windows::Settings::WindowSettingsData>());
  });
  project.Run();
  auto& c = project.Container();

  // The test never saves by itself, so these four files show that running the context alone writes
  // the records of a new player.
  for (const char* record : {"UserInventory", "UserData", "UserProgressData", "PlayerSettingsData"})
    EXPECT_TRUE(std::filesystem::exists(dir_ / "Saves" / (std::string(record) + ".sav"))) << record;
  auto& profile = c.Resolve<UserProfile::ProfileModel>();
  // Comparing addresses shows that both types resolve to one profile object; two objects with
  // equal content would fail here.
  EXPECT_EQ(&c.Resolve<Core::Wallet::TrackedUserProfileModel>(), &profile);
  // The casts to void* reduce both sides to plain addresses, so the comparison does not depend on
  // how the two types are related.
  EXPECT_NE(static_cast<void*>(&c.Resolve<QuillonCommon::UserProfile::BaseUserProfileModel>()),
            static_cast<void*>(&profile))
      << "the common profile is an object of its own";

  auto& levels = c.Resolve<LevelsDataController>();
  EXPECT_THAT(SceneNames(levels.GetLevelEntityData()),
              testing::ElementsAre("Level_1", "Level_2", "Level_3", "Level_4", "Level_5", "Level_6", "Level_7",
                                   "Level_8", "Level_9"));
  EXPECT_EQ(&levels.GetLevelEntityData(), &c.Resolve<LevelEntityData>()) << "the ordinary list is the bound table";
  // The profile's level index is used directly as a row number in the list, so a new player's
  // index has to fall inside it and point at Level_1.
  EXPECT_EQ(levels.GetLevelEntityData().Entities()[profile.LevelIndex()].SceneName(), "Level_1");
  // The same controller now returns the A/B list at index 1, which has five levels and starts with
  // Level_2.
  remote_.abTestLevelIndex = 1;
  EXPECT_THAT(SceneNames(levels.GetLevelEntityData()),
              testing::ElementsAre("Level_2", "Level_1", "Level_3", "Level_4", "Level_5"));

  // Every table is bound and the new player wears the first ordinary skin of each catalog.
  EXPECT_FALSE(c.Resolve<InGameShopSettingsEntityData>().Entities().empty());
  EXPECT_FALSE(c.Resolve<TimeBasedRewardEntityData>().Entities().empty());
  EXPECT_FALSE(c.Resolve<DailyBonusRewardEntityData>().Entities().empty());
  const auto& progress = profile.ProgressData();
  // Taking front() works while the first authored row of each catalog is one that is not rewarded.
  // If a rewarded skin moves to the top of a table, these three lines have to look for the first
  // ordinary row instead.
  EXPECT_EQ(progress.EquippedWeaponId(), c.Resolve<WeaponsEntityData>().Entities().front().Id());
  EXPECT_EQ(progress.EquippedHandId(), c.Resolve<WeaponsHandsEntityData>().Entities().front().Id());
  EXPECT_EQ(progress.EquippedTrailId(), c.Resolve<WeaponsTrailsEntityData>().Entities().front().Id());
}

// The lists are checked in the controller's constructor, so building one is the whole trial and no
// lookup is needed. A/B index 0 stands for the ordinary list, which is why an empty list in that
// place is accepted, while one at index 1 is refused.
TEST_F(DataTablesTest, ALevelListWithoutLevelsStopsTheStart) {
  const struct {
    const char* what;
    std::shared_ptr<LevelEntityData> ordinary;
    std::vector<std::shared_ptr<LevelEntityData>> ab;
    bool fails;
  } cases[] = {
      {"empty ordinary list", Levels(0), {}, true},
      {"empty A/B list", Levels(2), {Levels(1), Levels(0)}, true},
      {"empty list at A/B index 0, which is never chosen", Levels(2), {Levels(0), Levels(1)}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LevelsDataContainerSettings lists(c.ordinary, c.ab);
    if (!c.fails) {
      EXPECT_NO_THROW(LevelsDataController(remote_, lists));
      continue;
    }
    try {
      // The constructor is expected to throw, so the next line is reached only if a broken list
      // was accepted. An exception of another type is not caught here and fails the test as well.
      LevelsDataController controller(remote_, lists);
      ADD_FAILURE() << "started";
    } catch (const std::runtime_error& e) {
      // These lists come from no asset, so the message names them "(made in code)" where a path
      // would otherwise help to find the table.
      EXPECT_STREQ(e.what(), "Level list '(made in code)' has no levels; it needs at least one row");
    }
  }
}

TEST_F(DataTablesTest, TheAbSwitchPicksAnAbListOnlyInsideItsRange) {
  // Each list has its own prefix, so the first scene name tells which list was picked; "Zero_1"
  // would mean that index 0 had wrongly chosen an A/B list.
  LevelsDataContainerSettings lists(Levels(1, "Ordinary_"), {Levels(1, "Zero_"), Levels(1, "One_")});
  LevelsDataController controller(remote_, lists);
  // With two A/B lists the indexes that exist are 0 and 1. Index 0 means the ordinary list, -1 and
  // 2 lie outside and fall back to it, and only 1 picks an A/B list.
  const std::pair<int, const char*> cases[] = {{0, "Ordinary_1"}, {-1, "Ordinary_1"}, {2, "Ordinary_1"}, {1, "One_1"}};
  for (const auto& [abSet, scene] : cases) {
    remote_.abTestLevelIndex = abSet;
    EXPECT_EQ(controller.GetLevelEntityData().Entities().front().SceneName(), scene) << "ab_level_set " << abSet;
  }
}

TEST_F(DataTablesTest, SkinCatalogsNeedARowThatIsNotRewarded) {
  // One row that is not rewarded is enough, and it need not come first: here weapon_a is rewarded
  // and weapon_b is not.
  EXPECT_NO_THROW(Weapons({{"weapon_a", true}, {"weapon_b", false}})->Validate("Data/WeaponsEntityData"));
  try {
    // The path given to Validate serves to name the table in the message; the table itself was
    // built in code.
    Hands({{"hand_a", true}})->Validate("Data/WeaponsHandsEntityData");
    ADD_FAILURE() << "accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(),
                 "Skin table 'Data/WeaponsHandsEntityData' has no row with isRewarded false, so a new player has "
                 "nothing to equip");
  }
}

TEST_F(DataTablesTest, LookupsFindTheFirstMatchingRow) {
  // Both rows have the same id and differ only in the rewarded flag, so a true flag proves that
  // the first one was returned.
  auto weapons = Weapons({{"weapon_a", true}, {"weapon_a", false}});
  ASSERT_NE(weapons->FindById("weapon_a"), nullptr);
  EXPECT_TRUE(weapons->FindById("weapon_a")->IsRewarded());
  EXPECT_EQ(weapons->FindById("weapon_z"), nullptr);

  // trail_a appears first as ordinary and then as premium, so the first row decides and the answer
  // is false. An id with no row, such as trail_z, also reads as not premium and raises no error.
  auto trails = Trails({{"trail_a", false, false}, {"trail_a", false, true}, {"trail_b", false, true}});
  auto others = Weapons({{"weapon_a"}});
  auto hands = Hands({{"hand_a"}});
  auto progression = Progression({});
  // The record needs all four catalogs to be built, but only the trails matter here, so the others
  // hold one row or none.
  UserProfile::UserProgressData record(*others, *trails, *hands, *progression);
  EXPECT_FALSE(record.CheckPremiumTrailBy("trail_a"));
  EXPECT_TRUE(record.CheckPremiumTrailBy("trail_b"));
  EXPECT_FALSE(record.CheckPremiumTrailBy("trail_z"));

  InGameShopSettingsEntityData shop;
  // The item type "SkinWeapon" contains the text "Weapon" and stands in an earlier row, so row
  // order matters to any lookup that compares only part of the name.
  shop.SetEntities({{"SkinWeapon", 1, 2, 1, 3, 4, 1}, {"Weapon", 5, 6, 1, 7, 8, 1}, {"Hand", 9, 10, 1, 11, 12, 1}});
  ASSERT_NE(shop.FindByItemType("Weapon"), nullptr);
  EXPECT_EQ(shop.FindByItemType("Weapon")->FirstSlotMin(), 1);
  EXPECT_EQ(shop.FindByItemType("Trail"), nullptr);
}

}  // namespace

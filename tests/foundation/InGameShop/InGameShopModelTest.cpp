// SPDX-License-Identifier: MIT
// Whether a level offers the in-game shop: the model made by the container of a project context
// installed the way the game installs the profile, with the level list and skin tables made in
// code.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/Game/Levels/LevelsDataController.h"
#include "foundation/Game/Settings/LevelsDataContainerSettings.h"
#include "foundation/InGameShop/InGameShopModel.h"
#include "foundation/Installers/SignalInstaller.h"
#include "foundation/Installers/UserProfileInstaller.h"
#include "foundation/QuillonCommon/SaveSystem/DataContainer.h"
#include "foundation/QuillonCommon/SaveSystem/Installers/SaveSystemInstaller.h"
#include "foundation/QuillonCommon/UserProfile/Installers/UserProfileInstaller.h"
#include "foundation/RemoteConfig/GameAdsRemoteConfig.h"
#include "foundation/RemoteConfig/GameRemoteConfig.h"
#include "foundation/UI/Windows/Settings/WindowSettingsData.h"
#include "foundation/UserProfile/ProfileModel.h"
#include "platform/DiContainer.h"
#include "platform/Log.h"
#include "platform/ProjectContext.h"
#include "services/analytics/Analytics/GameAnalytics.h"
#include "test_support/PrefsFixture.h"
#include "tests/foundation/DataEntities/DataTestTables.h"

namespace {

using namespace data_test;
using InGameShop::InGameShopModel;

// Checks which levels offer the shop by setting up a whole project container, giving the level
// list one level per case and asking the model about each level index. A case holds the level's
// shop text and the number of skins without progress in each category. The fixture owns the tables
// and configuration objects and binds them by reference, while the container creates the model and
// the profile. Each test then rewrites the profile's progress dictionaries and reads the model's
// answer, with no new setup between cases.
struct Case {
  const char* shopType;
  int lockedWeapons, lockedTrails, lockedHands;  // of 4 skins each
  bool available;
};

// The position in this array is also the level index. The limit lies between 2 and 3 locked skins
// of 4: 3 gives the shop, 2 does not. In the refusals at 2 the other categories stand at 4, so
// counting the wrong category would turn the answer to true.
const Case kCases[] = {
    {"Weapon", 3, 0, 0, true},       {"Weapon", 2, 4, 4, false}, {"Trail", 0, 3, 0, true},
    {"Trail", 4, 2, 4, false},       {"Hand", 0, 0, 3, true},    {"Hand", 4, 4, 2, false},
    {"WeaponTrail", 2, 4, 4, false},  // the first word found decides, whatever else the text says
    {"Trail Hand", 0, 4, 0, true},   {"None", 4, 4, 4, false},   {"", 4, 4, 4, false},
    {"weapon", 4, 4, 4, false},  // the words are case-sensitive
};

class InGameShopModelTest : public test_support::PrefsEngineTest {
 protected:
  // The level rows are filled in before the project runs, so the level controller, which is
  // created without waiting for a request, finds the list complete.
  void SetUp() override {
    PrefsEngineTest::SetUp();
    std::vector<LevelEntityData::Level> rows;
    // Level i takes its shop text from case i; the other level values are the same for every row.
    for (const Case& c : kCases)
      rows.emplace_back("Level", LevelEntityData::RewardData(0, "None", "", 0), c.shopType, false, "Default");
    // Replaces the rows inside the existing object, because lists_ was already built from this
    // pointer.
    levels_->SetEntities(std::move(rows));

    auto& project = platform::ProjectContext::Create();
    project.AddInstaller<QuillonCommon::SaveSystem::Installers::SaveSystemInstaller>();
    project.AddInstaller<Installers::SignalInstaller>();
    // FromInstance binds the fixture's own objects, so these members have to stay alive as long as
    // the container uses them.
    project.AddInstaller([this](platform::DiContainer& c) {
      c.Bind<WeaponsEntityData>().FromInstance(*weapons_);
      c.Bind<WeaponsHandsEntityData>().FromInstance(*hands_);
      c.Bind<WeaponsTrailsEntityData>().FromInstance(*trails_);
      c.Bind<LevelProgressionRewardEntityData>().FromInstance(*progression_);
      c.Bind<Analytics::GameAnalytics>().FromInstance(analytics_);
      c.Bind<RemoteConfig::GameRemoteConfig>().FromInstance(remote_);
      c.Bind<RemoteConfig::GameAdsRemoteConfig>().FromInstance(ads_);
      c.Bind<Game::Settings::LevelsDataContainerSettings>().FromInstance(lists_);
      c.Bind<Game::Levels::LevelsDataController>().AsSingle().NonLazy();
    });
    // Two different installers with the same class name: this one comes from the common library,
    // the next one from the game.
    project.AddInstaller<QuillonCommon::UserProfile::Installers::UserProfileInstaller>();
    project.AddInstaller<Installers::UserProfileInstaller>();
    project.AddInstaller([](platform::DiContainer& c) {
      c.Resolve<QuillonCommon::SaveSystem::DataContainer>().RegisterSaveable(
          std::make_shared<UI::Windows::Settings::WindowSettingsData>());
      c.BindInterfacesAndSelfTo<InGameShopModel>().AsSingle();
    });
    project.Run();
    // Both pointers refer to objects reached through the project's container. They are not owned
    // here and hold only while that container lives.
    model_ = &project.Container().Resolve<InGameShopModel>();
    progress_ = &project.Container().Resolve<UserProfile::ProfileModel>().ProgressData();
  }

  /// The first `locked` skins have no entry; the others have one (the first of them 0, a skin
  /// reserved as a reward, which is not for sale either).
  static void Lock(UserProfile::UserProgressData::ProgressDictionary& progress, const std::vector<std::string>& ids,
                   int locked) {
    // The same dictionaries serve every case, so entries of the case before must go first.
    progress.Clear();
    // With 2 locked, ids 0 and 1 have no entry, id 2 gets 0 and id 3 gets 1. If an entry of 0 were
    // counted as missing, this would make 3 and the shop would wrongly appear. With 4 locked the
    // loop does not run and the dictionary stays empty.
    for (int i = locked; i < static_cast<int>(ids.size()); ++i) progress.Set(ids[i], i == locked ? 0.f : 1.f);
  }

  std::shared_ptr<WeaponsEntityData> weapons_ = Weapons({{"weapon_a"}, {"weapon_b"}, {"weapon_c"}, {"weapon_d"}});
  std::shared_ptr<WeaponsHandsEntityData> hands_ = Hands({{"hand_a"}, {"hand_b"}, {"hand_c"}, {"hand_d"}});
  std::shared_ptr<WeaponsTrailsEntityData> trails_ = Trails({{"trail_a"}, {"trail_b"}, {"trail_c"}, {"trail_d"}});
  std::shared_ptr<LevelProgressionRewardEntityData> progression_ = Progression({});
  // Declared before lists_, which is initialized from it; members are initialized in the order of
  // their declaration.
  std::shared_ptr<LevelEntityData> levels_ = Levels(1);
  Analytics::GameAnalytics analytics_;
  RemoteConfig::GameRemoteConfig remote_;
  RemoteConfig::GameAdsRemoteConfig ads_;
  Game::Settings::LevelsDataContainerSettings lists_{levels_, {}};
  InGameShopModel* model_ = nullptr;
  UserProfile::UserProgressData* progress_ = nullptr;
};

TEST_F(InGameShopModelTest, ALevelHasTheShopWhenItsCategoryHasAtLeastThreeSkinsWithoutProgress) {
  for (int i = 0; i < static_cast<int>(std::size(kCases)); ++i) {
    const Case& c = kCases[i];
    SCOPED_TRACE(testing::Message() << "'" << c.shopType << "' with " << c.lockedWeapons << "/" << c.lockedTrails << "/"
                                    << c.lockedHands << " locked");
    // All three categories are set in each case, even those the shop text does not name, so that
    // their counts can show a wrong choice.
    Lock(progress_->WeaponsProgress, {"weapon_a", "weapon_b", "weapon_c", "weapon_d"}, c.lockedWeapons);
    Lock(progress_->TrailsProgress, {"trail_a", "trail_b", "trail_c", "trail_d"}, c.lockedTrails);
    Lock(progress_->HandsProgress, {"hand_a", "hand_b", "hand_c", "hand_d"}, c.lockedHands);
    // The model is asked again after the progress changed under it, so an answer remembered from
    // an earlier state would fail.
    EXPECT_EQ(model_->CheckAvailable(i), c.available);
  }
}

TEST_F(InGameShopModelTest, AnIndexOutsideTheLevelListIsLoggedAndHasNoShop) {
  // The two nearest indexes outside the list: with 11 cases the valid ones run from 0 to 10, and
  // 11 is the first one past the end.
  for (const int index : {-1, static_cast<int>(std::size(kCases))}) {
    SCOPED_TRACE(index);
    platform::ScopedLogCapture log(true);
    EXPECT_FALSE(model_->CheckAvailable(index));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "level list in play has"));
  }
}

}  // namespace

// SPDX-License-Identifier: MIT
// A project context installed the way the game installs the profile, with the real save
// container writing to the test's data folder and the skin tables, level lists, analytics and
// remote configuration made in code. A fixture sets the tables it wants, then calls
// InstallProfileProject with what it binds before and after the profile.
#pragma once

#include <functional>
#include <memory>

#include "foundation/Game/Levels/LevelsDataController.h"
#include "foundation/Game/Settings/LevelsDataContainerSettings.h"
#include "foundation/Installers/SignalInstaller.h"
#include "foundation/Installers/UserProfileInstaller.h"
#include "foundation/QuillonCommon/SaveSystem/DataContainer.h"
#include "foundation/QuillonCommon/SaveSystem/Installers/SaveSystemInstaller.h"
#include "foundation/QuillonCommon/UserProfile/Installers/UserProfileInstaller.h"
#include "foundation/RemoteConfig/GameAdsRemoteConfig.h"
#include "foundation/RemoteConfig/GameRemoteConfig.h"
#include "foundation/UI/Windows/Settings/WindowSettingsData.h"
#include "platform/DiContainer.h"
#include "platform/ProjectContext.h"
#include "services/analytics/Analytics/GameAnalytics.h"
#include "test_support/PrefsFixture.h"
#include "tests/foundation/DataEntities/DataTestTables.h"

namespace data_test {

class ProfileProjectTest : public test_support::PrefsEngineTest {
 protected:
  using Binder = std::function<void(platform::DiContainer&)>;

  /// Installs and runs the project: `beforeProfile` binds next to the tables, `afterProfile`
  /// once the profile's installers have run.
  platform::ProjectContext& InstallProfileProject(const Binder& beforeProfile = {}, const Binder& afterProfile = {}) {
    auto& project = platform::ProjectContext::Create();
    project.AddInstaller<QuillonCommon::SaveSystem::Installers::SaveSystemInstaller>();
    project.AddInstaller<Installers::SignalInstaller>();
    project.AddInstaller([this, beforeProfile](platform::DiContainer& c) {
      c.Bind<WeaponsEntityData>().FromInstance(*weapons_);
      c.Bind<WeaponsHandsEntityData>().FromInstance(*hands_);
      c.Bind<WeaponsTrailsEntityData>().FromInstance(*trails_);
      c.Bind<LevelProgressionRewardEntityData>().FromInstance(*progression_);
      c.Bind<Analytics::GameAnalytics>().FromInstance(analytics_);
      c.Bind<RemoteConfig::GameRemoteConfig>().FromInstance(remote_);
      c.Bind<RemoteConfig::GameAdsRemoteConfig>().FromInstance(ads_);
      c.Bind<Game::Settings::LevelsDataContainerSettings>().FromInstance(lists_);
      c.Bind<Game::Levels::LevelsDataController>().AsSingle().NonLazy();
      if (beforeProfile) beforeProfile(c);
    });
    project.AddInstaller<QuillonCommon::UserProfile::Installers::UserProfileInstaller>();
    project.AddInstaller<Installers::UserProfileInstaller>();
    project.AddInstaller([afterProfile](platform::DiContainer& c) {
      c.Resolve<QuillonCommon::SaveSystem::DataContainer>().RegisterSaveable(
          std::make_shared<UI::Windows::Settings::WindowSettingsData>());
      if (afterProfile) afterProfile(c);
    });
    project.Run();
    return project;
  }

  std::shared_ptr<WeaponsEntityData> weapons_ = Weapons({{"weapon_bat"}});
  std::shared_ptr<WeaponsHandsEntityData> hands_ = Hands({{"hand_default"}});
  std::shared_ptr<WeaponsTrailsEntityData> trails_ = Trails({{"trail_white"}});
  std::shared_ptr<LevelProgressionRewardEntityData> progression_ = Progression({});
  Analytics::GameAnalytics analytics_;
  RemoteConfig::GameRemoteConfig remote_;
  RemoteConfig::GameAdsRemoteConfig ads_;
  Game::Settings::LevelsDataContainerSettings lists_{Levels(10), {Levels(1, "Unused_"), Levels(4, "Ab_")}};
};

}  // namespace data_test

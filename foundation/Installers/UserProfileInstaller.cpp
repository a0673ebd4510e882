// SPDX-License-Identifier: MIT
#include "Installers/UserProfileInstaller.h"

#include <memory>

#include "Core/Wallet/TrackedUserProfileModel.h"
#include "DataEntities/Generated/LevelProgressionRewardEntityData.h"
#include "DataEntities/Generated/WeaponsEntityData.h"
#include "DataEntities/Generated/WeaponsHandsEntityData.h"
#include "DataEntities/Generated/WeaponsTrailsEntityData.h"
#include "QuillonCommon/SaveSystem/DataContainer.h"
#include "UserProfile/PlayerSettingsData.h"
#include "UserProfile/ProfileModel.h"
#include "UserProfile/UserProgressData.h"
#include "platform/DiContainer.h"

namespace Installers {

void UserProfileInstaller::InstallBindings() {
  platform::DiContainer& container = Container();
  container.Bind<UserProfile::ProfileModel, Core::Wallet::TrackedUserProfileModel>()
      .To<UserProfile::ProfileModel>()
      .AsSingle();

  auto& weapons = container.Resolve<DataEntities::Generated::WeaponsEntityData>();
  auto& trails = container.Resolve<DataEntities::Generated::WeaponsTrailsEntityData>();
  auto& hands = container.Resolve<DataEntities::Generated::WeaponsHandsEntityData>();
  auto& levelProgression = container.Resolve<DataEntities::Generated::LevelProgressionRewardEntityData>();
  container.Resolve<QuillonCommon::SaveSystem::DataContainer>()
      .RegisterSaveable(std::make_shared<UserProfile::UserProgressData>(weapons, trails, hands, levelProgression))
      .RegisterSaveable(std::make_shared<UserProfile::PlayerSettingsData>());
}

}  // namespace Installers

// SPDX-License-Identifier: MIT
#include "foundation/Installers/UserProfileInstaller.h"

#include <memory>

#include "foundation/Core/Wallet/TrackedUserProfileModel.h"
#include "foundation/DataEntities/Generated/LevelProgressionRewardEntityData.h"
#include "foundation/DataEntities/Generated/WeaponsEntityData.h"
#include "foundation/DataEntities/Generated/WeaponsHandsEntityData.h"
#include "foundation/DataEntities/Generated/WeaponsTrailsEntityData.h"
#include "foundation/QuillonCommon/SaveSystem/DataContainer.h"
#include "foundation/UserProfile/PlayerSettingsData.h"
#include "foundation/UserProfile/ProfileModel.h"
#include "foundation/UserProfile/UserProgressData.h"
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

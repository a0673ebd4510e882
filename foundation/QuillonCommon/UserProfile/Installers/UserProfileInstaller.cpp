// SPDX-License-Identifier: MIT
#include "QuillonCommon/UserProfile/Installers/UserProfileInstaller.h"

#include <memory>

#include "QuillonCommon/SaveSystem/DataContainer.h"
#include "QuillonCommon/UserProfile/BaseUserProfileModel.h"
#include "QuillonCommon/UserProfile/UserData.h"
#include "QuillonCommon/UserProfile/UserInventory.h"
#include "platform/DiContainer.h"

namespace QuillonCommon::UserProfile::Installers {

void UserProfileInstaller::InstallBindings() {
  Container().Bind<BaseUserProfileModel>().AsSingle();
  Container()
      .Resolve<SaveSystem::DataContainer>()
      .RegisterSaveable(std::make_shared<UserInventory>())
      .RegisterSaveable(std::make_shared<UserData>());
}

}  // namespace QuillonCommon::UserProfile::Installers

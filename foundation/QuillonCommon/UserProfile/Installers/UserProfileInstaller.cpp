// SPDX-License-Identifier: MIT
#include "foundation/QuillonCommon/UserProfile/Installers/UserProfileInstaller.h"

#include <memory>

#include "foundation/QuillonCommon/SaveSystem/DataContainer.h"
#include "foundation/QuillonCommon/UserProfile/BaseUserProfileModel.h"
#include "foundation/QuillonCommon/UserProfile/UserData.h"
#include "foundation/QuillonCommon/UserProfile/UserInventory.h"
#include "platform/DiContainer.h"

namespace QuillonCommon::UserProfile::Installers {

// Binds the profile model and puts the two records it reads into the shared save container.
// RegisterSaveable loads its record at once and returns the container, which allows the chain;
// running this twice against one container throws, since a type registers only once.
void UserProfileInstaller::InstallBindings() {
  Container().Bind<BaseUserProfileModel>().AsSingle();
  Container()
      .Resolve<SaveSystem::DataContainer>()
      .RegisterSaveable(std::make_shared<UserInventory>())
      .RegisterSaveable(std::make_shared<UserData>());
}

}  // namespace QuillonCommon::UserProfile::Installers

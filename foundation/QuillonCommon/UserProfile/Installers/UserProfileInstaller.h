// SPDX-License-Identifier: MIT
// The common profile: binds BaseUserProfileModel as a single and registers a new UserInventory,
// then a new UserData, with the save container (each is read or created at once). A save-system
// installer must have run before it.
#pragma once

#include "platform/Installer.h"

namespace QuillonCommon::UserProfile::Installers {

class UserProfileInstaller : public platform::Installer {
 public:
  void InstallBindings() override;
};

}  // namespace QuillonCommon::UserProfile::Installers

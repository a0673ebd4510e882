// SPDX-License-Identifier: MIT
// The game's profile: binds ProfileModel as a single, reached as TrackedUserProfileModel too,
// and registers a new UserProgressData (built with the weapons, trails, hands and
// level-progression tables), then a new PlayerSettingsData. It runs after a save-system
// installer and DataEntitiesInstaller, which bind what it resolves here.
#pragma once

#include "platform/Installer.h"

namespace Installers {

class UserProfileInstaller : public platform::Installer {
 public:
  void InstallBindings() override;
};

}  // namespace Installers

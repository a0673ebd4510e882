// SPDX-License-Identifier: MIT
// Binds the settings assets the game's services read, each as an instance of its own class.
// The installer is itself a settings asset ("Resources/Installers/SettingsInstaller.json") that
// names the assets by path; a service that asks for one gets the shared, cached object.
#pragma once

#include <memory>
#include <string_view>

#include "foundation/AppVersionComparer/AppVersionComparerSettings.h"
#include "foundation/Core/GeoLocation/GeolocationSettings.h"
#include "foundation/Game/Settings/LevelReward.h"
#include "foundation/Game/Settings/LevelsDataContainerSettings.h"
#include "gameplay/Game/Settings/HitboxSettings.h"
#include "platform/AssetRef.h"
#include "platform/Installer.h"
#include "platform/TypeOf.h"
#include "ui/Core/SupportMessenger/SupportSettings.h"
#include "ui/UI/Windows/Settings/SettingsSO.h"

namespace Installers {

class SettingsInstaller : public platform::Installer {
 public:
  static constexpr std::string_view MenuName = "Installers/SettingsInstaller";
  static constexpr std::string_view ResourcePath = "Installers/SettingsInstaller";

  platform::AssetRef<Game::Settings::LevelReward> levelReward;
  platform::AssetRef<AppVersionComparer::AppVersionComparerSettings> appVersionComparerSettings;
  platform::AssetRef<UI::Windows::Settings::SettingsSO> settingsSO;
  platform::AssetRef<Game::Settings::LevelsDataContainerSettings> levelsDataContainerSettings;
  platform::AssetRef<Core::GeoLocation::GeolocationSettings> geolocationSettings;
  platform::AssetRef<Game::Settings::HitboxSettings> hitboxSettings;
  platform::AssetRef<Core::SupportMessenger::SupportSettings> supportSettings;

  /// A new installer filled from its settings asset. Throws platform::AssetError.
  static std::unique_ptr<SettingsInstaller> Load(std::string_view resourcePath = ResourcePath);
  void InstallBindings() override;
  static void Describe(platform::ClassBuilder<SettingsInstaller>& c);
};

}  // namespace Installers

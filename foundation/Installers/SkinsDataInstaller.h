// SPDX-License-Identifier: MIT
// Binds the three skin catalogs (weapons, hands, trails) in its context, each as an instance of
// its own class, in that order. The installer is itself a settings asset
// ("Resources/Installers/SkinsDataInstaller.json") that names the three catalog assets by path;
// everything that asks for a catalog gets the shared, cached object.
#pragma once

#include <memory>
#include <string_view>

#include "foundation/Game/Skins/SkinCatalogs.h"
#include "platform/AssetRef.h"
#include "platform/Installer.h"
#include "platform/TypeOf.h"

namespace Installers {

class SkinsDataInstaller : public platform::Installer {
 public:
  static constexpr std::string_view MenuName = "Installers/SkinsDataInstaller";
  static constexpr std::string_view ResourcePath = "Installers/SkinsDataInstaller";

  platform::AssetRef<Game::Skins::WeaponSkinData> weaponSkinData;
  platform::AssetRef<Game::Skins::HandSkinData> handSkinData;
  platform::AssetRef<Game::Skins::TrailSkinsDatas> trailSkinsData;

  /// A new installer filled from its settings asset (not shared with the asset cache, so a
  /// context can own it). Throws platform::AssetError.
  static std::unique_ptr<SkinsDataInstaller> Load(std::string_view resourcePath = ResourcePath);
  /// Throws platform::AssetError for a catalog that is not set or cannot be read. An empty
  /// catalog is bound all the same, with an error line: its lookups answer no object.
  void InstallBindings() override;
  static void Describe(platform::ClassBuilder<SkinsDataInstaller>& c);
};

}  // namespace Installers

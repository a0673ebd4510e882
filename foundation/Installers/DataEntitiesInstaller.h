// SPDX-License-Identifier: MIT
// Binds the game's data tables in its context. The installer is itself a settings asset that
// names one table asset per table; installing loads each, checks it and binds it as an
// instance of its own type. It must run before Installers::UserProfileInstaller, which resolves
// four of the tables.
#pragma once

#include <memory>
#include <string_view>

#include "foundation/DataEntities/Generated/DailyBonusRewardEntityData.h"
#include "foundation/DataEntities/Generated/InGameShopSettingsEntityData.h"
#include "foundation/DataEntities/Generated/LevelEntityData.h"
#include "foundation/DataEntities/Generated/LevelProgressionRewardEntityData.h"
#include "foundation/DataEntities/Generated/TimeBasedRewardEntityData.h"
#include "foundation/DataEntities/Generated/WeaponsEntityData.h"
#include "foundation/DataEntities/Generated/WeaponsHandsEntityData.h"
#include "foundation/DataEntities/Generated/WeaponsTrailsEntityData.h"
#include "foundation/Dependencies/DataEntities/AssetReference.h"
#include "platform/Installer.h"
#include "platform/TypeOf.h"

namespace Installers {

class DataEntitiesInstaller : public platform::Installer {
 public:
  template <class T>
  using Ref = Dependencies::DataEntities::AssetReference<T>;

  static constexpr std::string_view MenuName = "Installers/DataEntitiesInstaller";
  static constexpr std::string_view ResourcePath = "Data/DataEntitiesInstaller";

  Ref<DataEntities::Generated::DailyBonusRewardEntityData> dailyBonusReward;
  Ref<DataEntities::Generated::InGameShopSettingsEntityData> inGameShopSettings;
  Ref<DataEntities::Generated::LevelEntityData> level;
  Ref<DataEntities::Generated::LevelProgressionRewardEntityData> levelProgressionReward;
  Ref<DataEntities::Generated::TimeBasedRewardEntityData> timeBasedReward;
  Ref<DataEntities::Generated::WeaponsEntityData> weapons;
  Ref<DataEntities::Generated::WeaponsHandsEntityData> weaponsHands;
  Ref<DataEntities::Generated::WeaponsTrailsEntityData> weaponsTrails;

  /// A new installer filled from the settings asset "Resources/<resourcePath>.json" (not shared
  /// with the asset cache, so a context can own it). Throws platform::AssetError.
  static std::unique_ptr<DataEntitiesInstaller> Load(std::string_view resourcePath = ResourcePath);

  /// Loads every table (throwing platform::AssetError for one that cannot be read, and
  /// std::runtime_error for one that fails its check) and binds each, in the order above.
  void InstallBindings() override;

  /// Calls f(reference) for every table reference, in binding order.
  template <class F>
  void ForEachTable(F&& f) {
    f(dailyBonusReward);
    f(inGameShopSettings);
    f(level);
    f(levelProgressionReward);
    f(timeBasedReward);
    f(weapons);
    f(weaponsHands);
    f(weaponsTrails);
  }

  static void Describe(platform::ClassBuilder<DataEntitiesInstaller>& c);
};

}  // namespace Installers

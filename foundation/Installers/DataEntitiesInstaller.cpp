// SPDX-License-Identifier: MIT
#include "foundation/Installers/DataEntitiesInstaller.h"

#include <stdexcept>

#include <fmt/format.h>

#include "platform/Assets.h"
#include "platform/DiContainer.h"

namespace Installers {

// Fills the installer from its settings asset, then checks and binds the tables that the asset
// names. Describe ties each key of the asset to a reference field, and InstallBindings walks the
// same fields through ForEachTable, so a new table needs an entry in both places.
std::unique_ptr<DataEntitiesInstaller> DataEntitiesInstaller::Load(std::string_view resourcePath) {
  return platform::Resources::LoadNew<DataEntitiesInstaller>(resourcePath);
}

void DataEntitiesInstaller::InstallBindings() {
  ForEachTable([this](auto& reference) {
    using Table = typename std::remove_cvref_t<decltype(reference)>::AssetType;
    // Tested before the dereference below. The throw ends the walk, so tables earlier in the order
    // are already bound and later ones are not.
    if (!reference.IsSet())
      throw std::runtime_error(
          fmt::format("DataEntitiesInstaller names no {} asset", platform::ClassOf<Table>().DisplayName()));
    Table& table = *reference;
    // Checked before binding, so a table that throws here is not bound.
    table.Validate(reference.Name());
    Container().template Bind<Table>().FromInstance(table);
  });
}

void DataEntitiesInstaller::Describe(platform::ClassBuilder<DataEntitiesInstaller>& c) {
  c.Name("Installers.DataEntitiesInstaller", "Game");
  c.Field("dailyBonusReward", &DataEntitiesInstaller::dailyBonusReward);
  c.Field("inGameShopSettings", &DataEntitiesInstaller::inGameShopSettings);
  c.Field("level", &DataEntitiesInstaller::level);
  c.Field("levelProgressionReward", &DataEntitiesInstaller::levelProgressionReward);
  c.Field("timeBasedReward", &DataEntitiesInstaller::timeBasedReward);
  c.Field("weapons", &DataEntitiesInstaller::weapons);
  c.Field("weaponsHands", &DataEntitiesInstaller::weaponsHands);
  c.Field("weaponsTrails", &DataEntitiesInstaller::weaponsTrails);
}

}  // namespace Installers

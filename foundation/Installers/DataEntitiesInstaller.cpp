// SPDX-License-Identifier: MIT
#include "Installers/DataEntitiesInstaller.h"

#include <stdexcept>

#include <fmt/format.h>

#include "platform/Assets.h"
#include "platform/DiContainer.h"
#include "platform/TypedJson.h"

namespace Installers {

std::unique_ptr<DataEntitiesInstaller> DataEntitiesInstaller::Load(std::string_view resourcePath) {
  const std::string assetPath = platform::Resources::AssetPath(resourcePath);
  auto installer = std::make_unique<DataEntitiesInstaller>();
  try {
    platform::TypedJson::Fill(platform::Assets::ReadText(assetPath), *installer);
  } catch (const platform::JsonError& e) {
    throw platform::AssetError(fmt::format("Asset '{}' cannot be read: {}", assetPath, e.what()));
  }
  return installer;
}

void DataEntitiesInstaller::InstallBindings() {
  ForEachTable([this](auto& reference) {
    using Table = std::remove_cvref_t<decltype(reference.Get())>;
    if (!reference.IsSet())
      throw std::runtime_error(
          fmt::format("DataEntitiesInstaller names no {} asset", platform::ClassOf<Table>().DisplayName()));
    Table& table = reference.Get();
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

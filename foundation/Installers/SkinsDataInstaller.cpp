// SPDX-License-Identifier: MIT
#include "foundation/Installers/SkinsDataInstaller.h"

#include <vector>

#include <fmt/format.h>

#include "platform/Assets.h"
#include "platform/DiContainer.h"
#include "platform/Log.h"

namespace Installers {
namespace {

// Binds the three skin catalogs that a settings asset names. Describe links the asset's keys to
// the references, and InstallBindings hands each reference to BindCatalog, with its key for the
// messages and a pointer to its row vector, because each catalog class names that member
// differently.
template <class T, class Row>
void BindCatalog(platform::DiContainer& container, const platform::AssetRef<T>& asset, const char* field,
                 const std::vector<Row> T::*rows) {
  if (!asset) throw platform::AssetError(fmt::format("SkinsDataInstaller has no asset set for '{}'", field));
  // Held by reference, so the shared object is what gets bound and not a local copy; the test
  // above must come first.
  T& catalog = *asset.Get();
  if ((catalog.*rows).empty())
    platform::Log::Error("The skin catalog '{}' ({}) has no rows: none of its skins can be shown", asset.Name(), field);
  container.Bind<T>().FromInstance(catalog);
}

}  // namespace

std::unique_ptr<SkinsDataInstaller> SkinsDataInstaller::Load(std::string_view resourcePath) {
  return platform::Resources::LoadNew<SkinsDataInstaller>(resourcePath);
}

void SkinsDataInstaller::InstallBindings() {
  auto& c = Container();
  // A throw ends the install at that catalog: with handSkinData unset, weapons are bound but hands
  // and trails are not.
  BindCatalog(c, weaponSkinData, "weaponSkinData", &Game::Skins::WeaponSkinData::skinDatas);
  BindCatalog(c, handSkinData, "handSkinData", &Game::Skins::HandSkinData::handSkinDatas);
  BindCatalog(c, trailSkinsData, "trailSkinsData", &Game::Skins::TrailSkinsDatas::trailSkinsDatas);
}

void SkinsDataInstaller::Describe(platform::ClassBuilder<SkinsDataInstaller>& c) {
  c.Name("Installers.SkinsDataInstaller", "Game");
  c.Field("weaponSkinData", &SkinsDataInstaller::weaponSkinData);
  c.Field("handSkinData", &SkinsDataInstaller::handSkinData);
  c.Field("trailSkinsData", &SkinsDataInstaller::trailSkinsData);
}

}  // namespace Installers

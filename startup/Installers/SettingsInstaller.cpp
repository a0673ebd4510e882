// SPDX-License-Identifier: MIT
#include "startup/Installers/SettingsInstaller.h"

#include <fmt/format.h>

#include "platform/Assets.h"
#include "platform/DiContainer.h"

namespace Installers {
namespace {

// Turns the installer's seven asset references into container bindings, so that a service can ask
// for a settings asset by its class. Describe ties the fields to their names in the asset file,
// Load makes an installer with those fields filled, and InstallBindings passes each one through
// BindAsset. A reference that is not set ends the installation at that field, with the earlier
// ones already bound.
template <class T>
void BindAsset(platform::DiContainer& container, const platform::AssetRef<T>& asset, const char* field) {
  if (!asset) throw platform::AssetError(fmt::format("SettingsInstaller has no asset set for '{}'", field));
  container.Bind<T>().FromInstance(*asset.Get());
}

}  // namespace

std::unique_ptr<SettingsInstaller> SettingsInstaller::Load(std::string_view resourcePath) {
  return platform::Resources::LoadNew<SettingsInstaller>(resourcePath);
}

void SettingsInstaller::InstallBindings() {
  auto& c = Container();
  // The text only serves the error message; change it together with the field's name.
  BindAsset(c, levelReward, "levelReward");
  BindAsset(c, appVersionComparerSettings, "appVersionComparerSettings");
  BindAsset(c, settingsSO, "settingsSO");
  BindAsset(c, levelsDataContainerSettings, "levelsDataContainerSettings");
  BindAsset(c, geolocationSettings, "geolocationSettings");
  BindAsset(c, hitboxSettings, "hitboxSettings");
  BindAsset(c, supportSettings, "supportSettings");
}

// A new asset needs its field, a line here and a BindAsset call.
void SettingsInstaller::Describe(platform::ClassBuilder<SettingsInstaller>& c) {
  c.Name("Installers.SettingsInstaller", "Game");
  c.Field("levelReward", &SettingsInstaller::levelReward);
  c.Field("appVersionComparerSettings", &SettingsInstaller::appVersionComparerSettings);
  c.Field("settingsSO", &SettingsInstaller::settingsSO);
  c.Field("levelsDataContainerSettings", &SettingsInstaller::levelsDataContainerSettings);
  c.Field("geolocationSettings", &SettingsInstaller::geolocationSettings);
  c.Field("hitboxSettings", &SettingsInstaller::hitboxSettings);
  c.Field("supportSettings", &SettingsInstaller::supportSettings);
}

}  // namespace Installers

// SPDX-License-Identifier: MIT
// Remote configuration values, as the server hands them to the game: a JSON object of keys and
// values served by the remote-configuration stand-in, fetched by the game's remote settings
// (the advertising rules, the rate-us rules, the gameplay switches) through the real
// installers. Values that do not fit a field must leave it as it was, so every numeric field
// stays finite and at or above its smallest accepted value.
#include <cmath>
#include <string>

#include "FuzzSupport.h"
#include "foundation/Installers/IntegrationInstaller.h"
#include "foundation/RemoteConfig/GameAdsRemoteConfig.h"
#include "foundation/RemoteConfig/GameRemoteConfig.h"
#include "foundation/RemoteConfig/RateUsRemoteConfig.h"
#include "foundation/RemoteConfig/RemoteConfigInstaller.h"
#include "platform/Engine.h"
#include "platform/ProjectContext.h"
#include "platform/Sdk.h"
#include "platform/SdkSettings.h"
#include "platform/SdkSettingsError.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

std::optional<double> NumberIn(const platform::MemberInfo& member, const void* object) {
  const void* field = member.Address(object);
  switch (member.Type().Kind()) {
    case platform::ValueKind::Int32:
      return *static_cast<const std::int32_t*>(field);
    case platform::ValueKind::Float:
      return *static_cast<const float*>(field);
    default:
      return std::nullopt;
  }
}

template <class T>
void CheckFields(const T& config) {
  if (!config.SetupData().isUpdateFinished) fuzz::Fail("a remote settings asset did not finish its update");
  for (const RemoteConfig::RemotePropertyMeta& meta : config.PropertyMetas()) {
    const auto number = NumberIn(*meta.info, &config);
    if (!number) continue;
    if (!std::isfinite(*number)) fuzz::Fail("remote field '" + meta.info->Name() + "' is not finite");
    const std::string* min = meta.info->Attribute(RemoteConfig::BaseRemoteConfig::RemoteMinAttribute);
    if (min != nullptr && *number < std::stod(*min))
      fuzz::Fail("remote field '" + meta.info->Name() + "' is below its smallest accepted value");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  fuzz::UseScratchDataFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The values as the stand-in's settings carry them; text that is not such an object is not
  // something a server can send, so it ends the run here.
  const std::string settingsText =
      R"({"remoteConfig": {"answerAfterMs": 0, "values": )" + std::string(fuzz::Text(data, size)) + "\n}}";
  platform::SdkSettings settings;
  try {
    settings = platform::SdkSettings::Parse(settingsText, "fuzz");
  } catch (const platform::SdkSettingsError&) {
    return 0;
  }
  {
    platform::Engine engine;
    platform::Sdk::Configure(settings);
    auto& project = platform::ProjectContext::Create();
    project.AddInstaller<Installers::IntegrationInstaller>();
    project.AddInstaller<RemoteConfig::RemoteConfigInstaller>();
    project.Run();
    platform::DiContainer& container = project.Container();
    auto& game = container.Resolve<RemoteConfig::GameRemoteConfig>();
    auto& ads = container.Resolve<RemoteConfig::GameAdsRemoteConfig>();
    auto& rateUs = container.Resolve<RemoteConfig::RateUsRemoteConfig>();
    engine.RunUntil(
        [&] {
          return game.SetupData().isUpdateFinished && ads.SetupData().isUpdateFinished &&
                 rateUs.SetupData().isUpdateFinished;
        },
        10, kFrame);
    CheckFields(game);
    CheckFields(ads);
    CheckFields(rateUs);
  }
  platform::Sdk::Reset();
  return 0;
}

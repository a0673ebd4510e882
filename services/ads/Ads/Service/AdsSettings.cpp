// SPDX-License-Identifier: MIT
#include "services/ads/Ads/Service/AdsSettings.h"

#include <exception>
#include <string>

#include "platform/Assets.h"
#include "platform/BoundedJson.h"
#include "platform/Log.h"

namespace Ads::Service {

// Turns the settings text into a struct, all or nothing: any failure gives a default-constructed
// AdsSettings, so callers need no error path. Load finds and reads the asset, then hands its text
// to Parse, which checks each member against the known names and types. The two share no state,
// and every call reads afresh.
AdsSettings AdsSettings::Parse(std::string_view text, std::string_view source) {
  std::string error;
  const auto document = platform::TryParseBoundedJsonObject(text, &error);
  if (!document) {
    platform::Log::Error("Ads settings '{}' are not usable: {}", source, error);
    return {};
  }
  AdsSettings settings;
  // Paired by index with names below: a new text key needs an entry at the same position in both
  // arrays.
  std::string* const texts[] = {&settings.androidBannerPhoneUnit, &settings.androidInterUnits,
                                &settings.androidRewardedUnits,   &settings.iosBannerPhoneUnit,
                                &settings.iosInterUnits,          &settings.iosRewardedUnits};
  const char* const names[] = {"androidBannerPhoneUnit", "androidInterUnits", "androidRewardedUnits",
                               "iosBannerPhoneUnit",     "iosInterUnits",     "iosRewardedUnits"};
  for (const auto& [name, value] : document->items()) {
    bool ok = false;
    for (std::size_t i = 0; i < std::size(names); ++i)
      if (name == names[i] && value.is_string()) {
        *texts[i] = value.get<std::string>();
        ok = true;
      }
    if (name == "shareDataWithoutConsent" && value.is_boolean()) {
      settings.shareDataWithoutConsent = value.get<bool>();
      ok = true;
    }
    if (!ok) {
      platform::Log::Error("Ads settings '{}': key '{}' is unknown or of the wrong kind; the defaults are used", source,
                           name);
      // Returns fresh defaults, not the settings read so far: a valid androidInterUnits followed
      // by an unknown key is dropped too.
      return {};
    }
  }
  return settings;
}

AdsSettings AdsSettings::Load() {
  // Covers the existence test as well as the read, so a standard exception from either ends in
  // defaults instead of reaching the caller.
  try {
    if (!platform::Assets::Exists(kAssetPath)) {
      platform::Log::Warning("No ads settings '{}': the defaults are used", kAssetPath);
      return {};
    }
    return Parse(platform::Assets::ReadText(kAssetPath), kAssetPath);
  } catch (const std::exception& e) {
    platform::Log::Error("Ads settings '{}' cannot be read: {}", kAssetPath, e.what());
    return {};
  }
}

}  // namespace Ads::Service

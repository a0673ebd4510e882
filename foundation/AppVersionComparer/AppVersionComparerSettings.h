// SPDX-License-Identifier: MIT
// The store addresses that the app-update prompt opens (settings asset
// "Settings/VersionComparerSettings.json").
#pragma once

#include <string>

#include "platform/TypeOf.h"

namespace AppVersionComparer {

class AppVersionComparerSettings {
 public:
  static constexpr const char* AssetPath = "Settings/VersionComparerSettings.json";

  std::string IosStoreUrl;
  std::string AndroidStoreUrl;
  /// The game's page for the desktop (Linux) build, where there is no phone store.
  std::string LinuxStoreUrl;

  /// The page the update prompt opens: on Linux LinuxStoreUrl, or AndroidStoreUrl when that is
  /// left empty; the Android address on every other platform.
  const std::string& GetStoreUrl() const {
#if defined(__linux__) && !defined(__ANDROID__)
    if (!LinuxStoreUrl.empty()) return LinuxStoreUrl;
#endif
    return AndroidStoreUrl;
  }

  static void Describe(platform::ClassBuilder<AppVersionComparerSettings>& c) {
    c.Name("AppVersionComparer.AppVersionComparerSettings", "Game");
    c.Field("IosStoreUrl", &AppVersionComparerSettings::IosStoreUrl);
    c.Field("AndroidStoreUrl", &AppVersionComparerSettings::AndroidStoreUrl);
    c.Field("LinuxStoreUrl", &AppVersionComparerSettings::LinuxStoreUrl);
  }
};

}  // namespace AppVersionComparer

// SPDX-License-Identifier: MIT
// The store addresses that the app-update prompt opens.
#pragma once

#include <string>

#include "platform/TypeOf.h"

namespace AppVersionComparer {

class AppVersionComparerSettings {
 public:
  std::string IosStoreUrl;
  std::string AndroidStoreUrl;

  /// The Android address, on every platform.
  const std::string& GetStoreUrl() const { return AndroidStoreUrl; }

  static void Describe(platform::ClassBuilder<AppVersionComparerSettings>& c) {
    c.Name("AppVersionComparer.AppVersionComparerSettings", "Game");
    c.Field("IosStoreUrl", &AppVersionComparerSettings::IosStoreUrl);
    c.Field("AndroidStoreUrl", &AppVersionComparerSettings::AndroidStoreUrl);
  }
};

}  // namespace AppVersionComparer

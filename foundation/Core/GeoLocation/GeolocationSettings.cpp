// SPDX-License-Identifier: MIT
#include "foundation/Core/GeoLocation/GeolocationSettings.h"

#include "platform/Assets.h"
#include "platform/Log.h"

namespace Core::GeoLocation {

// Loads the settings asset and turns an AssetError into a default-built object, so that a missing
// asset does not stop the lookup; other exceptions pass through to the caller.
std::shared_ptr<GeolocationSettings> GeolocationSettings::LoadOrDefault() {
  try {
    return platform::Assets::Load<GeolocationSettings>(AssetPath);
  } catch (const platform::AssetError& e) {
    platform::Log::Warning("Geolocation settings not read ({}); using {}", e.what(), DefaultUrl);
    return std::make_shared<GeolocationSettings>();
  }
}

}  // namespace Core::GeoLocation

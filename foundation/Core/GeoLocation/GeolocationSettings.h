// SPDX-License-Identifier: MIT
// Where the IP-geolocation lookups ask (settings asset "Settings/GeolocationSettings.json").
#pragma once

#include <memory>
#include <string>

#include "platform/TypeOf.h"

namespace Core::GeoLocation {

class GeolocationSettings {
 public:
  static constexpr const char* AssetPath = "Settings/GeolocationSettings.json";
  static constexpr const char* DefaultUrl = "https://ip-api.com/json/";

  /// The service address, answering a GET with the caller's country as JSON.
  std::string url = DefaultUrl;
  /// Seconds a lookup may take before it counts as failed.
  double timeoutSeconds = 10.0;

  /// The settings asset, or the defaults when there is none (logged).
  static std::shared_ptr<GeolocationSettings> LoadOrDefault();

  static void Describe(platform::ClassBuilder<GeolocationSettings>& c) {
    c.Name("Core.GeoLocation.GeolocationSettings", "Game");
    c.Field("url", &GeolocationSettings::url);
    c.Field("timeoutSeconds", &GeolocationSettings::timeoutSeconds);
  }
};

}  // namespace Core::GeoLocation

// SPDX-License-Identifier: MIT
// Where and how the connectivity probe asks (settings asset
// "Settings/NetworkConnectionSettings.json").
#pragma once

#include <memory>
#include <string>

#include "platform/TypeOf.h"

namespace Ads::Service::Web {

class NetworkConnectionSettings {
 public:
  static constexpr const char* AssetPath = "Settings/NetworkConnectionSettings.json";
  static constexpr const char* DefaultUrl = "https://example.com/";

  /// The probe address: an http or https address expected to answer at all times.
  std::string url = DefaultUrl;
  /// Seconds a probe may take before it counts as no answer.
  double timeoutSeconds = 10.0;

  /// The settings asset, or the defaults when there is none or it cannot be read (logged).
  static std::shared_ptr<NetworkConnectionSettings> LoadOrDefault();

  static void Describe(platform::ClassBuilder<NetworkConnectionSettings>& c) {
    c.Name("Ads.Service.Web.NetworkConnectionSettings", "Game");
    c.Field("url", &NetworkConnectionSettings::url);
    c.Field("timeoutSeconds", &NetworkConnectionSettings::timeoutSeconds);
  }
};

}  // namespace Ads::Service::Web

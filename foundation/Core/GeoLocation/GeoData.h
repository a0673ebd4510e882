// SPDX-License-Identifier: MIT
// The caller's country as the IP-geolocation service answers it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Core::GeoLocation {

struct GeoData {
  /// The country's name; empty when the answer lacked it.
  std::string country;
  /// The two-letter country code; empty when the answer lacked it.
  std::string countryCode;

  /// The pair cached when there is no answer.
  static GeoData NotAvailable() { return {"n/a", "n/a"}; }
  /// Reads the members "country" and "countryCode" (texts; others are ignored) of the
  /// service's JSON object. A missing member, or one that is not a text, is left empty. Empty,
  /// with `error` set, when the text is not a JSON object or breaks the bounds of
  /// platform::ParseBoundedJson (16 MiB, 64 levels).
  static std::optional<GeoData> FromJson(std::string_view json, std::string* error = nullptr);

  friend bool operator==(const GeoData&, const GeoData&) = default;
};

}  // namespace Core::GeoLocation

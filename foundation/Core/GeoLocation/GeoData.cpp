// SPDX-License-Identifier: MIT
#include "foundation/Core/GeoLocation/GeoData.h"

#include "platform/BoundedJson.h"

namespace Core::GeoLocation {

// Parses the body once and copies the two members that are texts. Only a failed parse gives
// nullopt: {"country": 5} still gives a GeoData, with both texts empty.
std::optional<GeoData> GeoData::FromJson(std::string_view json, std::string* error) {
  const auto doc = platform::TryParseBoundedJsonObject(json, error);
  if (!doc) return std::nullopt;
  GeoData data;
  if (auto it = doc->find("country"); it != doc->end() && it->is_string()) data.country = it->get<std::string>();
  if (auto it = doc->find("countryCode"); it != doc->end() && it->is_string())
    data.countryCode = it->get<std::string>();
  return data;
}

}  // namespace Core::GeoLocation

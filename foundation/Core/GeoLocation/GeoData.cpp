// SPDX-License-Identifier: MIT
#include "foundation/Core/GeoLocation/GeoData.h"

#include <nlohmann/json.hpp>

namespace Core::GeoLocation {

std::optional<GeoData> GeoData::FromJson(std::string_view json) {
  const auto doc = nlohmann::json::parse(json.begin(), json.end(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
  GeoData data;
  if (auto it = doc.find("country"); it != doc.end() && it->is_string()) data.country = it->get<std::string>();
  if (auto it = doc.find("countryCode"); it != doc.end() && it->is_string()) data.countryCode = it->get<std::string>();
  return data;
}

}  // namespace Core::GeoLocation

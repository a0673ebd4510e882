// SPDX-License-Identifier: MIT
#include "foundation/Core/GeoLocation/GeoData.h"

#include "platform/BoundedJson.h"

namespace Core::GeoLocation {

std::optional<GeoData> GeoData::FromJson(std::string_view json, std::string* error) {
  auto fail = [error](std::string why) -> std::optional<GeoData> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  platform::TypedJson::Json doc;
  try {
    doc = platform::ParseBoundedJson(json);
  } catch (const platform::JsonError& e) {
    return fail(e.what());
  }
  if (!doc.is_object()) return fail("the body is not a JSON object");
  GeoData data;
  if (auto it = doc.find("country"); it != doc.end() && it->is_string()) data.country = it->get<std::string>();
  if (auto it = doc.find("countryCode"); it != doc.end() && it->is_string()) data.countryCode = it->get<std::string>();
  return data;
}

}  // namespace Core::GeoLocation

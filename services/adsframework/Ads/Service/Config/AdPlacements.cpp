// SPDX-License-Identifier: MIT
#include "services/adsframework/Ads/Service/Config/AdPlacements.h"

#include <algorithm>

#include "platform/BoundedJson.h"

namespace Ads::Service::Config {

// Reads placement names from JSON text and answers whether a name is among them. Parsing is all or
// nothing, and callers can pass its optional result straight to the free HasPlacement, which
// treats a failed parse as a list without names.
std::optional<AdPlacements> AdPlacements::Parse(std::string_view json, std::string* error) {
  auto fail = [error](std::string why) -> std::optional<AdPlacements> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  const auto doc = platform::TryParseBoundedJsonObject(json, error);
  if (!doc) return std::nullopt;
  const auto member = doc->find("value");
  if (member == doc->end() || !member->is_array()) return fail("no array member \"value\"");
  AdPlacements placements;
  // Order and duplicates are kept. An empty array gives a present list that matches nothing, which
  // is not an error.
  for (const auto& name : *member) {
    if (!name.is_string()) return fail("a placement name that is not a string");
    placements.value.push_back(name.get<std::string>());
  }
  return placements;
}

bool AdPlacements::HasPlacement(std::string_view placement) const {
  return std::find(value.begin(), value.end(), placement) != value.end();
}

bool HasPlacement(const std::optional<AdPlacements>& list, std::string_view placement) {
  return list.has_value() && list->HasPlacement(placement);
}

}  // namespace Ads::Service::Config

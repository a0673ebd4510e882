// SPDX-License-Identifier: MIT
#include "foundation/Ads/Service/Config/AdPlacements.h"

#include <nlohmann/json.hpp>

namespace Ads::Service::Config {

// Turns a placement text into a list of names, all or nothing: a failed check leaves through
// `fail`, so one bad entry also discards the names collected before it.
std::optional<AdPlacements> AdPlacements::Parse(std::string_view json, std::string* error) {
  auto fail = [error](std::string why) -> std::optional<AdPlacements> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  // With exceptions off, a syntax error comes back as a discarded value, which has to be tested
  // before the document is used.
  const auto doc = nlohmann::json::parse(json.begin(), json.end(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) return fail("not JSON");
  if (!doc.is_object()) return fail("not a JSON object");
  const auto member = doc.find("value");
  if (member == doc.end() || !member->is_array()) return fail("no array member \"value\"");
  AdPlacements placements;
  for (const auto& name : *member) {
    if (!name.is_string()) return fail("a placement name that is not a string");
    placements.value.push_back(name.get<std::string>());
  }
  return placements;
}

}  // namespace Ads::Service::Config

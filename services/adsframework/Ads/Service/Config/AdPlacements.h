// SPDX-License-Identifier: MIT
// A list of advertisement placement names, as the placement texts carry it:
// {"value": ["level_complete", "level_fail"]}.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ads::Service::Config {

struct AdPlacements {
  std::vector<std::string> value;

  /// True when `value` holds an element equal to `placement` (exact, case-sensitive).
  bool HasPlacement(std::string_view placement) const;

  /// Reads a placement text: a JSON object whose member "value" is an array of strings (other
  /// members are ignored), within the bounds of platform::ParseBoundedJson. Empty, with `error`
  /// set, when the text is not of that form. Never throws for a bad text.
  static std::optional<AdPlacements> Parse(std::string_view json, std::string* error = nullptr);
};

/// True when `list` is present and holds `placement`; an absent list holds nothing.
bool HasPlacement(const std::optional<AdPlacements>& list, std::string_view placement);

}  // namespace Ads::Service::Config

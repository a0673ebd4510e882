// SPDX-License-Identifier: MIT
// A list of advertisement placement names, as the remote placement texts carry it:
// {"value": ["level_complete", "level_fail"]}.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ads::Service::Config {

struct AdPlacements {
  std::vector<std::string> value;

  /// Reads a placement text: a JSON object whose member "value" is an array of strings (other
  /// members are ignored), within the bounds of platform::ParseBoundedJson. Empty, with `error`
  /// set, when the text is not of that form.
  static std::optional<AdPlacements> Parse(std::string_view json, std::string* error = nullptr);
};

}  // namespace Ads::Service::Config

// SPDX-License-Identifier: MIT
// The region service's answer, a JSON object:
//   {"dialogType": "gdpr" | "ccpa" | "none", "minAge": 16, "country": "DE"}
// Further members are ignored. A missing dialogType reads as empty (no dialog).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/TypeOf.h"

namespace GDPR {

struct GdprResponse {
  std::string dialogType;
  int minAge = 0;
  std::string country;

  GdprResponse() = default;
  GdprResponse(std::string country_, int minAge_, std::string dialogType_)
      : dialogType(std::move(dialogType_)), minAge(minAge_), country(std::move(country_)) {}

  /// The answer taken when the region service cannot be asked: {"gdpr", 16, "none"}.
  static GdprResponse StrictDefault() { return GdprResponse("none", 16, "gdpr"); }

  /// The answer in `text`; nullopt, with the reason in `error` when given, for a text that is
  /// not a JSON object or whose three members are of the wrong kind (minAge must be a whole
  /// number in the int range).
  static std::optional<GdprResponse> Parse(std::string_view text, std::string* error = nullptr);

  static void Describe(platform::ClassBuilder<GdprResponse>& c) {
    c.Name("GDPR.GdprResponse", "Game");
    c.Field("dialogType", &GdprResponse::dialogType);
    c.Field("minAge", &GdprResponse::minAge);
    c.Field("country", &GdprResponse::country);
  }
};

}  // namespace GDPR

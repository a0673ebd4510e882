// SPDX-License-Identifier: MIT
#include "services/consent/GDPR/GdprResponse.h"

#include <cmath>
#include <limits>

#include "platform/BoundedJson.h"

namespace GDPR {

// Parses the region service's JSON into a response, checking the kind of each known member and
// stopping at the first bad one. A missing member keeps its default: empty texts and a minAge of
// 0. Failures go through one helper that fills `error` only when the caller gave one, so no partly
// read response gets out.
std::optional<GdprResponse> GdprResponse::Parse(std::string_view text, std::string* error) {
  const auto fail = [error](std::string reason) -> std::optional<GdprResponse> {
    if (error != nullptr) *error = std::move(reason);
    return std::nullopt;
  };
  std::string parseError;
  const auto document = platform::TryParseBoundedJsonObject(text, &parseError);
  if (!document) return fail(parseError);
  GdprResponse response;
  if (const auto it = document->find("dialogType"); it != document->end()) {
    if (!it->is_string()) return fail("dialogType is not a text");
    response.dialogType = it->get<std::string>();
  }
  if (const auto it = document->find("minAge"); it != document->end()) {
    if (it->is_number_integer()) {
      // Large unsigned numbers are compared as unsigned. Read as a long long, 18446744073709551615
      // would become -1 and pass the range check below.
      if (it->is_number_unsigned()) {
        if (it->get<unsigned long long>() > static_cast<unsigned long long>(std::numeric_limits<int>::max()))
          return fail("minAge is out of range");
        response.minAge = static_cast<int>(it->get<unsigned long long>());
      } else {
        const auto value = it->get<long long>();
        // Only the int range is checked, so a negative age such as -1 is accepted here.
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
          return fail("minAge is out of range");
        response.minAge = static_cast<int>(value);
      }
    } else if (it->is_number_float()) {
      const double value = it->get<double>();
      // 16.0 is taken as 16, while 16.5 is refused. The range has to be checked before the cast,
      // because converting a double that does not fit an int is undefined.
      if (!std::isfinite(value) || std::trunc(value) != value || value < std::numeric_limits<int>::min() ||
          value > std::numeric_limits<int>::max())
        return fail("minAge is not a whole number in range");
      response.minAge = static_cast<int>(value);
    } else {
      return fail("minAge is not a number");
    }
  }
  if (const auto it = document->find("country"); it != document->end()) {
    if (!it->is_string()) return fail("country is not a text");
    response.country = it->get<std::string>();
  }
  return response;
}

}  // namespace GDPR

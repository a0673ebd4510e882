// SPDX-License-Identifier: MIT
#include "foundation/AppVersionComparer/AppVersionComparerService.h"

#include <charconv>
#include <limits>

#include "platform/Application.h"

namespace AppVersionComparer {

// Decides whether the installed version is below the remote minimum: IsUpdateApp passes both texts
// to IsGreater, which parses each into four numbers and compares those.
std::optional<std::array<long long, 4>> AppVersionComparerService::ParseVersion(std::string_view text) {
  std::array<long long, 4> parts{-1, -1, -1, -1};
  std::size_t count = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = text.find('.', start);
    const std::string_view part =
        text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    // Rejects a fifth part as well as an empty one, so "1..2" and "1.2." both fail.
    if (count == parts.size() || part.empty()) return std::nullopt;
    long long value = 0;
    const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    // The end check refuses trailing text: for "3b" from_chars succeeds but stops at the b.
    if (ec != std::errc() || end != part.data() + part.size() || value < 0 || value > std::numeric_limits<int>::max())
      return std::nullopt;
    parts[count++] = value;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  if (count < 2) return std::nullopt;
  return parts;
}

bool AppVersionComparerService::IsGreater(std::string_view a, std::string_view b) {
  const auto left = ParseVersion(a);
  const auto right = ParseVersion(b);
  if (!left || !right) return false;
  // Arrays compare from the first element on, as numbers: 1.10 is greater than 1.9, and 1.2.0 is
  // greater than 1.2, whose third part is -1.
  return *left > *right;
}

bool AppVersionComparerService::IsUpdateApp() const {
  return IsGreater(config_.minimalAppVersion, platform::Application::Version());
}

}  // namespace AppVersionComparer

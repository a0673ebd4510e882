// SPDX-License-Identifier: MIT
#include "platform/ConfigValue.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <string_view>

#include "platform/Log.h"

namespace platform {
namespace {

// A configuration value is kept as text and converted each time it is read. The TryAs methods
// return nothing when the text does not fit the type; the As methods build on them and fall back
// to false or zero with a logged warning, so a bad value never stops the caller.
std::string Lower(std::string_view text) {
  std::string lower(text);
  // The unsigned char parameter matters: std::tolower is undefined for negative values other than
  // EOF, which a plain char above 0x7f can be.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower;
}

// The whole text must be the number: "12" is read, while "12px" stops before the end and " 12" or
// "+12" fails at the first character. A value out of range for T also gives nullopt.
template <class T>
std::optional<T> ReadNumber(const std::string& text) {
  T value{};
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || at != end || text.empty()) return std::nullopt;
  return value;
}

}  // namespace

const char* ToString(ConfigValueSource source) noexcept {
  switch (source) {
    case ConfigValueSource::Static:
      return "Static";
    case ConfigValueSource::Default:
      return "Default";
    case ConfigValueSource::Remote:
      return "Remote";
  }
  return "Unknown";
}

ConfigValue::ConfigValue(std::string key, std::string text, ConfigValueSource source)
    : key_(std::move(key)), text_(std::move(text)), source_(source) {}

// Case is ignored and empty text counts as false. Other numbers are not taken as true: "2" gives
// nullopt.
std::optional<bool> ConfigValue::TryAsBool() const {
  static constexpr std::array<std::string_view, 6> kTrue = {"true", "t", "yes", "y", "on", "1"};
  static constexpr std::array<std::string_view, 7> kFalse = {"false", "f", "no", "n", "off", "0", ""};
  const auto lower = Lower(text_);
  if (std::find(kTrue.begin(), kTrue.end(), lower) != kTrue.end()) return true;
  if (std::find(kFalse.begin(), kFalse.end(), lower) != kFalse.end()) return false;
  return std::nullopt;
}

std::optional<std::int64_t> ConfigValue::TryAsLong() const { return ReadNumber<std::int64_t>(text_); }

std::optional<double> ConfigValue::TryAsDouble() const { return ReadNumber<double>(text_); }

bool ConfigValue::AsBool() const {
  if (auto value = TryAsBool()) return *value;
  Log::Warning("Remote value '{}' of '{}' is not a bool; false is used", text_, key_);
  return false;
}

std::int64_t ConfigValue::AsLong() const {
  // Empty text is zero without a warning here, although TryAsLong reports it as no number.
  if (text_.empty()) return 0;
  if (auto value = TryAsLong()) return *value;
  // Text such as "3.5" ends up here, since from_chars for an integer stops at the point; AsDouble
  // would read it.
  Log::Warning("Remote value '{}' of '{}' is not a whole number; 0 is used", text_, key_);
  return 0;
}

double ConfigValue::AsDouble() const {
  if (text_.empty()) return 0.0;
  if (auto value = TryAsDouble()) return *value;
  Log::Warning("Remote value '{}' of '{}' is not a number; 0 is used", text_, key_);
  return 0.0;
}

}  // namespace platform

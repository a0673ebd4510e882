// SPDX-License-Identifier: MIT
#include "foundation/IsDeviceWeakChecker.h"

#include <cctype>
#include <charconv>
#include <string>

#include "platform/Application.h"
#include "platform/Log.h"

namespace {

// Reads the Android API level from the system's description and keeps a weak-device flag beside
// it. The getters and the setter go through Loaded, which runs Reload on first use; Reload parses
// the level, then has CheckAndroidDevice derive the flag from it.
struct State {
  std::optional<std::int32_t> level;
  bool weak = false;
  bool loaded = false;
};

State& S() {
  static State state;
  return state;
}

State& Loaded() {
  State& s = S();
  if (!s.loaded) IsDeviceWeakChecker::Reload();
  return s;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

}  // namespace

std::optional<std::int32_t> IsDeviceWeakChecker::ParseAndroidApiLevel(std::string_view operatingSystem) {
  // Other systems' descriptions have dashes too ("Linux 6.1.0-13-amd64"), and a number after
  // one is no API level.
  if (!operatingSystem.starts_with("Android")) return std::nullopt;
  const std::size_t dash = operatingSystem.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  // At most three characters are taken: "Android OS 13 / API-33 (X)" gives "33 ", trimmed to 33. A
  // dash at the very end gives an empty piece.
  const std::string_view digits = Trim(operatingSystem.substr(dash + 1, 3));
  if (digits.empty()) return std::nullopt;
  std::int32_t level = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
  // The whole piece must be a number: "8.1" stops at the dot and gives none.
  if (ec != std::errc() || end != digits.data() + digits.size() || level < 0) return std::nullopt;
  return level;
}

void IsDeviceWeakChecker::Reload() {
  State& s = S();
  s.loaded = true;
  s.level = ParseAndroidApiLevel(platform::Application::OperatingSystem());
  CheckAndroidDevice();
  if (s.level)
    platform::Log::Info("Android API level - {}", *s.level);
  else
    platform::Log::Info("Android API level - none (not an Android system)");
}

std::int32_t IsDeviceWeakChecker::androidAPILevel() { return Loaded().level.value_or(0); }

bool IsDeviceWeakChecker::IsDeviceWeak() { return Loaded().weak; }

// Loads first; otherwise the next getter would run Reload and overwrite the value set here.
void IsDeviceWeakChecker::SetIsDeviceWeak(bool weak) { Loaded().weak = weak; }

void IsDeviceWeakChecker::CheckAndroidDevice() {
  State& s = S();
  // Level 26 is weak and 27 is not; without a level the flag is false.
  s.weak = s.level.has_value() && *s.level < 27;
}

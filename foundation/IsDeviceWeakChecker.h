// SPDX-License-Identifier: MIT
// Whether the device is an old Android phone (API level 26 or below), read once from the
// operating-system description.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

class IsDeviceWeakChecker {
 public:
  /// The API level found on first use; 0 when the description holds none (not Android).
  static std::int32_t androidAPILevel();
  /// Set on first use; writable.
  static bool IsDeviceWeak();
  static void SetIsDeviceWeak(bool weak);
  /// IsDeviceWeak = an API level was found and it is below 27.
  static void CheckAndroidDevice();

  /// The API level of an Android description ("Android OS 8.0.0 / API-26 (...)"): the text
  /// must start with "Android"; the up to three characters after its first "-", blanks around
  /// them allowed, must form a decimal number. Empty for any other text.
  static std::optional<std::int32_t> ParseAndroidApiLevel(std::string_view operatingSystem);
  /// Reads platform::Application::OperatingSystem() again and redoes the first-use steps (the
  /// values are otherwise fixed for the process).
  static void Reload();
};

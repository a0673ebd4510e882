// SPDX-License-Identifier: MIT
// A setting with one value per mobile platform: the Android value on Android, the iOS value on
// every other platform.
#pragma once

#include <string_view>

#include "platform/Application.h"

namespace Ads::Service::Utils {

template <class T>
struct PlatformValue {
  T ios{};
  T android{};

  const T& Value() const { return IsAndroid(platform::Application::OperatingSystem()) ? android : ios; }

  static bool IsAndroid(std::string_view operatingSystem) { return operatingSystem.starts_with("Android"); }
};

}  // namespace Ads::Service::Utils

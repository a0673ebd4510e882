// SPDX-License-Identifier: MIT
// Whether the installed application is older than the remote minimum version.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "foundation/RemoteConfig/GameAdsRemoteConfig.h"
#include "platform/Ctor.h"

namespace AppVersionComparer {

class AppVersionComparerService {
 public:
  using InjectCtor = platform::Ctor<RemoteConfig::GameAdsRemoteConfig&>;
  explicit AppVersionComparerService(RemoteConfig::GameAdsRemoteConfig& config) : config_(config) {}

  /// True when "minimal_app_version" is a greater version than the installed one
  /// (platform::Application::Version). A text that is not a version counts as no update.
  bool IsUpdateApp() const;

  /// Two to four dot-separated non-negative integers (major, minor, build, revision); a missing
  /// component is -1, so it sorts below any present one. Empty when the text is not a version.
  static std::optional<std::array<long long, 4>> ParseVersion(std::string_view text);
  /// True when version a is strictly greater than b.
  static bool IsGreater(std::string_view a, std::string_view b);

 private:
  RemoteConfig::GameAdsRemoteConfig& config_;
};

}  // namespace AppVersionComparer

// SPDX-License-Identifier: MIT
// Opening a link outside the game: the support mail ("mailto:") and the game's store page
// ("http:", "https:"). A link is checked first (UrlOpenRefusal) and a link of any other scheme,
// or one that is malformed, is refused. A link that passes is recorded and, in the windowed
// player, handed to the desktop's opener program as one argument of its own: no shell ever
// reads it. Headless runs and tests record it and start nothing. Main thread.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

class IUrlOpener {
 public:
  virtual ~IUrlOpener() = default;

  /// True when the link was handed on (recorded, or the opener program started); false when it
  /// was refused (logged with the reason) or the opener program could not be started (logged).
  virtual bool OpenURL(std::string_view url) = 0;
};

/// The longest link handed on.
inline constexpr std::size_t kMaxOpenedUrlLength = 32 * 1024;

/// Why `url` may not be opened; empty when it may. It may when its scheme (case-insensitive) is
/// "mailto", "http" or "https", an http(s) link names a host ("https://host..."), and it is at
/// most kMaxOpenedUrlLength bytes of printable ASCII without blanks (anything else is
/// percent-escaped by whoever builds the link).
std::string UrlOpenRefusal(std::string_view url);

}  // namespace platform

// SPDX-License-Identifier: MIT
// The support-mail link: "mailto:" + address + "?subject=" + escaped subject + "&body=" +
// escaped body, opened by the platform's link opener.
#pragma once

#include <string>
#include <string_view>

namespace Core {

class EmailManager {
 public:
  /// Opens the mail link (MailtoLink) with the platform's link opener (platform::Sdk::UrlOpener:
  /// the desktop's mail program in the windowed player, recorded in headless runs). False when
  /// the opener refused the link or could not start (logged).
  static bool SendEmail(std::string_view email, std::string_view subject, std::string_view body);
  /// The link SendEmail opens. The address is kept as it is, except that a character that would
  /// change the link's shape ("?", "&", "#", "%", "/", a blank, a control or non-ASCII byte...)
  /// is percent-escaped, so an address can never add a subject, a body or other headers.
  static std::string MailtoLink(std::string_view email, std::string_view subject, std::string_view body);
  /// The address as MailtoLink writes it: letters, digits and "@.-_+!$'*=~" stay, every other
  /// byte becomes "%" and two lower-case hexadecimal digits.
  static std::string EscapeAddress(std::string_view email);
  /// URL escaping of UTF-8 text: letters, digits and "-_.~" stay, every other byte becomes "%"
  /// and two lower-case hexadecimal digits, so a blank is "%20" (never "+") and "+" is "%2b".
  static std::string MyEscapeURL(std::string_view text);
};

}  // namespace Core

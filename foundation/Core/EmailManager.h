// SPDX-License-Identifier: MIT
// The support-mail link: "mailto:" + address + "?subject=" + escaped subject + "&body=" +
// escaped body.
#pragma once

#include <string>
#include <string_view>

namespace Core {

class EmailManager {
 public:
  /// Opens the mail link (MailtoLink). This build has no URL opener in the engine, so the link
  /// is written to the log as "Open URL: <link>".
  static void SendEmail(std::string_view email, std::string_view subject, std::string_view body);
  /// The link SendEmail opens; the address itself is not escaped.
  static std::string MailtoLink(std::string_view email, std::string_view subject, std::string_view body);
  /// URL escaping of UTF-8 text: letters, digits and "-_.~" stay, every other byte becomes "%"
  /// and two lower-case hexadecimal digits, so a blank is "%20" (never "+") and "+" is "%2b".
  static std::string MyEscapeURL(std::string_view text);
};

}  // namespace Core

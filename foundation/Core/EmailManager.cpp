// SPDX-License-Identifier: MIT
#include "foundation/Core/EmailManager.h"

#include "platform/Log.h"

namespace Core {

std::string EmailManager::MyEscapeURL(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size() * 3);
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
                       byte == '-' || byte == '_' || byte == '.' || byte == '~';
    if (plain) {
      out.push_back(ch);
    } else {
      out.push_back('%');
      out.push_back(kHex[byte >> 4]);
      out.push_back(kHex[byte & 0x0f]);
    }
  }
  return out;
}

std::string EmailManager::MailtoLink(std::string_view email, std::string_view subject, std::string_view body) {
  std::string link = "mailto:";
  link.append(email);
  link += "?subject=";
  link += MyEscapeURL(subject);
  link += "&body=";
  link += MyEscapeURL(body);
  return link;
}

void EmailManager::SendEmail(std::string_view email, std::string_view subject, std::string_view body) {
  platform::Log::Info("Open URL: {}", MailtoLink(email, subject, body));
}

}  // namespace Core

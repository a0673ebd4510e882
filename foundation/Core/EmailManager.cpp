// SPDX-License-Identifier: MIT
#include "foundation/Core/EmailManager.h"

#include "platform/Sdk.h"

namespace Core {

namespace {

// Builds a mailto link and hands it to the platform's opener. MailtoLink escapes the address with
// one rule and the subject and body with a stricter one, both working byte by byte through
// AppendEscaped. Since "?" and "&" are escaped in all three texts, the only ones in the link are
// its own separators.
constexpr char kHex[] = "0123456789abcdef";

bool IsAlphaNumeric(unsigned char byte) {
  return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9');
}

void AppendEscaped(std::string& out, unsigned char byte) {
  out.push_back('%');
  // The high four bits come first: "é" in UTF-8 is the bytes 0xc3 0xa9 and becomes "%c3%a9".
  out.push_back(kHex[byte >> 4]);
  out.push_back(kHex[byte & 0x0f]);
}

}  // namespace

std::string EmailManager::EscapeAddress(std::string_view email) {
  std::string out;
  out.reserve(email.size());
  for (const char ch : email) {
    const auto byte = static_cast<unsigned char>(ch);
    // "%" is not in the kept set, so an address that is already escaped is escaped again: "%20"
    // becomes "%2520".
    if (IsAlphaNumeric(byte) || std::string_view("@.-_+!$'*=~").find(ch) != std::string_view::npos)
      out.push_back(ch);
    else
      AppendEscaped(out, byte);
  }
  return out;
}

std::string EmailManager::MyEscapeURL(std::string_view text) {
  std::string out;
  // Three is the worst case, each byte becoming "%xx", so the appends never need to reallocate.
  out.reserve(text.size() * 3);
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    const bool plain = IsAlphaNumeric(byte) || byte == '-' || byte == '_' || byte == '.' || byte == '~';
    if (plain) {
      out.push_back(ch);
    } else {
      AppendEscaped(out, byte);
    }
  }
  return out;
}

std::string EmailManager::MailtoLink(std::string_view email, std::string_view subject, std::string_view body) {
  std::string link = "mailto:";
  link += EscapeAddress(email);
  link += "?subject=";
  link += MyEscapeURL(subject);
  link += "&body=";
  link += MyEscapeURL(body);
  return link;
}

bool EmailManager::SendEmail(std::string_view email, std::string_view subject, std::string_view body) {
  return platform::Sdk::UrlOpener().OpenURL(MailtoLink(email, subject, body));
}

}  // namespace Core

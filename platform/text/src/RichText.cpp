// SPDX-License-Identifier: MIT
#include "platform/RichText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <utility>

namespace platform::rich_text {
namespace {

// Finds rich-text tags in a string and reads their values as colours, sizes and link ids. TagAt
// alone decides what counts as a tag: StripTags and the text layout both skip the length it
// reports and keep whatever it refuses as ordinary characters. It checks a value's shape but not
// its meaning, so <color=foo> is a tag even though ParseColor then returns nothing. Values are
// views into the caller's string and must not outlive it.
bool StartsWith(std::string_view s, std::size_t at, std::string_view prefix) {
  // `at` must not exceed s.size(), or the unsigned subtraction wraps round.
  return s.size() - at >= prefix.size() && s.compare(at, prefix.size(), prefix) == 0;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Changes ASCII letters only and ignores the locale, so names match the same way everywhere.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// Takes 0xRRGGBB: 0xA52A2A gives 165/255, 42/255 and 42/255, opaque.
constexpr Color Rgb(int hex) {
  return Color(((hex >> 16) & 0xFF) / 255.f, ((hex >> 8) & 0xFF) / 255.f, (hex & 0xFF) / 255.f, 1.f);
}

// The count must match the entries: with too few, the spare ones have empty names, which
// ParseColor would match to an empty value.
constexpr std::array<std::pair<std::string_view, Color>, 23> kNames{{
    {"aqua", Rgb(0x00FFFF)},    {"black", Rgb(0x000000)},    {"blue", Rgb(0x0000FF)},      {"brown", Rgb(0xA52A2A)},
    {"cyan", Rgb(0x00FFFF)},    {"darkblue", Rgb(0x0000A0)}, {"fuchsia", Rgb(0xFF00FF)},   {"green", Rgb(0x008000)},
    {"grey", Rgb(0x808080)},    {"gray", Rgb(0x808080)},     {"lightblue", Rgb(0xADD8E6)}, {"lime", Rgb(0x00FF00)},
    {"magenta", Rgb(0xFF00FF)}, {"maroon", Rgb(0x800000)},   {"navy", Rgb(0x000080)},      {"olive", Rgb(0x808000)},
    {"orange", Rgb(0xFFA500)},  {"purple", Rgb(0x800080)},   {"red", Rgb(0xFF0000)},       {"silver", Rgb(0xC0C0C0)},
    {"teal", Rgb(0x008080)},    {"white", Rgb(0xFFFFFF)},    {"yellow", Rgb(0xFFFF00)},
}};

}  // namespace

// Tag names are matched exactly, lower case only. No result means the '<' is plain text.
std::optional<Tag> TagAt(std::string_view s, std::size_t at) {
  if (at >= s.size() || s[at] != '<') return std::nullopt;
  static constexpr std::array<std::pair<std::string_view, TagKind>, 7> kFixed{{
      {"<b>", TagKind::Bold},
      {"</b>", TagKind::BoldEnd},
      {"<i>", TagKind::Italic},
      {"</i>", TagKind::ItalicEnd},
      {"</color>", TagKind::ColorEnd},
      {"</size>", TagKind::SizeEnd},
      {"</link>", TagKind::LinkEnd},
  }};
  // A quoted link id runs to its closing quote, which the '>' must follow at once.
  static constexpr std::string_view kQuotedLink = "<link=\"";
  // Tried before the general <link= form, which would stop at a '>' inside the quotes. A quoted
  // link that is malformed is refused here and does not fall through to that form.
  if (StartsWith(s, at, kQuotedLink)) {
    const std::size_t quote = s.find('"', at + kQuotedLink.size());
    if (quote == std::string_view::npos || quote == at + kQuotedLink.size() || quote + 1 >= s.size() ||
        s[quote + 1] != '>')
      return std::nullopt;
    // Starts at the opening quote, so the value keeps both quotes for LinkId to remove. In
    // <link="a>b"> the value is "a>b" with its quotes, 5 characters, and the tag's length is 12.
    const std::size_t open = at + kQuotedLink.size() - 1;
    const std::string_view value = s.substr(open, quote + 1 - open);
    if (value.find('<') != std::string_view::npos) return std::nullopt;
    return Tag{TagKind::Link, quote + 2 - at, value};
  }
  for (const auto& [text, kind] : kFixed)
    if (StartsWith(s, at, text)) return Tag{kind, text.size(), {}};
  static constexpr std::array<std::pair<std::string_view, TagKind>, 3> kValued{{
      {"<color=", TagKind::Color},
      {"<size=", TagKind::Size},
      {"<link=", TagKind::Link},
  }};
  for (const auto& [open, kind] : kValued) {
    if (!StartsWith(s, at, open)) continue;
    // For <size=30> at 0, the '>' is at 8, so the value is the 2 characters from 6 and the length
    // is 9.
    const std::size_t close = s.find('>', at + open.size());
    if (close == std::string_view::npos || close == at + open.size()) return std::nullopt;
    const std::string_view value = s.substr(at + open.size(), close - at - open.size());
    // Without this, an unclosed <color= would swallow the next tag up to its '>'.
    if (value.find('<') != std::string_view::npos) return std::nullopt;
    return Tag{kind, close - at + 1, value};
  }
  return std::nullopt;
}

// Reads #RGB, #RGBA, #RRGGBB, #RRGGBBAA or a name from the table; case does not matter in either.
std::optional<Color> ParseColor(std::string_view value) {
  if (!value.empty() && value[0] == '#') {
    const std::string_view hex = value.substr(1);
    int digits[8] = {};
    if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return std::nullopt;
    for (std::size_t i = 0; i < hex.size(); ++i)
      if ((digits[i] = HexDigit(hex[i])) < 0) return std::nullopt;
    auto channel = [&](std::size_t i) {
      // Multiplying by 17 doubles a short digit: 8 becomes 136, which is 0x88, and F becomes 255.
      return hex.size() <= 4 ? (digits[i] * 17) / 255.f : (digits[2 * i] * 16 + digits[2 * i + 1]) / 255.f;
    };
    const bool alpha = hex.size() == 4 || hex.size() == 8;
    return Color(channel(0), channel(1), channel(2), alpha ? channel(3) : 1.f);
  }
  for (const auto& [name, color] : kNames)
    if (EqualsIgnoringCase(value, name)) return color;
  return std::nullopt;
}

std::optional<float> ParseSize(std::string_view value) {
  float size = 0.f;
  const char* end = value.data() + value.size();
  const auto [ptr, ec] = std::from_chars(value.data(), end, size);
  // The whole value must be a number, so "30px" is refused; from_chars also accepts "inf" and
  // "nan", hence the finite check. The result lies above 0 and at most 1000.
  if (ec != std::errc() || ptr != end || !std::isfinite(size) || !(size > 0.f) || size > 1000.f) return std::nullopt;
  return size;
}

// The length check keeps a lone quote from counting as both the opening and the closing one.
std::string_view LinkId(std::string_view value) {
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') return value.substr(1, value.size() - 2);
  return value;
}

// Unpaired closing tags go too. Copying byte by byte is sound for UTF-8, as no byte of a
// multi-byte character equals '<'.
std::string StripTags(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    if (s[i] == '<')
      if (const auto tag = TagAt(s, i)) {
        i += tag->length;
        continue;
      }
    out += s[i++];
  }
  return out;
}

}  // namespace platform::rich_text

// SPDX-License-Identifier: MIT
#include "foundation/Dependencies/DataEntities/DataEntityGenerator/StringExtensions.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include <fmt/format.h>

namespace Dependencies::DataEntities::DataEntityGenerator {
namespace {

// Text helpers that work on single ASCII characters by plain comparison, so the locale has no
// effect and bytes outside ASCII pass through unchanged. IsSpace defines white space for both the
// blank test and Trim, and RemoveArrayIndex uses Trim on the text between the brackets.
bool IsSpace(char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r'; }
char Lower(char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; }
char Upper(char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch; }

}  // namespace

bool StringExtensions::IsNullOrWhitespace(std::string_view text) {
  return std::all_of(text.begin(), text.end(), IsSpace);
}

// The result is a view into the caller's text and is valid only as long as that text is.
std::string_view StringExtensions::Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// For "slots[1]" the brackets are at 5 and 7, so the digits are "1", the index is 1 and "slots" is
// returned. The index is left untouched when this throws.
std::string StringExtensions::RemoveArrayIndex(std::string_view text, std::int32_t& index) {
  const auto open = text.find('[');
  const auto close = text.find(']');
  if (open == std::string_view::npos || close == std::string_view::npos) {
    index = -1;
    return std::string(text);
  }
  // A "]" before the first "[" leaves the digits empty, which is rejected below.
  std::string_view digits = close > open ? Trim(text.substr(open + 1, close - open - 1)) : std::string_view();
  // std::from_chars does not accept a leading plus sign.
  if (digits.starts_with('+')) digits.remove_prefix(1);
  std::int32_t value = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Checking the end pointer rejects trailing characters, as in "1x", which from_chars would
  // otherwise read as 1; ec catches values beyond 32 bits.
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size())
    throw std::invalid_argument(fmt::format("'{}' has no integer index between its brackets", text));
  index = value;
  return std::string(text.substr(0, open));
}

// "ItemId" becomes "itemId", but a single "X" stays as it is.
std::string StringExtensions::ToCamelCase(std::string_view text) {
  std::string result(text);
  if (result.size() >= 2) result[0] = Lower(result[0]);
  return result;
}

std::string StringExtensions::Capitalize(std::string_view text) {
  std::string result(text);
  if (result.size() >= 2)
    result[0] = Upper(result[0]);
  else
    std::transform(result.begin(), result.end(), result.begin(), Upper);
  return result;
}

}  // namespace Dependencies::DataEntities::DataEntityGenerator

// SPDX-License-Identifier: MIT
// Text helpers of the spreadsheet import, also used by the remote settings and the analytics.
// Case changes are culture-independent and touch ASCII letters only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Dependencies::DataEntities::DataEntityGenerator {

class StringExtensions {
 public:
  /// True for empty text and text made only of white-space characters.
  static bool IsNullOrWhitespace(std::string_view text);
  /// For text holding both "[" and "]": the text before the first "[", with `index` set to the
  /// integer between the first "[" and the first "]". Otherwise the text itself, and -1.
  /// Throws std::invalid_argument when that part is not a 32-bit integer.
  static std::string RemoveArrayIndex(std::string_view text, std::int32_t& index);
  /// The first character lowered when the text has at least two characters.
  static std::string ToCamelCase(std::string_view text);
  /// The first character raised when the text has at least two characters; a shorter text is
  /// raised whole.
  static std::string Capitalize(std::string_view text);
  /// The text without white space at either end.
  static std::string_view Trim(std::string_view text);
};

}  // namespace Dependencies::DataEntities::DataEntityGenerator

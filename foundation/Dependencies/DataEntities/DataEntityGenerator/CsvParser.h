// SPDX-License-Identifier: MIT
// Cells of a spreadsheet's CSV export.
//
// Lines end only at a carriage-return line-feed pair (a lone line feed stays inside its line).
// A cell is either quoted (optional blanks, a double quote, text in which a double quote is
// written twice, a closing double quote, optional blanks) or plain (leading blanks dropped,
// everything up to the next comma). A quoted cell that is not closed, or that has other text
// after its closing quote, is read as a plain cell with its quotes. In every cell two double
// quotes become one. A line that does not end in a comma gets one more, empty, cell at its end
// ("a,b" gives a, b and ""; "a," gives a and ""; an empty line gives one empty cell).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Dependencies::DataEntities::DataEntityGenerator {

class CsvParser {
 public:
  /// The body cut at every "\r\n"; empty lines are kept.
  static std::vector<std::string> SplitLines(std::string_view body);
  /// ParseLine of every line, in order. No lines logs "No lines to parse!" and gives none.
  static std::vector<std::vector<std::string>> ParseLines(const std::vector<std::string>& fileLines);
  /// Clears resultList, fills it with the line's cells and returns it.
  static std::vector<std::string>& ParseLine(std::string_view csvLine, std::vector<std::string>& resultList);
};

}  // namespace Dependencies::DataEntities::DataEntityGenerator

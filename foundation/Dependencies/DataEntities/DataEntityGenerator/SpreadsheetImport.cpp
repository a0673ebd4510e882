// SPDX-License-Identifier: MIT
#include "foundation/Dependencies/DataEntities/DataEntityGenerator/SpreadsheetImport.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "foundation/Dependencies/DataEntities/DataEntityGenerator/CsvParser.h"
#include "foundation/Dependencies/DataEntities/DataEntityGenerator/DataEntityFieldParser.h"
#include "foundation/Dependencies/DataEntities/DataEntityGenerator/ObjectEntryCreator.h"
#include "foundation/Dependencies/DataEntities/DataEntityGenerator/StringExtensions.h"

namespace Dependencies::DataEntities::DataEntityGenerator {

platform::ValueBox SpreadsheetImport::ParseEntities(const platform::SequenceDesc& listType, std::string_view body) {
  const platform::ClassDesc* rowType = listType.Element().AsClass();
  // A wrong list type is a mistake in the calling code, not in the export, hence logic_error
  // rather than runtime_error.
  if (listType.Kind() != platform::ValueKind::List || rowType == nullptr)
    throw std::logic_error("a data table's rows are a list of described rows");

  const auto lines = CsvParser::ParseLines(CsvParser::SplitLines(body));
  if (lines.size() < 2)
    throw std::runtime_error("the export has no row of column names and row of column types (lines end in CR LF)");
  // The types line is passed first and the names line second, the reverse of their order in the
  // export.
  const auto parsers = DataEntityFieldParser::BuildFieldParsers(lines[1], lines[0]);

  platform::ValueBox rows(listType);
  for (std::size_t i = 2; i < lines.size(); ++i) {
    // Blank lines (the one after a final line break, empty spreadsheet rows) are not rows.
    if (std::all_of(lines[i].begin(), lines[i].end(),
                    [](const std::string& cell) { return StringExtensions::IsNullOrWhitespace(cell); }))
      continue;
    const int lineIdx = static_cast<int>(i);
    try {
      platform::ValueBox row = ObjectEntryCreator::CreateEntryForDataAsset(*rowType, lines[i], lineIdx, parsers);
      listType.Append(rows.Get(), row.Get());
    } catch (const std::exception& e) {
      throw std::runtime_error(fmt::format("line {}: {}", lineIdx, e.what()));
    }
  }
  return rows;
}

}  // namespace Dependencies::DataEntities::DataEntityGenerator

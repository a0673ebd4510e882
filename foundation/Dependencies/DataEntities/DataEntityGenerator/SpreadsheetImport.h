// SPDX-License-Identifier: MIT
// The rows of a data table from a spreadsheet's CSV export: line 0 names the columns, line 1
// gives their types, every further line that is not blank becomes one row.
#pragma once

#include <string_view>

#include "platform/TypeDesc.h"

namespace Dependencies::DataEntities::DataEntityGenerator {

class SpreadsheetImport {
 public:
  /// A new list of `listType` (a list of rows) built from the export. A line whose cells are
  /// all blank adds no row. Throws std::runtime_error when the export has no name row and type
  /// row, or when a row fails (the message names the line and the column).
  static platform::ValueBox ParseEntities(const platform::SequenceDesc& listType, std::string_view body);
};

}  // namespace Dependencies::DataEntities::DataEntityGenerator

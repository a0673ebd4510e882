// SPDX-License-Identifier: MIT
// Makes one table row from one line of a spreadsheet export.
#pragma once

#include <string>
#include <vector>

#include "foundation/Dependencies/DataEntities/DataEntityGenerator/DataEntityFieldParser.h"
#include "platform/TypeDesc.h"

namespace Dependencies::DataEntities::DataEntityGenerator {

class ObjectEntryCreator {
 public:
  /// A new row of `type` (default-made), with the first min(cells, parsers) columns applied.
  /// On failure logs "Exception caught at line {lineIdx}!" and rethrows.
  static platform::ValueBox CreateEntryForDataAsset(
      const platform::ClassDesc& type, const std::vector<std::string>& rawValues, int lineIdx,
      const std::vector<DataEntityFieldParser::FieldParserEntry>& parsers);
};

}  // namespace Dependencies::DataEntities::DataEntityGenerator

// SPDX-License-Identifier: MIT
#include "foundation/Dependencies/DataEntities/DataEntityGenerator/ObjectEntryCreator.h"

#include <algorithm>

#include "platform/Log.h"

namespace Dependencies::DataEntities::DataEntityGenerator {

// Builds a row by pairing cells and column parsers by position, each parser writing its own cell
// into the new row. With 5 cells and 3 parsers only the first 3 cells are used; with 2 cells the
// remaining columns keep their defaults. A failing cell abandons the whole row, and the rethrow
// leaves the caller to decide about the import.
platform::ValueBox ObjectEntryCreator::CreateEntryForDataAsset(
    const platform::ClassDesc& type, const std::vector<std::string>& rawValues, int lineIdx,
    const std::vector<DataEntityFieldParser::FieldParserEntry>& parsers) {
  try {
    platform::ValueBox row(type);
    const std::size_t count = std::min(rawValues.size(), parsers.size());
    for (std::size_t i = 0; i < count; ++i) parsers[i].ParseAndInitialize({&type, row.Get()}, rawValues[i]);
    return row;
  } catch (const std::exception&) {
    platform::Log::Error("Exception caught at line {0}!", lineIdx);
    throw;
  }
}

}  // namespace Dependencies::DataEntities::DataEntityGenerator

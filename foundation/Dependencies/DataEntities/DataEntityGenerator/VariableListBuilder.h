// SPDX-License-Identifier: MIT
// The column-name conventions of the spreadsheet exports: "x" a field, "x[i]" an element of the
// array field "xs", "a.b" a field b inside the nested object a, "a[i].b" a field b inside
// element i of the array field "as".
#pragma once

#include <string_view>

#include "foundation/Dependencies/DataEntities/DataEntityGenerator/NestedClassData.h"

namespace Dependencies::DataEntities::DataEntityGenerator {

class VariableListBuilder {
 public:
  /// The name has no point.
  static bool IsVariableBasic(std::string_view name);
  /// The name holds both "[" and "]".
  static bool IsVariableBelongsToArray(std::string_view name);
  /// Splits the name at its first point. Throws std::invalid_argument when the class part has
  /// brackets without an integer between them.
  static NestedClassData RetrieveNestedClassDataFromName(std::string_view name);
};

}  // namespace Dependencies::DataEntities::DataEntityGenerator

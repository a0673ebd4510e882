// SPDX-License-Identifier: MIT
// A column name with a point ("reward.money", "slots[1].price") split at its first point.
#pragma once

#include <cstdint>
#include <string>

namespace Dependencies::DataEntities::DataEntityGenerator {

struct NestedClassData {
  /// The text before the first point, without an array index ("slots").
  std::string className;
  /// className followed by "Data".
  std::string classType;
  /// The text after the first point ("price").
  std::string variableName;
  /// The index of the class part, or -1 when it has none.
  std::int32_t arrayIdx = -1;

  bool IsArray() const { return arrayIdx >= 0; }
};

}  // namespace Dependencies::DataEntities::DataEntityGenerator

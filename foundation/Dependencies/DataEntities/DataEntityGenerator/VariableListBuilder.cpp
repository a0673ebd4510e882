// SPDX-License-Identifier: MIT
#include "foundation/Dependencies/DataEntities/DataEntityGenerator/VariableListBuilder.h"

#include "foundation/Dependencies/DataEntities/DataEntityGenerator/StringExtensions.h"

namespace Dependencies::DataEntities::DataEntityGenerator {

// Sorts column names by their punctuation alone and splits nested ones into a class part and a
// field part. The two tests are independent: "a[0].b" is not basic and does belong to an array.
bool VariableListBuilder::IsVariableBasic(std::string_view name) { return name.find('.') == std::string_view::npos; }

bool VariableListBuilder::IsVariableBelongsToArray(std::string_view name) {
  return name.find('[') != std::string_view::npos && name.find(']') != std::string_view::npos;
}

// "slots[1].price" gives className "slots", arrayIdx 1, classType "slotsData" and variableName
// "price". Only the first point splits, so "a.b.c" leaves "b.c" as variableName for a further
// split. Without a point the whole name is the class part and variableName stays empty.
NestedClassData VariableListBuilder::RetrieveNestedClassDataFromName(std::string_view name) {
  const auto point = name.find('.');
  const std::string_view classPart = name.substr(0, point);
  NestedClassData data;
  data.className = StringExtensions::RemoveArrayIndex(classPart, data.arrayIdx);
  data.classType = data.className + "Data";
  if (point != std::string_view::npos) data.variableName = std::string(name.substr(point + 1));
  return data;
}

}  // namespace Dependencies::DataEntities::DataEntityGenerator

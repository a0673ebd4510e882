// SPDX-License-Identifier: MIT
// Column parsers of the spreadsheet import: the type row names each column's parser ("bool",
// "float", "int", "string"), the name row the row field it sets (see VariableListBuilder.h).
// Fields are found through the field registry by their own (described) names.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/TypeDesc.h"

namespace Dependencies::DataEntities::DataEntityGenerator {

/// A cell's value: bool, float, 32-bit integer or text.
using ParsedValue = std::variant<bool, float, std::int32_t, std::string>;
/// The value of a cell; empty when the cell holds none (a blank cell, a number that does not read).
using CellParser = std::function<std::optional<ParsedValue>(std::string_view)>;

class DataEntityFieldParser {
 public:
  /// Highest element index a column "a[i].b" may name; higher ones fail the row, so that a bad
  /// export cannot make a row allocate without bound.
  static constexpr std::int32_t MaxArrayIndex = 1023;

  struct FieldParserEntry {
    /// The column name.
    std::string name;
    /// Empty when the column's type text is not a known one; the column is then not read.
    CellParser parser;

    /// Parses the cell and sets the field the name points at in `row` (an object). A column
    /// without a parser, or a cell without a value, changes nothing. Throws std::runtime_error
    /// naming the column when the field does not exist, does not fit the value, or an index is bad.
    void ParseAndInitialize(platform::ValueRef row, std::string_view rawValue) const;
  };

  /// The four parsers by type text.
  static const std::map<std::string, CellParser, std::less<>>& PrimitiveTypeParsers();
  /// One entry per column, for the first min(types, names) columns.
  static std::vector<FieldParserEntry> BuildFieldParsers(const std::vector<std::string>& types,
                                                         const std::vector<std::string>& names);

  /// Sets the field of a name without a point: "x" sets x (ToCamelCase), "x[i]" appends to the
  /// array field xs.
  static void InitializeVariable(platform::ValueRef target, std::string_view name, const ParsedValue& value);
  /// Sets the field of a name with a point inside the nested object or array element it names.
  static void InitializeNestedField(platform::ValueRef target, std::string_view name, const ParsedValue& value);
};

}  // namespace Dependencies::DataEntities::DataEntityGenerator

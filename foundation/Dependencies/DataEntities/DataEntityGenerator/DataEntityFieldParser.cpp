// SPDX-License-Identifier: MIT
#include "foundation/Dependencies/DataEntities/DataEntityGenerator/DataEntityFieldParser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "foundation/Dependencies/DataEntities/DataEntityGenerator/StringExtensions.h"
#include "foundation/Dependencies/DataEntities/DataEntityGenerator/VariableListBuilder.h"

namespace Dependencies::DataEntities::DataEntityGenerator {
namespace {

using platform::ClassDesc;
using platform::MemberInfo;
using platform::SequenceDesc;
using platform::TypeDesc;
using platform::ValueBox;
using platform::ValueKind;
using platform::ValueRef;

// Turns the text of one spreadsheet cell into a typed value and writes it into the row field that
// the column name points at. BuildFieldParsers pairs column names with parsers; ParseAndInitialize
// then runs the parser and walks the name, one nested object or list element at a time, until
// InitializeVariable can store the value. Cells without a value are skipped quietly, while a name
// or type that does not match the row throws.
std::string_view NumberText(std::string_view cell) {
  std::string_view text = StringExtensions::Trim(cell);
  // std::from_chars accepts a leading minus but no leading plus, so "+5" would otherwise give no
  // value.
  if (text.starts_with('+')) text.remove_prefix(1);
  return text;
}

std::optional<ParsedValue> ParseBool(std::string_view cell) {
  if (StringExtensions::IsNullOrWhitespace(cell)) return std::nullopt;
  std::string lowered(cell);
  std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                 [](char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; });
  // Other non-blank text is a value too, namely false: "TRUE" gives true, "yes" and "1" give
  // false.
  return ParsedValue(lowered == "true");
}

std::optional<ParsedValue> ParseFloat(std::string_view cell) {
  if (StringExtensions::IsNullOrWhitespace(cell)) return std::nullopt;
  std::string text(NumberText(cell));
  std::replace(text.begin(), text.end(), ',', '.');  // spreadsheets with a decimal comma
  float value = 0.f;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses trailing text: "1,5" has become "1.5" and reads fully, but "1,234.5" has
  // become "1.234.5" and stops at the second point. The isfinite check is needed because
  // from_chars also reads "inf" and "nan".
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return ParsedValue(value);
}

std::optional<ParsedValue> ParseInt(std::string_view cell) {
  if (StringExtensions::IsNullOrWhitespace(cell)) return std::nullopt;
  const std::string_view text = NumberText(cell);
  std::int32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // "12.5" stops at the point and "3000000000" is out of range for 32 bits; both give no value, so
  // the field is left alone instead of being rounded or clamped.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return ParsedValue(value);
}

std::optional<ParsedValue> ParseString(std::string_view cell) {
  if (StringExtensions::IsNullOrWhitespace(cell)) return std::nullopt;
  // The cell is kept untrimmed, so blanks around the text become part of the value.
  return ParsedValue(std::string(cell));
}

const char* KindOf(const ParsedValue& value) {
  // The case numbers follow the order of the alternatives in ParsedValue and must change together
  // with it.
  switch (value.index()) {
    case 0:
      return "bool";
    case 1:
      return "float";
    case 2:
      return "int";
    default:
      return "string";
  }
}

const ClassDesc& ClassOfTarget(ValueRef target) {
  const ClassDesc* cls = target.type->AsClass();
  if (cls == nullptr)
    throw std::runtime_error(fmt::format("a {} has no fields", platform::KindName(target.type->Kind())));
  return *cls;
}

// The field `fieldName` of the object `target`, by its described name.
ValueRef FieldOf(ValueRef target, const std::string& fieldName) {
  const ClassDesc& cls = ClassOfTarget(target);
  const MemberInfo* member = cls.FindMember(fieldName);
  void* address = member != nullptr ? member->Address(target.value) : nullptr;
  // An unknown member and a member without an address end in the same error, so callers can use
  // the returned reference without a null check. It points into the target object itself, so a
  // store through it changes the row directly.
  if (address == nullptr) throw std::runtime_error(fmt::format("{} has no field '{}'", cls.DisplayName(), fieldName));
  return {&member->Type(), address};
}

[[noreturn]] void DoesNotFit(const TypeDesc& type, const std::string& fieldName, const ParsedValue& value) {
  throw std::runtime_error(fmt::format("field '{}' holds a {}, the column gives a {} value", fieldName,
                                       platform::KindName(type.Kind()), KindOf(value)));
}

// Moves `value` into a scalar slot of `type`, which must be the value's own kind.
void Store(const TypeDesc& type, void* slot, const std::string& fieldName, const ParsedValue& value) {
  // Nothing is converted: an "int" column aimed at a float field throws, so the type row of the
  // sheet has to agree with the field's declared type.
  switch (type.Kind()) {
    case ValueKind::Bool:
      if (!std::holds_alternative<bool>(value)) DoesNotFit(type, fieldName, value);
      *static_cast<bool*>(slot) = std::get<bool>(value);
      return;
    case ValueKind::Float:
      if (!std::holds_alternative<float>(value)) DoesNotFit(type, fieldName, value);
      *static_cast<float*>(slot) = std::get<float>(value);
      return;
    case ValueKind::Int32:
      if (!std::holds_alternative<std::int32_t>(value)) DoesNotFit(type, fieldName, value);
      *static_cast<std::int32_t*>(slot) = std::get<std::int32_t>(value);
      return;
    case ValueKind::String:
      if (!std::holds_alternative<std::string>(value)) DoesNotFit(type, fieldName, value);
      *static_cast<std::string*>(slot) = std::get<std::string>(value);
      return;
    default:
      DoesNotFit(type, fieldName, value);
  }
}

const SequenceDesc& ListOf(ValueRef field, const std::string& fieldName) {
  const SequenceDesc* list = field.type->AsSequence();
  // Other kinds of sequence are refused as well, because the callers go on to append elements.
  if (list == nullptr || list->Kind() != ValueKind::List)
    throw std::runtime_error(fmt::format("field '{}' is not a list", fieldName));
  return *list;
}

}  // namespace

const std::map<std::string, CellParser, std::less<>>& DataEntityFieldParser::PrimitiveTypeParsers() {
  // Built once, on the first call, and shared afterwards; the returned reference stays valid until
  // the program ends.
  static const std::map<std::string, CellParser, std::less<>> parsers{
      {"bool", ParseBool}, {"float", ParseFloat}, {"int", ParseInt}, {"string", ParseString}};
  return parsers;
}

std::vector<DataEntityFieldParser::FieldParserEntry> DataEntityFieldParser::BuildFieldParsers(
    const std::vector<std::string>& types, const std::vector<std::string>& names) {
  const auto& known = PrimitiveTypeParsers();
  std::vector<FieldParserEntry> entries;
  // With five types and four names, four entries are made and the fifth column is ignored.
  const std::size_t count = std::min(types.size(), names.size());
  entries.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    FieldParserEntry entry{names[i], {}};
    // The match is exact, so "Int" finds no parser. The entry is added all the same, which keeps
    // entry i in step with column i.
    if (auto it = known.find(types[i]); it != known.end()) entry.parser = it->second;
    entries.push_back(std::move(entry));
  }
  return entries;
}

void DataEntityFieldParser::FieldParserEntry::ParseAndInitialize(ValueRef row, std::string_view rawValue) const {
  if (!parser) return;
  const std::optional<ParsedValue> value = parser(rawValue);
  // This comes before the name is resolved, so a blank cell neither reports a misspelt column nor
  // lengthens a list; the field keeps what the row already had.
  if (!value) return;
  try {
    if (VariableListBuilder::IsVariableBasic(name))
      InitializeVariable(row, name, *value);
    else
      InitializeNestedField(row, name, *value);
  } catch (const std::exception& e) {
    // The nested calls know just the remaining part of the name, so the full column name is added
    // here. Fields set and list elements added before the failure are not undone; ApplySpreadsheet
    // copes with that by parsing into separate rows and swapping them in after success.
    throw std::runtime_error(fmt::format("column '{}': {}", name, e.what()));
  }
}

void DataEntityFieldParser::InitializeVariable(ValueRef target, std::string_view name, const ParsedValue& value) {
  if (!VariableListBuilder::IsVariableBelongsToArray(name)) {
    const std::string fieldName = StringExtensions::ToCamelCase(name);
    const ValueRef field = FieldOf(target, fieldName);
    Store(*field.type, field.value, fieldName, value);
    return;
  }
  // "x[i]": the value goes to the end of the list xs; the index does not place it.
  std::int32_t index = -1;
  // With "x[0]" blank and "x[1]" holding 5, the list xs ends up with 5 as its single element,
  // since blank cells never get this far.
  const std::string fieldName = StringExtensions::ToCamelCase(StringExtensions::RemoveArrayIndex(name, index)) + "s";
  const ValueRef field = FieldOf(target, fieldName);
  const SequenceDesc& list = ListOf(field, fieldName);
  ValueBox element(list.Element());
  // Storing into a separate element first means that a value of the wrong kind throws before the
  // list has grown.
  Store(list.Element(), element.Get(), fieldName, value);
  list.Append(field.value, element.Get());
}

void DataEntityFieldParser::InitializeNestedField(ValueRef target, std::string_view name, const ParsedValue& value) {
  const NestedClassData nested = VariableListBuilder::RetrieveNestedClassDataFromName(name);
  // Just the part before the first point is tested. In "a.b[2]" the index belongs to b and is
  // dealt with further down; testing the whole name would make a look like a list.
  const bool indexed = VariableListBuilder::IsVariableBelongsToArray(name.substr(0, name.find('.')));
  // The index places the element, so it is bounded: a bad export must not make a row allocate
  // without limit, and a negative index must not pass for "no index".
  if (indexed && (nested.arrayIdx < 0 || nested.arrayIdx > MaxArrayIndex))
    throw std::runtime_error(fmt::format("index {} is outside 0 to {}", nested.arrayIdx, MaxArrayIndex));
  const std::string fieldName = StringExtensions::ToCamelCase(nested.className) + (indexed ? "s" : "");
  const ValueRef field = FieldOf(target, fieldName);

  ValueRef inner = field;
  if (indexed) {
    const SequenceDesc& list = ListOf(field, fieldName);
    if (list.Element().Kind() != ValueKind::Object)
      throw std::runtime_error(fmt::format("field '{}' is not a list of objects", fieldName));
    // For index 2 and an empty list, wanted is 3 and three elements are appended. A later column
    // "a[2].c" of the same row finds them there and fills the same element, and elements 0 and 1
    // stay in the list even if their own cells are blank.
    const auto wanted = static_cast<std::size_t>(nested.arrayIdx) + 1;
    while (list.Count(field.value) < wanted) {
      ValueBox element(list.Element());
      list.Append(field.value, element.Get());
    }
    // The element's address is taken after the growth loop, because appending may move the
    // elements of a list.
    inner = {&list.Element(), list.At(field.value, static_cast<std::size_t>(nested.arrayIdx))};
  } else if (field.type->Kind() != ValueKind::Object) {
    throw std::runtime_error(fmt::format("field '{}' is not a nested object", fieldName));
  }

  // The rest of the name is resolved against the inner object: "a.b.c" comes back here as "b.c" on
  // a, and then "c" is stored in b by InitializeVariable.
  if (VariableListBuilder::IsVariableBasic(nested.variableName))
    InitializeVariable(inner, nested.variableName, value);
  else
    InitializeNestedField(inner, nested.variableName, value);
}

}  // namespace Dependencies::DataEntities::DataEntityGenerator

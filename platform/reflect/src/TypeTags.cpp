// SPDX-License-Identifier: MIT
#include "platform/TypeTags.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include <fmt/format.h>

namespace platform {
namespace {

// Spells type tags and checks their grammar. Container tags are built by joining argument tags
// that are already complete, and these builders test only for empty arguments. Named is stricter:
// it runs a name through TagParser and then refuses the reserved words. The parser works on a view
// of the text with one cursor, so the text must outlive it.
struct BuiltinTag {
  ValueKind kind;
  std::string_view tag;
};

// The table of built-in spellings, in ValueKind order.
constexpr std::array kBuiltins{
    BuiltinTag{ValueKind::Bool, "bool"},         BuiltinTag{ValueKind::Int32, "int32"},
    BuiltinTag{ValueKind::Int64, "int64"},       BuiltinTag{ValueKind::Float, "float"},
    BuiltinTag{ValueKind::Double, "double"},     BuiltinTag{ValueKind::String, "string"},
    BuiltinTag{ValueKind::DateTime, "datetime"}, BuiltinTag{ValueKind::Vec2, "vector2"},
    BuiltinTag{ValueKind::Vec3, "vector3"},      BuiltinTag{ValueKind::Quat, "quaternion"},
};

constexpr std::string_view kList = "List";
constexpr std::string_view kDictionary = "Dictionary";
constexpr std::string_view kObjectRef = "ObjectRef";
constexpr std::string_view kAssetRef = "AssetRef";
constexpr std::string_view kArraySuffix = "[]";
constexpr std::string_view kArgumentSeparator = ", ";
constexpr char kNestingSeparator = '.';

// The whole name is compared, case included, so "List" is reserved while "Game.List" is free.
bool IsReserved(std::string_view name) {
  if (name == kList || name == kDictionary || name == kObjectRef || name == kAssetRef) return true;
  return std::any_of(kBuiltins.begin(), kBuiltins.end(), [&](const BuiltinTag& b) { return b.tag == name; });
}

// A recursive-descent check of the grammar in TypeTags.h.
class TagParser {
 public:
  explicit TagParser(std::string_view text) : text_(text) {}

  bool Whole() { return Tag(0) && pos_ == text_.size(); }

 private:
  // The outermost tag has depth 0, so 32 levels of arguments pass and a 33rd fails. This bounds
  // the recursion however long the text is.
  static constexpr int kMaxDepth = 32;

  // For "List<int32>[]", Path takes "List", the inner Tag takes "int32", and the last loop takes
  // the suffix. Nothing rewinds pos_ on failure, because one failure ends the whole check.
  bool Tag(int depth) {
    if (depth > kMaxDepth || !Path()) return false;
    if (Peek('<')) {
      ++pos_;
      if (!Tag(depth + 1)) return false;
      // The separator is exactly a comma and one space: "A<B,C>" stops at the comma and then fails
      // the test for '>'.
      while (text_.substr(pos_).starts_with(kArgumentSeparator)) {
        pos_ += kArgumentSeparator.size();
        if (!Tag(depth + 1)) return false;
      }
      if (!Peek('>')) return false;
      ++pos_;
    }
    while (text_.substr(pos_).starts_with(kArraySuffix)) pos_ += kArraySuffix.size();
    return true;
  }

  bool Path() {
    if (!Identifier()) return false;
    while (Peek(kNestingSeparator)) {
      ++pos_;
      if (!Identifier()) return false;
    }
    return true;
  }

  // A digit cannot come first, and an empty run fails, which is what rejects "A..B", "A." and
  // "List<>".
  bool Identifier() {
    const std::size_t start = pos_;
    while (pos_ < text_.size()) {
      const char ch = text_[pos_];
      const bool letter = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || ch == '_';
      const bool digit = ch >= '0' && ch <= '9';
      if (!letter && !(digit && pos_ > start)) break;
      ++pos_;
    }
    return pos_ > start;
  }

  bool Peek(char ch) const { return pos_ < text_.size() && text_[pos_] == ch; }

  std::string_view text_;
  std::size_t pos_ = 0;
};

// A class without a name has an empty tag; let through, it would turn a list of that class into
// "List<>".
void RequireArgument(std::string_view owner, std::string_view argTag) {
  if (argTag.empty()) throw std::logic_error(fmt::format("{}<...>: a type argument has no type name", owner));
}

}  // namespace

std::string_view TypeTags::Builtin(ValueKind kind) {
  for (const BuiltinTag& b : kBuiltins)
    if (b.kind == kind) return b.tag;
  throw std::logic_error(fmt::format("a {} has no built-in type tag", KindName(kind)));
}

std::string TypeTags::Named(std::string_view qualifiedName) {
  // The part before '<' is what gets compared with the reserved names, so "List<int32>" is refused
  // although it is well formed.
  const std::string_view head = qualifiedName.substr(0, qualifiedName.find('<'));
  // A trailing "[]" is valid in a tag but denotes an array, not a named type. Inside the arguments
  // it may stay, as in "Box<int32[]>".
  if (!IsWellFormed(qualifiedName) || qualifiedName.ends_with(kArraySuffix))
    throw std::logic_error(fmt::format(
        "\"{}\" is not a type name: use dotted names (\"Space.Outer.Inner\") and generic arguments in angle brackets",
        qualifiedName));
  if (IsReserved(head)) throw std::logic_error(fmt::format("\"{}\" is a built-in type name", head));
  return std::string(qualifiedName);
}

std::string TypeTags::Nested(std::string_view outer, std::string_view inner) {
  std::string name(outer);
  name += kNestingSeparator;
  name += inner;
  return name;
}

// Nested types are built from the inside out: the result of List("int32") passed as a value tag
// gives "Dictionary<string, List<int32>>".
std::string TypeTags::Generic(std::string_view name, const std::vector<std::string>& argTags) {
  std::string tag(name);
  tag += '<';
  for (std::size_t i = 0; i < argTags.size(); ++i) {
    RequireArgument(name, argTags[i]);
    if (i > 0) tag += kArgumentSeparator;
    tag += argTags[i];
  }
  tag += '>';
  return tag;
}

std::string TypeTags::List(std::string_view elementTag) { return Generic(kList, {std::string(elementTag)}); }

std::string TypeTags::Dictionary(std::string_view keyTag, std::string_view valueTag) {
  return Generic(kDictionary, {std::string(keyTag), std::string(valueTag)});
}

std::string TypeTags::Array(std::string_view elementTag) {
  if (elementTag.empty()) throw std::logic_error("array element type has no type name");
  return std::string(elementTag) + std::string(kArraySuffix);
}

std::string_view TypeTags::ObjectRef() { return kObjectRef; }

std::string TypeTags::AssetRef(std::string_view targetTag) { return Generic(kAssetRef, {std::string(targetTag)}); }

bool TypeTags::IsWellFormed(std::string_view tag) { return TagParser(tag).Whole(); }

}  // namespace platform

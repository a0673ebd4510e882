// SPDX-License-Identifier: MIT
// Type-tagged JSON over the field registry: the one format of save files, settings assets,
// data tables and the field values of scene and template files.
// - an object is {"$type": tag, members in describe order}; members marked Ignored are skipped;
//   a class described WrittenAsArray is the array of its members' values ([r, g, b, a]);
// - a list or array is {"$type": tag, "$values": [elements]} (a bare [elements] reads too);
// - a dictionary is {"$type": tag, "key": value, ...} in the dictionary's order, keys as text
//   (integers in decimal, enum keys by name, or in decimal for a value without a name);
// - an enum is its name (its integer for a value without one; integers are read too); dates
//   ISO 8601 text with their kind; floats the shortest text that reads back to the same value
//   ("1.0", "0.1", "1e-07"), NaN and infinities the strings "NaN", "Infinity" and "-Infinity";
//   an empty owning pointer is null;
// - glm vectors and quaternions are arrays [x, y], [x, y, z], [x, y, z, w];
// - an asset reference is its asset path as text (null or "" for none); a scene object
//   reference is null, or whatever JSON the ReferenceWriter makes and the ReferenceResolver reads
//   (scene and template files use {"$ref": "<object id>"}): without them, only null is written
//   or read.
// Tags are spelled by TypeTags (TypeTags.h): "int32", "List<string>", "float[]",
// "Dictionary<string, double>", "UserProfile.UserProgressData"; a dictionary type may give its
// own (see TypeOf.h).
//
// Reading passes over what it cannot use without failing, and logs each: a key that no member
// takes (a warning), an enum name the enum does not have (an error; the member keeps its value,
// a dictionary entry under such a key is dropped). The log line names the document as the
// caller gives it ("Saves/UserProgressData.sav") and the member.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "platform/TypeOf.h"

namespace platform {

/// Malformed or unsuitable JSON; the message names the member where it went wrong.
class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TypedJson {
 public:
  using Json = nlohmann::ordered_json;
  /// Deepest nesting of objects and arrays that Parse accepts.
  static constexpr int kMaxDepth = 64;

  /// What a reader that knows the surroundings of the document (the objects of a scene file, the
  /// assets folder) does with references. Each call may throw: the message becomes the reader's
  /// JsonError, with the member's path in front. Called in both passes of a fill.
  class ReferenceResolver {
   public:
    virtual ~ReferenceResolver() = default;
    /// The object that `reference` (an object with a "$ref" member) names; it must fit `type`.
    virtual Object* ResolveObject(const Json& reference, const ObjectRefDesc& type) = 0;
    /// The asset at `path` (not empty) as an object of `cls`.
    virtual std::shared_ptr<void> ResolveAsset(const std::string& path, const ClassDesc& cls) = 0;
  };
  /// How a writer writes a scene object reference that is not null.
  class ReferenceWriter {
   public:
    virtual ~ReferenceWriter() = default;
    virtual Json WriteObject(const Object& object, const ObjectRefDesc& type) = 0;
  };

  /// The value as a JSON tree. Throws JsonError for a value that has no representation (a class
  /// without a name, an object of an undescribed derived type, a dictionary key "$type").
  static Json ToJson(ConstValueRef value);
  /// As above, with scene object references written by `references`.
  static Json ToJson(ConstValueRef value, ReferenceWriter& references);
  template <class T>
  requires(!std::is_same_v<T, ValueRef> && !std::is_same_v<T, ConstValueRef>) static Json
      ToJson(const T& value, ReferenceWriter& references) {
    return ToJson(MakeRef(value), references);
  }
  template <class T>
  requires(!std::is_same_v<T, ValueRef> && !std::is_same_v<T, ConstValueRef>) static Json ToJson(const T& value) {
    return ToJson(MakeRef(value));
  }

  /// The save-file text: two-space indentation, LF line ends (the last line too), UTF-8 without BOM.
  static std::string Write(ConstValueRef value) { return Dump(ToJson(value)); }
  template <class T>
  requires(!std::is_same_v<T, ValueRef> && !std::is_same_v<T, ConstValueRef>) static std::string Write(const T& value) {
    return Dump(ToJson(MakeRef(value)));
  }
  /// A JSON tree as save-file text. Invalid UTF-8 in strings is written as U+FFFD.
  static std::string Dump(const Json& json);

  /// Parses a document with ParseBoundedJson (BoundedJson.h); a leading UTF-8 BOM is skipped.
  /// Throws JsonError for malformed text, a text above 16 MiB and nesting deeper than kMaxDepth
  /// (both checked before anything is built).
  static Json Parse(std::string_view text);

  /// Fills target in place from a document: members present replace the target's values, absent
  /// ones keep them, unknown ones are skipped (logged naming `source`); dictionaries take the document's entries over
  /// their own; lists get the document's elements appended; arrays are replaced; nested objects are filled in place,
  /// and an owning pointer gets a new object of the tagged class unless it already holds one. A "$type" that creates an
  /// object must be in the TypeRegistry; any other
  /// "$type" must name the member's own type. The root's "$type" is not checked.
  /// All or nothing: the whole document is checked before anything is changed, so on JsonError
  /// target is as it was.
  /// `source` names the document in log lines (empty: "JSON document").
  static void FillJson(const Json& json, ValueRef target, std::string_view source = {});
  /// As above, with references read through `references` (see ReferenceResolver).
  static void FillJson(const Json& json, ValueRef target, ReferenceResolver& references, std::string_view source = {});
  template <class T>
  requires(!std::is_same_v<T, ValueRef>) static void FillJson(const Json& json, T& target,
                                                              ReferenceResolver& references,
                                                              std::string_view source = {}) {
    FillJson(json, MakeRef(target), references, source);
  }
  template <class T>
  requires(!std::is_same_v<T, ValueRef>) static void FillJson(const Json& json, T& target,
                                                              std::string_view source = {}) {
    FillJson(json, MakeRef(target), source);
  }
  /// Parse, then FillJson.
  static void Fill(std::string_view text, ValueRef target, std::string_view source = {}) {
    FillJson(Parse(text), target, source);
  }
  template <class T>
  requires(!std::is_same_v<T, ValueRef>) static void Fill(std::string_view text, T& target,
                                                          std::string_view source = {}) {
    FillJson(Parse(text), MakeRef(target), source);
  }
};

}  // namespace platform

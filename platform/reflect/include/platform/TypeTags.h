// SPDX-License-Identifier: MIT
// The spelling of type tags (the "$type" of save files, settings assets, scene and template
// files), in one place: every type description asks here for its tag, and nothing else spells one.
//
//   built-in types   bool, int32, int64, float, double, string, datetime, vector2, vector3,
//                    quaternion
//   described types  the namespace-qualified name, with dots between namespaces and for a type
//                    nested in another: "UserProfile.UserProgressData",
//                    "DataEntities.Generated.LevelEntityData.Level"
//   generic types    the name and the argument tags in angle brackets, separated by ", ":
//                    "List<int32>", "Dictionary<string, double>",
//                    "QuillonCommon.Common.Types.SerializableDictionary<string, float>"
//   arrays           the element's tag and "[]": "float[]", "List<int32>[]"
//   references       "ObjectRef" (a scene object), "AssetRef<Game.Settings.PlayerSettings>"
//
// The code module a Describe names is not part of a tag: qualified names are unique on their
// own, and the TypeRegistry refuses a second type with the same tag.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/TypeDesc.h"

namespace platform {

class TypeTags {
 public:
  /// The tag of a built-in scalar kind (Bool to Quat). Throws std::logic_error for another kind.
  static std::string_view Builtin(ValueKind kind);

  /// The tag of a described class or enum: its qualified name, checked. Throws std::logic_error
  /// for a name that is not a well-formed tag (a '+' for nesting, a backtick, an assembly
  /// suffix) or that is one of the built-in or container names.
  static std::string Named(std::string_view qualifiedName);
  /// "Outer.Inner": the qualified name of a type declared inside another.
  static std::string Nested(std::string_view outer, std::string_view inner);
  /// "Name<Arg1, Arg2>". Throws std::logic_error when an argument has no tag.
  static std::string Generic(std::string_view name, const std::vector<std::string>& argTags);

  static std::string List(std::string_view elementTag);
  static std::string Dictionary(std::string_view keyTag, std::string_view valueTag);
  /// "Element[]". Throws std::logic_error when the element has no tag.
  static std::string Array(std::string_view elementTag);
  static std::string_view ObjectRef();
  static std::string AssetRef(std::string_view targetTag);

  /// True when `tag` is spelled as above.
  static bool IsWellFormed(std::string_view tag);
};

}  // namespace platform

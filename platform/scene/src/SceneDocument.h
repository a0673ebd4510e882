// SPDX-License-Identifier: MIT
// A scene or template file read and checked for its structure: objects with their ids, parents,
// poses and component entries, and the scene context. Field values are read later, when the
// objects exist (they may refer to each other).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/ComponentRegistry.h"
#include "platform/TypedJson.h"

namespace platform {

struct ComponentSpec {
  const ComponentRegistry::Entry* entry = nullptr;
  bool enabled = true;
  TypedJson::Json json;  // the entry as written; its field values
};

struct ObjectSpec {
  std::string id;  // empty: nothing refers to it
  std::string name = "GameObject";
  std::string tag = "Untagged";
  std::string parent;  // id; empty for a root
  int layer = 0;
  bool active = true;
  glm::vec3 position{0.f};
  glm::vec3 rotation{0.f};  // local Euler degrees
  glm::vec3 scale{1.f};
  std::vector<ComponentSpec> components;
};

struct ContextSpec {
  std::string id;
  std::string name = "SceneContext";
  std::vector<std::string> contractNames;
  std::string parentContractName;
  std::vector<TypedJson::Json> installers;  // {"$type": ...} or {"$ref": ...}
};

class SceneDocument {
 public:
  enum class Kind { Scene, Template };

  /// Throws SceneError naming `file` (and the object) for anything malformed.
  static SceneDocument Parse(std::string file, std::string_view text, Kind kind);

  /// "<file>: object '<name>'" (with the id when it has one).
  std::string Where(const ObjectSpec& object) const;

  std::string file;
  std::vector<ObjectSpec> objects;
  std::optional<ContextSpec> context;
};

}  // namespace platform

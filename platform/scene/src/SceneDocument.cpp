// SPDX-License-Identifier: MIT
#include "SceneDocument.h"

#include <algorithm>
#include <initializer_list>
#include <unordered_map>
#include <unordered_set>

#include <fmt/format.h>

#include "platform/InstallerRegistry.h"
#include "platform/Log.h"
#include "platform/SceneError.h"

namespace platform {
namespace {

using Json = TypedJson::Json;

class Parser {
 public:
  Parser(SceneDocument& doc, SceneDocument::Kind kind) : doc_(doc), kind_(kind) {}

  void Document(const Json& root) {
    if (!root.is_object()) Fail(doc_.file, "the document is not an object");
    WarnUnknown(root, {"objects", "context"}, doc_.file);
    if (auto it = root.find("context"); it != root.end()) {
      if (kind_ == SceneDocument::Kind::Template) Fail(doc_.file, "a template has no scene context");
      Context(*it);
    }
    if (auto it = root.find("objects"); it != root.end()) {
      if (!it->is_array()) Fail(doc_.file, "\"objects\" is not an array");
      for (const Json& entry : *it) doc_.objects.push_back(Object(entry));
    }
    Hierarchy();
  }

 private:
  [[noreturn]] static void Fail(const std::string& where, const std::string& problem) {
    throw SceneError(fmt::format("{}: {}", where, problem));
  }

  static void WarnUnknown(const Json& j, std::initializer_list<std::string_view> known, const std::string& where) {
    for (const auto& [key, value] : j.items())
      if (std::find(known.begin(), known.end(), key) == known.end())
        Log::Warning("{}: unknown key '{}' ignored", where, key);
  }

  static std::string Text(const Json& j, const char* key, const std::string& where, std::string fallback = {}) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_string()) Fail(where, fmt::format("'{}' is not text", key));
    return it->get<std::string>();
  }

  // [x, y, z], the one form of vectors in files.
  static glm::vec3 Vector(const Json& j, const char* key, const std::string& where, glm::vec3 fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    glm::vec3 v = fallback;
    if (!it->is_array() || it->size() != 3) Fail(where, fmt::format("'{}' is not three numbers [x, y, z]", key));
    for (std::size_t i = 0; i < 3; ++i) {
      if (!(*it)[i].is_number()) Fail(where, fmt::format("'{}' is not three numbers [x, y, z]", key));
      v[static_cast<glm::length_t>(i)] = (*it)[i].get<float>();
    }
    return v;
  }

  void Context(const Json& j) {
    const std::string where = doc_.file + ": scene context";
    if (!j.is_object()) Fail(where, "not an object");
    WarnUnknown(j, {"id", "name", "contractNames", "parentContractName", "installers"}, where);
    ContextSpec spec;
    spec.id = Text(j, "id", where);
    spec.name = Text(j, "name", where, spec.name);
    spec.parentContractName = Text(j, "parentContractName", where);
    if (auto it = j.find("contractNames"); it != j.end()) {
      if (!it->is_array()) Fail(where, "'contractNames' is not a list of names");
      for (const Json& name : *it) {
        if (!name.is_string()) Fail(where, "'contractNames' is not a list of names");
        spec.contractNames.push_back(name.get<std::string>());
      }
    }
    if (auto it = j.find("installers"); it != j.end()) {
      if (!it->is_array()) Fail(where, "'installers' is not an array");
      for (const Json& installer : *it) {
        const std::string at = fmt::format("{}: installer {}", where, spec.installers.size());
        if (!installer.is_object()) Fail(at, "not an object");
        if (!installer.contains("$ref")) {
          const std::string tag = Text(installer, "$type", at);
          if (tag.empty()) Fail(at, "it has neither \"$type\" nor \"$ref\"");
          if (!InstallerRegistry::Find(tag)) Fail(at, fmt::format("unknown installer type \"{}\"", tag));
        }
        spec.installers.push_back(installer);
      }
    }
    if (!spec.id.empty()) ids_.emplace(spec.id, -1);
    doc_.context = std::move(spec);
  }

  ObjectSpec Object(const Json& j) {
    const std::string at = fmt::format("{}: object {}", doc_.file, doc_.objects.size());
    if (!j.is_object()) Fail(at, "not an object");
    ObjectSpec spec;
    spec.name = Text(j, "name", at, spec.name);
    spec.id = Text(j, "id", at);
    const std::string where = doc_.Where(spec);
    WarnUnknown(j, {"id", "name", "tag", "layer", "active", "parent", "position", "rotation", "scale", "components"},
                where);
    if (!spec.id.empty() && !ids_.emplace(spec.id, static_cast<int>(doc_.objects.size())).second)
      Fail(where, fmt::format("the id \"{}\" is used twice", spec.id));
    spec.tag = Text(j, "tag", where, spec.tag);
    spec.parent = Text(j, "parent", where);
    if (auto it = j.find("layer"); it != j.end()) {
      if (!it->is_number_integer() || it->get<std::int64_t>() < 0 || it->get<std::int64_t>() > 31)
        Fail(where, "'layer' is not a layer number from 0 to 31");
      spec.layer = it->get<int>();
    }
    if (auto it = j.find("active"); it != j.end()) {
      if (!it->is_boolean()) Fail(where, "'active' is not true or false");
      spec.active = it->get<bool>();
    }
    spec.position = Vector(j, "position", where, spec.position);
    spec.rotation = Vector(j, "rotation", where, spec.rotation);
    spec.scale = Vector(j, "scale", where, spec.scale);
    if (auto it = j.find("components"); it != j.end()) {
      if (!it->is_array()) Fail(where, "'components' is not an array");
      for (const Json& c : *it) spec.components.push_back(Component(c, where));
    }
    return spec;
  }

  static ComponentSpec Component(const Json& j, const std::string& where) {
    if (!j.is_object()) Fail(where, "a component entry is not an object");
    const std::string tag = Text(j, "$type", where);
    if (tag.empty()) Fail(where, "a component entry has no \"$type\"");
    ComponentSpec spec;
    spec.entry = ComponentRegistry::Find(tag);
    if (!spec.entry) Fail(where, fmt::format("unknown component type \"{}\"", tag));
    if (auto it = j.find("$enabled"); it != j.end()) {
      if (!it->is_boolean()) Fail(where, fmt::format("component \"{}\": '$enabled' is not true or false", tag));
      spec.enabled = it->get<bool>();
    }
    spec.json = j;
    spec.json.erase("$enabled");  // the entry's own, not a field
    return spec;
  }

  // Parents must be objects of the file, and the hierarchy a forest.
  void Hierarchy() {
    int roots = 0;
    for (const ObjectSpec& o : doc_.objects) {
      if (o.parent.empty()) {
        ++roots;
        continue;
      }
      auto it = ids_.find(o.parent);
      if (it == ids_.end())
        Fail(doc_.Where(o), fmt::format("the parent \"{}\" is not an object of the file", o.parent));
      if (it->second < 0) Fail(doc_.Where(o), "an object cannot be a child of the scene context's object");
    }
    // Walking up from any object must reach a root within as many steps as there are objects.
    for (const ObjectSpec& o : doc_.objects) {
      const ObjectSpec* step = &o;
      for (std::size_t n = 0; !step->parent.empty(); ++n) {
        if (n > doc_.objects.size()) Fail(doc_.Where(o), "its parents form a cycle");
        step = &doc_.objects[static_cast<std::size_t>(ids_.at(step->parent))];
      }
    }
    if (kind_ == SceneDocument::Kind::Template && roots != 1)
      Fail(doc_.file, fmt::format("a template has exactly one root object, this one has {}", roots));
  }

  SceneDocument& doc_;
  SceneDocument::Kind kind_;
  std::unordered_map<std::string, int> ids_;  // -1: the context's object
};

}  // namespace

SceneDocument SceneDocument::Parse(std::string file, std::string_view text, Kind kind) {
  SceneDocument doc;
  doc.file = std::move(file);
  Json root;
  try {
    root = TypedJson::Parse(text);
  } catch (const JsonError& e) {
    throw SceneError(fmt::format("{}: {}", doc.file, e.what()));
  }
  Parser(doc, kind).Document(root);
  return doc;
}

std::string SceneDocument::Where(const ObjectSpec& object) const {
  if (object.id.empty() || object.id == object.name) return fmt::format("{}: object '{}'", file, object.name);
  return fmt::format("{}: object '{}' (id \"{}\")", file, object.name, object.id);
}

}  // namespace platform

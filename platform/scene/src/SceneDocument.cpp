// SPDX-License-Identifier: MIT
#include "SceneDocument.h"

#include <algorithm>
#include <initializer_list>
#include <unordered_map>
#include <unordered_set>

#include <fmt/format.h>

#include "platform/Assets.h"
#include "platform/InstallerRegistry.h"
#include "platform/Log.h"
#include "platform/SceneError.h"

namespace platform {
namespace {

using Json = TypedJson::Json;

// Templates placed inside templates may nest this deep; deeper is taken for a mistake.
constexpr std::size_t kMaxTemplateDepth = 8;

// The template files being expanded now, outermost first (main thread only): a template that
// places itself, directly or through others, is refused instead of expanding forever.
std::vector<std::string>& TemplateChain() {
  static std::vector<std::string> chain;
  return chain;
}

// Rewrites every {"$ref": id} in a component's values to the id the object has in the file the
// template was placed in.
void PrefixReferences(Json& j, const std::string& prefix) {
  if (j.is_object()) {
    if (auto it = j.find("$ref"); it != j.end() && it->is_string() && !j.contains("external")) {
      *it = prefix + it->get<std::string>();
      return;
    }
    for (auto& [key, value] : j.items()) PrefixReferences(value, prefix);
  } else if (j.is_array()) {
    for (Json& value : j) PrefixReferences(value, prefix);
  }
}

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
      for (const Json& entry : *it) {
        if (entry.is_object() && entry.contains("template"))
          TemplateInstance(entry);
        else
          doc_.objects.push_back(Object(entry));
      }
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

  // An entry {"id": "guard", "template": "Game/Characters/Guard", "parent": ..., "position": ...,
  // "overrides": [...]} places the template's objects in this file: the template's root takes
  // the entry's id, name, tag, layer, active flag, parent and pose (each where the entry gives
  // it), and every other object of the template gets the id "<entry id>/<its id in the
  // template>", so that the file can refer into the instance. References inside the template
  // stay inside the instance. An override changes field values of one component of the
  // instance: {"object": "<id in the template; the root when absent>", "component": "<tag>",
  // "values": {...}} (values are merged over the template's, objects key by key).
  void TemplateInstance(const Json& j) {
    const std::string at = fmt::format("{}: object {}", doc_.file, doc_.objects.size());
    const std::string path = Text(j, "template", at);
    const std::string id = Text(j, "id", at);
    const std::string where = fmt::format("{}: the template \"{}\"{}", doc_.file, path,
                                          id.empty() ? std::string() : fmt::format(" (id \"{}\")", id));
    WarnUnknown(
        j, {"id", "name", "tag", "layer", "active", "parent", "position", "rotation", "scale", "template", "overrides"},
        where);
    if (path.empty()) Fail(where, "'template' names no template");
    if (id.empty()) Fail(where, "a placed template needs an 'id'");
    const std::string file = fmt::format("Resources/{}.prefab.json", path);
    auto& chain = TemplateChain();
    if (std::find(chain.begin(), chain.end(), file) != chain.end()) Fail(where, "the template places itself");
    if (chain.size() >= kMaxTemplateDepth)
      Fail(where, fmt::format("templates are placed more than {} deep", kMaxTemplateDepth));
    SceneDocument placed;
    chain.push_back(file);
    try {
      placed = SceneDocument::Parse(file, Assets::ReadText(file), SceneDocument::Kind::Template);
    } catch (const AssetError& e) {
      chain.pop_back();
      Fail(where, e.what());
    } catch (const SceneError& e) {
      chain.pop_back();
      Fail(where, e.what());
    } catch (...) {
      chain.pop_back();
      throw;
    }
    chain.pop_back();

    // The root is the template's one object without a parent.
    const std::string prefix = id + "/";
    std::unordered_map<std::string, std::string> renamed;  // template id -> id in this file
    std::vector<ObjectSpec> objects = std::move(placed.objects);
    for (std::size_t i = 0; i < objects.size(); ++i) {
      ObjectSpec& o = objects[i];
      const std::string own = o.id.empty() ? fmt::format("#{}", i) : o.id;
      const std::string newId = o.parent.empty() ? id : prefix + own;
      if (!o.id.empty()) renamed.emplace(o.id, newId);
      o.id = newId;
    }
    for (ObjectSpec& o : objects) {
      if (o.parent.empty()) {
        ObjectSpec given = Object(PlacedRootEntry(j));
        o.name = j.contains("name") ? given.name : o.name;
        o.tag = j.contains("tag") ? given.tag : o.tag;
        o.layer = j.contains("layer") ? given.layer : o.layer;
        o.active = j.contains("active") ? given.active : o.active;
        o.position = j.contains("position") ? given.position : o.position;
        o.rotation = j.contains("rotation") ? given.rotation : o.rotation;
        o.scale = j.contains("scale") ? given.scale : o.scale;
        o.parent = given.parent;
        ids_.erase(id);  // Object() registered the id for the root entry; it is re-registered below
      } else {
        o.parent = renamed.at(o.parent);
      }
      for (ComponentSpec& c : o.components) PrefixReferences(c.json, prefix);
    }
    // References from the instance's root back to its own id need no prefix.
    for (ObjectSpec& o : objects)
      for (ComponentSpec& c : o.components) RootReferences(c.json, prefix, renamed, id);

    if (auto it = j.find("overrides"); it != j.end()) {
      if (!it->is_array()) Fail(where, "'overrides' is not a list");
      for (const Json& o : *it) Override(o, objects, renamed, id, where);
    }
    for (ObjectSpec& o : objects) {
      if (!ids_.emplace(o.id, static_cast<int>(doc_.objects.size())).second)
        Fail(where, fmt::format("the id \"{}\" is used twice", o.id));
      doc_.objects.push_back(std::move(o));
    }
  }

  // The placing entry as a plain object entry (its own keys only), to read its pose and flags.
  static Json PlacedRootEntry(const Json& j) {
    Json entry = Json::object();
    for (const char* key : {"id", "name", "tag", "layer", "active", "parent", "position", "rotation", "scale"})
      if (auto it = j.find(key); it != j.end()) entry[key] = *it;
    return entry;
  }

  // After prefixing, a reference to the template's root reads "<id>/<root's template id>";
  // the root's id in this file is the entry's id.
  static void RootReferences(Json& j, const std::string& prefix,
                             const std::unordered_map<std::string, std::string>& renamed, const std::string& id) {
    if (j.is_object()) {
      if (auto it = j.find("$ref"); it != j.end() && it->is_string() && !j.contains("external")) {
        const std::string ref = it->get<std::string>();
        if (ref.rfind(prefix, 0) == 0)
          if (auto r = renamed.find(ref.substr(prefix.size())); r != renamed.end() && r->second == id) *it = id;
        return;
      }
      for (auto& [key, value] : j.items()) RootReferences(value, prefix, renamed, id);
    } else if (j.is_array()) {
      for (Json& value : j) RootReferences(value, prefix, renamed, id);
    }
  }

  static void Override(const Json& o, std::vector<ObjectSpec>& objects,
                       const std::unordered_map<std::string, std::string>& renamed, const std::string& id,
                       const std::string& where) {
    if (!o.is_object()) Fail(where, "an override is not an object");
    WarnUnknown(o, {"object", "component", "values"}, where + ": override");
    const std::string object = Text(o, "object", where);
    const std::string tag = Text(o, "component", where);
    std::string target = id;
    if (!object.empty()) {
      auto r = renamed.find(object);
      if (r == renamed.end())
        Fail(where, fmt::format("an override names the object \"{}\", which the template has not", object));
      target = r->second;
    }
    auto values = o.find("values");
    if (values == o.end() || !values->is_object()) Fail(where, "an override has no 'values' object");
    for (ObjectSpec& spec : objects) {
      if (spec.id != target) continue;
      for (ComponentSpec& c : spec.components)
        if (c.entry->cls->Tag() == tag) {
          c.json.merge_patch(*values);
          return;
        }
      Fail(where, fmt::format("an override names the component \"{}\", which the object \"{}\" has not", tag,
                              object.empty() ? "(root)" : object));
    }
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

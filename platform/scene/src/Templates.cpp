// SPDX-License-Identifier: MIT
#include "platform/Templates.h"

#include <unordered_map>

#include <fmt/format.h>

#include "ObjectTreeBuilder.h"
#include "SceneDocument.h"
#include "TypeNames.h"
#include "platform/Assets.h"
#include "platform/SceneError.h"
#include "platform/Transform.h"

namespace platform {
namespace {

using Json = TypedJson::Json;

// Both Instantiate overloads end here, one with a parsed file and one with a description of a live
// tree. The callback runs between Build and Activate, so it can inject dependencies before the
// objects wake up. If any of the three steps throws, the callback included, the objects built so
// far are destroyed and the exception goes on to the caller.
GameObject& BuildTree(const SceneDocument& doc, Scene& scene, std::vector<Object*> externals,
                      const std::function<void(GameObject&)>& beforeActivate) {
  ObjectTreeBuilder builder(doc, scene);
  builder.SetExternals(std::move(externals));
  try {
    builder.Build();
    GameObject& root = builder.Root();
    if (beforeActivate) beforeActivate(root);
    builder.Activate();
    return root;
  } catch (...) {
    builder.DestroyAll();
    throw;
  }
}

// Writes the references of a live tree's fields: into the tree by the copy's ids, out of it as
// entries of a table that the copy's references then point to as they are.
class CopyReferences final : public TypedJson::ReferenceWriter {
 public:
  // Keeps a reference to the map, which must outlive this writer.
  explicit CopyReferences(const std::unordered_map<const GameObject*, std::string>& ids) : ids_(ids) {}

  // A component is looked up through its game object. If the child with id "1" is in the tree, a
  // reference to one of its registered components becomes "$ref": "1" plus the component's tag,
  // and the copy points to its own child. A Transform is written as its object alone. Whatever is
  // outside the tree becomes an index into externals_, 0 for the first; an object referred to
  // twice gets two entries.
  Json WriteObject(const Object& object, const ObjectRefDesc&) override {
    const auto* component = dynamic_cast<const Component*>(&object);
    const auto* gameObject = component ? &component->GetGameObject() : dynamic_cast<const GameObject*>(&object);
    if (gameObject)
      if (auto it = ids_.find(gameObject); it != ids_.end()) {
        Json j = {{"$ref", it->second}};
        if (component && !dynamic_cast<const Transform*>(component))
          if (const ComponentRegistry::Entry* entry = ComponentRegistry::FindFor(*component))
            j["component"] = entry->cls->Tag();
        return j;
      }
    externals_.push_back(const_cast<Object*>(&object));
    return Json{{"$ref", ""}, {"external", externals_.size() - 1}};
  }

  // Empties the table, so call it once, after the last field is written: the indexes in the JSON
  // refer to this vector's order.
  std::vector<Object*> TakeExternals() { return std::move(externals_); }

 private:
  const std::unordered_map<const GameObject*, std::string>& ids_;
  std::vector<Object*> externals_;
};

}  // namespace

std::string Templates::AssetPath(std::string_view templatePath) {
  return fmt::format("Resources/{}.prefab.json", templatePath);
}

bool Templates::Exists(std::string_view templatePath) { return Assets::Exists(AssetPath(templatePath)); }

// Only parses the file and creates no objects. Components written as disabled are listed too.
std::vector<const ComponentRegistry::Entry*> Templates::RootComponents(std::string_view templatePath) {
  const std::string file = AssetPath(templatePath);
  const SceneDocument doc = SceneDocument::Parse(file, Assets::ReadText(file), SceneDocument::Kind::Template);
  std::vector<const ComponentRegistry::Entry*> entries;
  for (const ObjectSpec& object : doc.objects)
    if (object.parent.empty())
      for (const ComponentSpec& component : object.components) entries.push_back(component.entry);
  return entries;
}

GameObject& Templates::Instantiate(std::string_view templatePath, Scene& scene,
                                   const std::function<void(GameObject&)>& beforeActivate) {
  const std::string file = AssetPath(templatePath);
  const SceneDocument doc = SceneDocument::Parse(file, Assets::ReadText(file), SceneDocument::Kind::Template);
  return BuildTree(doc, scene, {}, beforeActivate);
}

// Describes the live tree as a SceneDocument and builds that like a file, so copies and templates
// share one path. The copy lands in the original's scene, without a parent.
GameObject& Templates::Instantiate(GameObject& original) {
  // The tree depth-first, parents before children, skipping what is being destroyed.
  std::vector<GameObject*> tree{&original};
  // Goes by index because the vector grows during the loop. Siblings come before their children: a
  // root with children A and B, where A has A1, gives root, A, B, A1. Thus a parent's id is lower
  // than its children's.
  for (std::size_t i = 0; i < tree.size(); ++i) {
    const Transform& t = tree[i]->GetTransform();
    for (std::size_t c = 0; c < t.ChildCount(); ++c)
      if (GameObject& child = t.GetChild(c).GetGameObject(); !child.IsDestroyPending()) tree.push_back(&child);
  }
  std::unordered_map<const GameObject*, std::string> ids;
  for (std::size_t i = 0; i < tree.size(); ++i) ids.emplace(tree[i], std::to_string(i));

  SceneDocument doc;
  // No file is read for this document; the text only labels error messages.
  doc.file = fmt::format("the copy of '{}'", original.Name());
  CopyReferences references(ids);
  for (GameObject* object : tree) {
    ObjectSpec spec;
    spec.id = ids.at(object);
    spec.name = object->Name();
    spec.tag = object->Tag();
    spec.layer = object->Layer();
    spec.active = object->ActiveSelf();
    const Transform& t = object->GetTransform();
    if (object == &original) {
      // The copied root has no parent, so it takes the world pose to appear where the original
      // stands. Descendants keep local poses, as their parents are copied with them.
      spec.position = t.Position();
      spec.rotation = t.EulerAngles();
      spec.scale = t.LossyScale();
    } else {
      // The lookup cannot miss, since a child enters the tree only through its parent.
      spec.parent = ids.at(&t.Parent()->GetGameObject());
      spec.position = t.LocalPosition();
      spec.rotation = t.LocalEulerAngles();
      spec.scale = t.LocalScale();
    }
    for (const auto& component : object->Components()) {
      // The Transform is left out because the pose fields above already carry it.
      if (component.get() == &t || component->IsDestroyPending()) continue;
      const Component* entryOf = component.get();
      const ComponentRegistry::Entry* entry = ComponentRegistry::FindFor(*entryOf);
      // Thrown while still describing the tree, before any object of the copy exists, so there is
      // nothing to undo.
      if (!entry)
        throw SceneError(fmt::format("{}: object '{}': a component of class {} is not registered and cannot be copied",
                                     doc.file, object->Name(), scene_detail::ReadableName(typeid(*entryOf))));
      ComponentSpec c;
      c.entry = entry;
      c.enabled = component->Enabled();
      try {
        // Writing the fields also fills the table of outside objects in references.
        c.json = TypedJson::ToJson(ConstValueRef{entry->cls, entry->describedOf(*component)}, references);
      } catch (const JsonError& e) {
        throw SceneError(fmt::format("{}: object '{}': component \"{}\": {}", doc.file, object->Name(),
                                     entry->cls->Tag(), e.what()));
      }
      spec.components.push_back(std::move(c));
    }
    doc.objects.push_back(std::move(spec));
  }
  // The externals are taken only now, when every component has been written and the table is
  // complete.
  return BuildTree(doc, original.GetScene(), references.TakeExternals(), {});
}

}  // namespace platform

// SPDX-License-Identifier: MIT
// Builds the objects of a scene or template document in a scene: every object inactive in
// effect, with its pose, parent and components, then the components' field values and
// references; activation is a step of its own, so that a scene's context can install between.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "SceneDocument.h"
#include "platform/Scene.h"
#include "platform/TypedJson.h"

namespace platform {

class ObjectTreeBuilder final : public TypedJson::ReferenceResolver {
 public:
  ObjectTreeBuilder(const SceneDocument& doc, Scene& scene);

  /// An object made elsewhere that references may name by id (the scene context's object).
  void AddNamedObject(const std::string& id, GameObject& object);
  /// Objects outside the tree that references of the form {"$ref": "", "external": n} name.
  void SetExternals(std::vector<Object*> externals) { externals_ = std::move(externals); }

  /// Makes the objects (inactive) and their components and fills the fields. Throws SceneError.
  void Build();
  /// Fills `target` (an installer, say) from `json`, references included; errors name `where`.
  void Fill(const TypedJson::Json& json, ValueRef target, const std::string& where);

  /// The made objects, in file order.
  const std::vector<GameObject*>& Objects() const { return objects_; }
  GameObject& Root() const;
  /// Calls visit(component, its object's spec) for every made component, in file order.
  template <class F>
  void ForEachComponent(F&& visit) const {
    for (const auto& made : components_) visit(*made.component, doc_.objects[made.object]);
  }

  /// Gives every object its active flag, in file order (Awake and OnEnable run now). A
  /// component that throws there is logged and the others go on.
  void Activate();
  /// Destroys every object made (at the end of the frame; none of them ever woke up).
  void DestroyAll();

  Object* ResolveObject(const TypedJson::Json& reference, const ObjectRefDesc& type) override;
  std::shared_ptr<void> ResolveAsset(const std::string& path, const ClassDesc& cls) override;

 private:
  struct MadeComponent {
    Component* component;
    void* described;
    const ComponentSpec* spec;
    std::size_t object;
  };

  const SceneDocument& doc_;
  Scene& scene_;
  std::unordered_map<std::string, GameObject*> byId_;
  std::vector<GameObject*> objects_;  // parallel to doc_.objects
  std::vector<MadeComponent> components_;
  std::vector<Object*> externals_;
};

}  // namespace platform

// SPDX-License-Identifier: MIT
// A scene object: a name, a tag, a layer, an active flag, a transform and its components.
// Scenes own game objects; game objects own their components.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"

namespace platform {

class Scene;
class Transform;

class GameObject : public Object {
 public:
  ~GameObject() override;

  Transform& GetTransform() const { return *transform_; }
  Scene& GetScene() const { return *scene_; }

  /// Adds a component; Awake and OnEnable run at once when the object is active.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto owned = MakeComponent<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
  }
  /// Takes an already made component (the scene loader makes them by type name).
  Component& AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyPending()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyPending()) out.push_back(t);
    return out;
  }
  /// This object first, then its descendants depth-first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  /// This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  bool ActiveSelf() const { return activeSelf_; }
  /// Active itself and every object above it. Kept up to date by SetActive and re-parenting, so
  /// asking costs nothing (the engine asks for every component every frame).
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  void SetLayer(int layer);

 private:
  friend class Scene;
  friend class Transform;
  friend class Engine;
  GameObject(Scene& scene, std::string name);
  Component& Attach(std::unique_ptr<Component> component);
  /// Refreshes the components of this object and its descendants after an activity change.
  void RefreshHierarchyState();

  Scene* scene_;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
};

}  // namespace platform

// The templates that walk the hierarchy are defined at the end of Transform.h.
#include "platform/Transform.h"

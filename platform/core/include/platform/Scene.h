// SPDX-License-Identifier: MIT
// A scene: a named set of game objects, owned by the engine.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/GameObject.h"

namespace platform {

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  /// Makes a new, active root object in this scene.
  GameObject& CreateGameObject(std::string name = "GameObject");
  /// Objects without a parent, in creation order.
  std::vector<GameObject*> RootObjects() const;
  /// Every object of the scene, in creation order.
  std::vector<GameObject*> AllObjects() const;
  std::size_t ObjectCount() const { return objects_.size(); }
  GameObject* Find(std::string_view name) const;
  /// First component of type T on any object (inactive ones included when asked).
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (auto& o : objects_)
      if (includeInactive || o->ActiveInHierarchy())
        if (auto* c = o->GetComponent<T>()) return c;
    return nullptr;
  }
  /// Moves `root` and all its descendants into scene `to`.
  static void MoveHierarchy(GameObject& root, Scene& to);
  /// True while the engine is unloading this scene.
  bool IsUnloading() const { return unloading_; }

 private:
  friend class Engine;
  friend class GameObject;
  friend class Transform;
  std::unique_ptr<GameObject> Release(GameObject& object);
  void Adopt(std::unique_ptr<GameObject> object);

  std::string name_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  bool unloading_ = false;
};

}  // namespace platform

// SPDX-License-Identifier: MIT
#include "platform/Scene.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Transform.h"

namespace platform {

// Owns its game objects in one flat list and leaves the parent links to their transforms. Creation
// and adoption append to that list, and the lookups walk it front to back, so the earliest of
// several objects with the same name wins. MoveHierarchy hands a subtree to another scene by
// pairing Release with Adopt for each object.
Scene::~Scene() {
  // Children before parents, so that no transform outlives its parent's bookkeeping.
  while (!objects_.empty()) objects_.pop_back();
}

GameObject& Scene::CreateGameObject(std::string name) {
  objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))));
  return *objects_.back();
}

std::vector<GameObject*> Scene::RootObjects() const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (!o->GetTransform().Parent()) out.push_back(o.get());
  return out;
}

std::vector<GameObject*> Scene::AllObjects() const {
  std::vector<GameObject*> out;
  out.reserve(objects_.size());
  for (auto& o : objects_) out.push_back(o.get());
  return out;
}

GameObject* Scene::Find(std::string_view name) const {
  for (auto& o : objects_)
    if (o->Name() == name && !o->IsDestroyPending()) return o.get();
  return nullptr;
}

std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
  auto it = std::find_if(objects_.begin(), objects_.end(), [&](auto& p) { return p.get() == &object; });
  if (it == objects_.end()) return nullptr;
  auto owned = std::move(*it);
  objects_.erase(it);
  return owned;
}

void Scene::MoveHierarchy(GameObject& root, Scene& to) {
  Scene& from = root.GetScene();
  if (&from == &to) return;
  // The list grows while it is walked, hence the index instead of iterators. Parents land before
  // their children: A with children B and C, and D under B, gives A, B, C, D, and the new scene
  // appends them in that order.
  std::vector<GameObject*> subtree{&root};
  for (std::size_t i = 0; i < subtree.size(); ++i) {
    auto& t = subtree[i]->GetTransform();
    for (std::size_t c = 0; c < t.ChildCount(); ++c) subtree.push_back(&t.GetChild(c).GetGameObject());
  }
  for (auto* o : subtree)
    if (auto owned = from.Release(*o)) to.Adopt(std::move(owned));
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
  object->scene_ = this;
  objects_.push_back(std::move(object));
}

}  // namespace platform

// SPDX-License-Identifier: MIT
#include "platform/GameObject.h"

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/Transform.h"

namespace platform {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene) {
  SetName(std::move(name));
  auto transform = std::unique_ptr<Transform>(new Transform());
  transform_ = transform.get();
  transform_->gameObject_ = this;
  components_.push_back(std::move(transform));
  Engine::Current().RegisterComponent(*transform_);
}

GameObject::~GameObject() {
  // Components go in reverse order of addition; the transform, first added, goes last.
  while (!components_.empty()) components_.pop_back();
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
  Component& ref = *component;
  ref.gameObject_ = this;
  components_.push_back(std::move(component));
  Engine::Current().RegisterComponent(ref);
  ref.RefreshState();
  return ref;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshHierarchyState();
}

void GameObject::RefreshHierarchyState() {
  // Top-down: the parent's flag is current when its children are refreshed.
  const Transform* parent = transform_->Parent();
  activeInHierarchy_ = activeSelf_ && (!parent || parent->GetGameObject().activeInHierarchy_);
  // Components may add components or children while they are told; walk by index.
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->RefreshState();
  for (std::size_t i = 0; i < transform_->ChildCount(); ++i)
    transform_->GetChild(i).GetGameObject().RefreshHierarchyState();
}

void GameObject::SetLayer(int layer) {
  layer_ = layer;
  ++Transform::changes_;
}

}  // namespace platform

// SPDX-License-Identifier: MIT
#include "foundation/SceneObjectExtensions.h"

#include <algorithm>
#include <vector>

#include "platform/Collider.h"
#include "platform/Physics.h"

// Clears children, spreads a layer and drops an object onto what lies below it, through static
// helpers that keep no state. Pointer parameters may be null and then nothing happens; reference
// parameters need an existing object. DestroyAllChildren only passes the full child count on to
// DestroyChildren, which does the work.
void SceneObjectExtensions::DestroyAllChildren(platform::Transform* transform) {
  if (transform == nullptr) return;
  DestroyChildren(transform, static_cast<int>(transform->ChildCount()));
}

void SceneObjectExtensions::DestroyChildren(platform::Transform* transform, int count) {
  if (transform == nullptr || count <= 0) return;
  // The count is positive here, so the cast to unsigned cannot wrap. A count of 5 with 3 children
  // gives 3.
  const std::size_t n = std::min(static_cast<std::size_t>(count), transform->ChildCount());
  // The children of the moment of the call, collected before any of them is touched.
  std::vector<platform::GameObject*> doomed;
  doomed.reserve(n);
  for (std::size_t i = 0; i < n; ++i) doomed.push_back(&transform->GetChild(i).GetGameObject());
  for (auto* child : doomed) platform::Destroy(*child);
}

void SceneObjectExtensions::SetLayerRecursively(platform::GameObject* object, int layer) {
  if (object == nullptr) return;
  object->SetLayer(layer);
  platform::Transform& t = object->GetTransform();
  for (std::size_t i = 0; i < t.ChildCount(); ++i) SetLayerRecursively(&t.GetChild(i).GetGameObject(), layer);
}

void SceneObjectExtensions::SetActive(platform::Component& component, bool active) {
  component.GetGameObject().SetActive(active);
}

void SceneObjectExtensions::PinToSurface(platform::GameObject& object) {
  platform::Transform& t = object.GetTransform();
  for (const platform::RaycastHit& hit :
       platform::Physics::RaycastAll(t.Position(), glm::vec3(0.f, -1.f, 0.f), 100.f)) {
    const platform::Collider* collider = hit.collider.Get();
    // The object's own collider is skipped, but a collider on one of its children belongs to
    // another scene object and counts as a surface.
    if (collider == nullptr || &collider->GetGameObject() == &object) continue;
    t.SetPosition(hit.point);
    return;
  }
}

// SPDX-License-Identifier: MIT
#include "platform/CanvasGroup.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace platform {
namespace {

// Calls f on every enabled group from the component's object up, stopping after an object
// whose group ignores its parents.
template <class F>
void ForEachGroup(const Component& component, F&& f) {
  for (const Transform* t = &component.GetTransform(); t; t = t->Parent()) {
    bool stop = false;
    for (CanvasGroup* group : t->GetGameObject().GetComponents<CanvasGroup>()) {
      if (!group->Enabled()) continue;
      f(*group);
      stop = stop || group->ignoreParentGroups;
    }
    if (stop) return;
  }
}

}  // namespace

float CanvasGroup::AlphaAt(const Component& component) {
  float alpha = 1.f;
  ForEachGroup(component, [&](const CanvasGroup& g) { alpha *= std::clamp(g.alpha, 0.f, 1.f); });
  return alpha;
}

bool CanvasGroup::InteractableAt(const Component& component) {
  bool interactable = true;
  ForEachGroup(component, [&](const CanvasGroup& g) { interactable = interactable && g.interactable; });
  return interactable;
}

bool CanvasGroup::BlocksRaycastsAt(const Component& component) {
  bool blocks = true;
  ForEachGroup(component, [&](const CanvasGroup& g) { blocks = blocks && g.blocksRaycasts; });
  return blocks;
}

}  // namespace platform

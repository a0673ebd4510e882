// SPDX-License-Identifier: MIT
// Settings for a whole subtree of interface elements: its alpha multiplies into every graphic
// below, interactable off switches off every selectable below, blocksRaycasts off makes every
// graphic below invisible to touches. Groups above count too unless ignoreParentGroups is set.
#pragma once

#include "platform/Component.h"

namespace platform {

class CanvasGroup : public Component {
 public:
  float alpha = 1.f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  /// Walks the enabled groups from `component`'s object up (stopping after one that ignores its
  /// parents).
  static float AlphaAt(const Component& component);
  static bool InteractableAt(const Component& component);
  static bool BlocksRaycastsAt(const Component& component);
};

}  // namespace platform

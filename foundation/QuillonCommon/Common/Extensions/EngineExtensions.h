// SPDX-License-Identifier: MIT
// Engine helpers of the common framework: transforms, animators, scroll views.
#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "platform/Animator.h"
#include "platform/RectTransform.h"
#include "platform/Task.h"
#include "platform/Transform.h"

namespace QuillonCommon::Common::Extensions {

class EngineExtensions {
 public:
  /// Sets the active state of the transform's scene object.
  static void SetActive(platform::Transform& transform, bool active);
  /// Parents the transform under `parent` (null: a root of its scene) and resets its local pose:
  /// identity rotation, zero position, unit scale.
  static void SetParentWithResetPosition(platform::Transform& transform, platform::Transform* parent);
  /// Plays the state `clipName` and ends after its clip's length times the animator's speed, in
  /// whole milliseconds of game time. Faults with "Not found clip : <name> in animator : <object>"
  /// when the animator's controller has no clip of that state's name (the state was still asked
  /// to play).
  static platform::Task<void> PlayAwaitable(platform::Animator& animator, const std::string& clipName);
  /// Lays every canvas out, then the content position that brings `child` to the origin of the
  /// scroll view's `viewport`: -(viewport's local position + child's local position), in x and y.
  static glm::vec2 FitIntoView(platform::RectTransform& viewport, const platform::Transform& child);
};

}  // namespace QuillonCommon::Common::Extensions

// SPDX-License-Identifier: MIT
// Transform helpers of the common framework.
#pragma once

#include "platform/Transform.h"

namespace QuillonCommon::Common::Extensions {

class EngineExtensions {
 public:
  /// Sets the active state of the transform's scene object.
  static void SetActive(platform::Transform& transform, bool active);
  /// Parents the transform under `parent` (null: a root of its scene) and resets its local pose:
  /// identity rotation, zero position, unit scale.
  static void SetParentWithResetPosition(platform::Transform& transform, platform::Transform* parent);
};

}  // namespace QuillonCommon::Common::Extensions

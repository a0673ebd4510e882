// SPDX-License-Identifier: MIT
// Small tween helpers of the interface.
#pragma once

#include <functional>

#include <glm/vec2.hpp>

#include "platform/RectTransform.h"
#include "platform/Tween.h"

namespace Common {

class Extentions {
 public:
  /// Moves the rect's anchored position from where it is to `target` over `duration` seconds of
  /// real time; the tween's id is the rect; `onComplete` (when given) runs at its end.
  static platform::Tween DoAnchoredPosition(platform::RectTransform& rect, const glm::vec2& target, float duration,
                                            std::function<void()> onComplete);
};

}  // namespace Common

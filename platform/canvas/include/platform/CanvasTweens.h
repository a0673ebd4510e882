// SPDX-License-Identifier: MIT
// Tweens of interface elements. Pose tweens (anchored position, size, punch) take the element's
// Transform as their target, as the Transform shorthands of Tween do, so that one
// Tween::KillByTarget(element's transform) stops every move, scale and turn of the element; a
// graphic's colour and fill tweens take the graphic as their target. Each runs on game time
// unless SetUpdate(Clock::Real) is asked, and dies quietly with its object.
#pragma once

#include <glm/glm.hpp>

#include "platform/Color.h"
#include "platform/Tween.h"

namespace platform {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Transform;

namespace CanvasTweens {

Tween AnchorPos(RectTransform& rect, const glm::vec2& position, float duration);
Tween AnchorPosX(RectTransform& rect, float x, float duration);
Tween AnchorPosY(RectTransform& rect, float y, float duration);
Tween SizeDelta(RectTransform& rect, const glm::vec2& size, float duration);
Tween FillAmount(Image& image, float amount, float duration);
Tween ColorTo(Graphic& graphic, const Color& color, float duration);
/// The alpha alone; red, green and blue are left as they are at each step.
Tween Fade(Graphic& graphic, float alpha, float duration);
Tween Fade(CanvasGroup& group, float alpha, float duration);
/// Shakes the local scale out by `punch` and back, `vibrato` times over `duration`, each swing
/// smaller by `elasticity` (0..1); ends at the scale it started from.
Tween PunchScale(Transform& transform, const glm::vec3& punch, float duration, int vibrato = 10,
                 float elasticity = 1.f);

}  // namespace CanvasTweens
}  // namespace platform

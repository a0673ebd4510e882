// SPDX-License-Identifier: MIT
// Small helpers shared by the screen-element tweens: the element's pose is its Transform, so one
// kill by that Transform stops every move, scale and turn of the element. Every tween of these
// members runs in real time unless a member says otherwise.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/CanvasTweens.h"
#include "platform/Clock.h"
#include "platform/RectTransform.h"
#include "platform/Sequence.h"
#include "platform/Transform.h"
#include "platform/Tween.h"

namespace UI::Animation::GameScreenAnimations::detail {

inline platform::Transform& Pose(platform::RectTransform& element) { return element.GetTransform(); }

/// Snaps the element to an anchored position and a scale.
inline void Snap(platform::RectTransform& element, const glm::vec2& position, const glm::vec3& scale) {
  element.SetAnchoredPosition(position);
  Pose(element).SetLocalScale(scale);
}

inline platform::Tween MoveTo(platform::RectTransform& element, const glm::vec2& position, float duration) {
  return platform::CanvasTweens::AnchorPos(element, position, duration).SetUpdate(platform::Clock::Real);
}

inline platform::Tween ScaleTo(platform::RectTransform& element, const glm::vec3& scale, float duration) {
  return platform::Tween::Scale(Pose(element), scale, duration).SetUpdate(platform::Clock::Real);
}

/// A new real-time sequence bound to the element (it dies with the element's object).
inline platform::Sequence NewSequence(platform::RectTransform& element) {
  return platform::Sequence::Create().SetTarget(Pose(element)).SetUpdate(platform::Clock::Real);
}

/// Kills a stored sequence (if any) and every tween of the element.
inline void KillElement(platform::Tween& stored, platform::RectTransform* element) {
  platform::Tween sequence = stored;
  stored = {};
  sequence.Kill();
  if (element) platform::Tween::KillByTarget(Pose(*element));
}

}  // namespace UI::Animation::GameScreenAnimations::detail

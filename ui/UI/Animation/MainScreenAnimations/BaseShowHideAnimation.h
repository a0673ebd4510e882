// SPDX-License-Identifier: MIT
// The base of the screen-element tweens that show their element when it is enabled and hide it
// on request. When the component is created it records the start poses (VirtualCreate); when
// it is enabled it runs Show (if showOnEnable is set); when it is disabled it kills its tweens
// where they are.
//
// Show and Hide first kill everything running on the element and snap it to the show (hide)
// start pose, then the member starts its own sequence (show) or tweens (hide). Every tween runs
// on the real clock unless a member says otherwise, so the elements animate while the game is
// paused. Pose tweens target the element's Transform: one kill by element stops them all.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/Sequence.h"
#include "platform/Tween.h"
#include "platform/TypeOf.h"

namespace UI::Animation::MainScreenAnimations {

class BaseShowHideAnimation : public platform::Component {
 public:
  /// The animated element (set on the object template).
  platform::Ref<platform::RectTransform> animatedRT;
  /// Run Show whenever the component is enabled.
  bool showOnEnable = true;
  /// Factor on the durations a member marks as multiplied.
  float durationMultiplier = 1.f;
  /// The anchored position snapped to at the start of a show, and of a hide.
  glm::vec2 startPositionShow{0.f};
  glm::vec2 startPositionHide{0.f};
  /// The scale snapped to at the start of a show, and of a hide.
  glm::vec3 startScaleShow{1.f};
  glm::vec3 startScaleHide{1.f};
  /// The current show sequence; empty until the first show.
  platform::Sequence animationSequence;

  /// Records the start poses: the base takes the element's anchored position for both.
  virtual void VirtualCreate();
  /// KillAll, then snaps the element to the show pose; members then start their sequence.
  virtual void Show();
  /// KillAll, then snaps the element to the hide pose; members then start their tweens.
  virtual void Hide();
  /// Kills the show sequence and every tween whose target is the element.
  virtual void KillAll();

  static void Describe(platform::ClassBuilder<BaseShowHideAnimation>& c);

 protected:
  void Awake() override { VirtualCreate(); }
  void OnEnable() override {
    if (showOnEnable) Show();
  }
  void OnDisable() override { KillAll(); }

  /// The element, or null when it is unset or gone (every step then does nothing).
  platform::RectTransform* Element() const { return animatedRT.Get(); }
  /// A new sequence on the real clock, stored as the show sequence.
  platform::Sequence& NewShowSequence();
  /// Sets an element's anchored position and local scale at once.
  static void Snap(platform::RectTransform& rt, const glm::vec2& position, const glm::vec3& scale);
  /// Pose tweens of an element (target: its Transform), on the real clock.
  static platform::Tween ScaleTo(platform::RectTransform& rt, const glm::vec3& scale, float duration);
  static platform::Tween MoveTo(platform::RectTransform& rt, const glm::vec2& position, float duration);
  /// Kills every top-level tween of the element.
  static void KillElement(platform::RectTransform* rt);
};

/// Describes a member of the family that has no fields of its own.
template <class T>
void DescribeShowHideMember(platform::ClassBuilder<T>& c, const char* name) {
  c.Name(name, "Game");
  c.template Base<BaseShowHideAnimation>();
}

}  // namespace UI::Animation::MainScreenAnimations

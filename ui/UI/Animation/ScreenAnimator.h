// SPDX-License-Identifier: MIT
// The show and hide animations of a window: the animators of the window (set in its template)
// get the trigger "show" or "hide", and the returned task ends after the stored length of that
// clip, measured in real time (window animations run at full speed while the game is paused or
// in slow motion: every animator is set to update in unscaled time when the component wakes).
//
// showLength and hideLength are stored in the template: the longest clip named "show" (or
// "hide") among the controllers of windowAnimators, as ComputeLengths works them out (the
// authoring step; nothing computes them while the game runs, and a check test compares them).
#pragma once

#include <vector>

#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/Task.h"
#include "platform/TypeOf.h"

namespace UI::Animation {

class ScreenAnimator : public platform::Component {
 public:
  static constexpr const char* ANIM_SHOW = "show";
  static constexpr const char* ANIM_HIDE = "hide";

  std::vector<platform::Ref<platform::Animator>> windowAnimators;
  float showLength = 0.f;
  float hideLength = 0.f;
  /// Raised when a show (hide) animation's length has passed.
  platform::Event<> onShow;
  platform::Event<> onHide;

  /// Trigger "show" on every animator; ends after showLength seconds of real time, then raises
  /// onShow. The wait uses the process-wide cancellation token.
  platform::Task<void> AnimateShow();
  platform::Task<void> AnimateHide();

  /// The authoring step: the longest "show" and "hide" clip lengths of the animators'
  /// controllers (0 when there is none), stored in showLength and hideLength.
  void ComputeLengths();

  static void Describe(platform::ClassBuilder<ScreenAnimator>& c);

 protected:
  void Awake() override;

 private:
  platform::Task<void> SetTrigger(const char* trigger, float length, platform::Event<>& done);
};

}  // namespace UI::Animation

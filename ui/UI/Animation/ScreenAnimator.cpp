// SPDX-License-Identifier: MIT
#include "ui/UI/Animation/ScreenAnimator.h"

#include <algorithm>
#include <string>

#include "foundation/Core/ExtendedTasks/CancellationSourceRoot.h"
#include "foundation/Core/ExtendedTasks/ExtendedTasks.h"
#include "platform/AnimatorController.h"
#include "platform/Delay.h"

namespace UI::Animation {

// Plays a window's show or hide by triggering all its animators and then waiting a stored time,
// without asking the animators whether they have finished. AnimateShow and AnimateHide share
// SetTrigger and differ in trigger, length and event. The stored lengths must therefore match the
// clips: a value too short raises the event while the window is still moving.
void ScreenAnimator::Awake() {
  for (auto& animator : windowAnimators)
    if (auto* a = animator.Get()) a->SetUpdateMode(platform::AnimatorUpdateMode::UnscaledTime);
}

platform::Task<void> ScreenAnimator::AnimateShow() { return SetTrigger(ANIM_SHOW, showLength, onShow); }
platform::Task<void> ScreenAnimator::AnimateHide() { return SetTrigger(ANIM_HIDE, hideLength, onHide); }

platform::Task<void> ScreenAnimator::SetTrigger(const char* trigger, float length, platform::Event<>& done) {
  for (auto& animator : windowAnimators)
    if (auto* a = animator.Get()) a->SetTrigger(trigger);
  platform::Task<void> wait =
      platform::DelaySeconds(length, Core::ExtendedTasks::CancellationSourceRoot::Token(), platform::Clock::Real);
  platform::Ref<ScreenAnimator> self(this);
  // The event is captured by reference and is a member of this component, so it may be touched
  // only after self.Get() has shown that the component still exists.
  return Core::ExtendedTasks::ExtendedTasks::ContinueWithCurrentContext(wait, [self, &done] {
    if (self.Get()) done.Invoke();
  });
}

// Matches the name of the animator state, not of its clip, across every layer. States without a
// clip and animators without a controller are skipped. If two "show" states have clips of 0.3 s
// and 0.5 s, showLength becomes 0.5, so the wait covers the slower one.
void ScreenAnimator::ComputeLengths() {
  auto longest = [&](const std::string& name) {
    float length = 0.f;
    for (auto& animator : windowAnimators) {
      const auto* a = animator.Get();
      if (!a || !a->Controller()) continue;
      for (const auto& layer : a->Controller()->layers)
        for (const auto& state : layer.states)
          if (state.name == name && state.clip) length = std::max(length, state.clip->length);
    }
    return length;
  };
  showLength = longest(ANIM_SHOW);
  hideLength = longest(ANIM_HIDE);
}

void ScreenAnimator::Describe(platform::ClassBuilder<ScreenAnimator>& c) {
  c.Name("UI.Animation.ScreenAnimator", "Game");
  c.Field("windowAnimators", &ScreenAnimator::windowAnimators);
  c.Field("showLength", &ScreenAnimator::showLength);
  c.Field("hideLength", &ScreenAnimator::hideLength);
}

}  // namespace UI::Animation

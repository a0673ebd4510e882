// SPDX-License-Identifier: MIT
#include "ui/UI/Animation/ResultScreenAnimations/SuccessScreenAnimations/SuccessScreenMoneyAnimation.h"

#include "platform/CanvasTweens.h"
#include "platform/Clock.h"
#include "platform/Delay.h"
#include "platform/Forget.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/Tween.h"

namespace UI::Animation::ResultScreenAnimations::SuccessScreenAnimations {

using platform::Tween;
using platform::CanvasTweens::AnchorPos;

// A coroutine pops the money rows in one by one, and the completion of the last pop hands over to
// a float loop on the root panel. Awake stores the root's pose, which SnapRoot restores before
// either phase moves anything. The entrance is stopped through the cancellation scope in
// entrance_, while tweens are stopped by their target transform. FloatUp, FloatDown and
// StartIddleAnimation then call each other through completion callbacks, so the loop lasts until
// its tweens are killed.
void SuccessScreenMoneyAnimation::Awake() {
  if (auto* rt = rootRT.Get()) {
    startPosition = rt->AnchoredPosition();
    startScale = rt->GetTransform().LocalScale();
  }
}

void SuccessScreenMoneyAnimation::SnapRoot() {
  if (auto* rt = rootRT.Get()) {
    rt->SetAnchoredPosition(startPosition);
    rt->GetTransform().SetLocalScale(startScale);
  }
}

void SuccessScreenMoneyAnimation::KillRoot() {
  if (auto* rt = rootRT.Get()) Tween::KillByTarget(rt->GetTransform());
}

void SuccessScreenMoneyAnimation::KillAll() {
  // The coroutine is cancelled before the tweens are killed, so that it cannot wake later and
  // start new pops on rows that were just stopped.
  if (entrance_) {
    entrance_->Cancel();
    entrance_.reset();
  }
  KillRoot();
  for (const auto& item : itemRTs) {
    if (auto* top = item.TopRT.Get()) Tween::KillByTarget(top->GetTransform());
    if (auto* bottom = item.BottomRT.Get()) Tween::KillByTarget(bottom->GetTransform());
  }
}

void SuccessScreenMoneyAnimation::OnEnable() {
  KillAll();
  // The rows are hidden here, before the entrance begins its first wait, so none shows at full
  // size during the delay.
  for (const auto& item : itemRTs) {
    if (auto* top = item.TopRT.Get()) top->GetTransform().SetLocalScale(glm::vec3(0.f));
    if (auto* bottom = item.BottomRT.Get()) bottom->GetTransform().SetLocalScale(glm::vec3(0.f));
  }
  platform::Forget(StartShowAnimation());
}

platform::Task<void> SuccessScreenMoneyAnimation::StartShowAnimation() {
  // A second call replaces the first entrance instead of running beside it, which would pop each
  // row twice.
  if (entrance_) entrance_->Cancel();
  entrance_ = std::make_unique<platform::CancellationScope>();
  // Kept as a local because entrance_ may be reset while the coroutine is suspended; the later
  // waits use this token and never touch the member.
  const platform::CancellationToken token = entrance_->Token();
  const float m = durationMultiplier;
  SnapRoot();
  co_await platform::DelaySeconds(0.41 * m, token, platform::Clock::Game);
  // With three rows and a multiplier of 1, the pops start 0.41, 0.46 and 0.51 s after the enable.
  // A pop lasts 0.24 s, so neighbouring rows overlap.
  for (std::size_t i = 0; i < itemRTs.size(); ++i) {
    const bool last = i + 1 == itemRTs.size();
    platform::Ref<SuccessScreenMoneyAnimation> self(this);
    // Only the top element of the last row carries the callback that starts the float, so the loop
    // begins once and depends on that row having a TopRT.
    if (auto* top = itemRTs[i].TopRT.Get())
      ShowAnimation(*top, last ? std::function<void()>([self] {
        if (auto* animation = self.Get()) animation->StartIddleAnimation();
      })
                               : std::function<void()>());
    if (auto* bottom = itemRTs[i].BottomRT.Get()) ShowAnimation(*bottom, {});
    co_await platform::DelaySeconds(0.05 * m, token, platform::Clock::Game);
  }
}

// Chains two tweens: 0.21 s up to 1.1, then 0.03 s down to 1, with onComplete called after the
// second. Both callbacks own copies of what they need, and the Ref to the transform ends the chain
// quietly if the element is destroyed in between.
void SuccessScreenMoneyAnimation::ShowAnimation(platform::RectTransform& rt, std::function<void()> onComplete) {
  platform::Transform& t = rt.GetTransform();
  const float m = durationMultiplier;
  platform::Ref<platform::Transform> target(&t);
  Tween::Scale(t, 1.1f, 0.21f * m)
      .SetUpdate(platform::Clock::Real)
      .OnComplete([target, m, onComplete = std::move(onComplete)] {
        auto* transform = target.Get();
        if (!transform) return;
        Tween::Scale(*transform, 1.f, 0.03f * m).SetUpdate(platform::Clock::Real).OnComplete([onComplete] {
          if (onComplete) onComplete();
        });
      });
}

void SuccessScreenMoneyAnimation::StartIddleAnimation() {
  // The rows' own pops are left to end where they are meant to: stopping them here would leave
  // the last row short of its full size.
  if (entrance_) {
    entrance_->Cancel();
    entrance_.reset();
  }
  KillRoot();
  SnapRoot();
  FloatUp();
}

// Scale and position run side by side for the same 1.75 s, so the position tween's completion
// alone drives the next step. The float times are not multiplied by durationMultiplier, and 216 is
// an absolute height, not a distance from startPosition.
void SuccessScreenMoneyAnimation::FloatUp() {
  auto* rt = rootRT.Get();
  if (!rt) return;
  platform::Ref<SuccessScreenMoneyAnimation> self(this);
  Tween::Scale(rt->GetTransform(), 1.1f, 1.75f).SetUpdate(platform::Clock::Real);
  AnchorPos(*rt, {startPosition.x, 216.f}, 1.75f).SetUpdate(platform::Clock::Real).OnComplete([self] {
    if (auto* animation = self.Get()) animation->FloatDown();
  });
}

void SuccessScreenMoneyAnimation::FloatDown() {
  auto* rt = rootRT.Get();
  if (!rt) return;
  platform::Ref<SuccessScreenMoneyAnimation> self(this);
  Tween::Scale(rt->GetTransform(), 1.f, 1.75f).SetUpdate(platform::Clock::Real);
  // Going back through StartIddleAnimation snaps the root to its stored pose every 3.5 s, so small
  // errors cannot build up over many cycles.
  AnchorPos(*rt, startPosition, 1.75f).SetUpdate(platform::Clock::Real).OnComplete([self] {
    if (auto* animation = self.Get()) animation->StartIddleAnimation();
  });
}

void SuccessScreenMoneyAnimation::Describe(platform::ClassBuilder<SuccessScreenMoneyAnimation>& c) {
  c.Name("UI.Animation.ResultScreenAnimations.SuccessScreenAnimations.SuccessScreenMoneyAnimation", "Game");
  c.Field("rootRT", &SuccessScreenMoneyAnimation::rootRT);
  c.Field("itemRTs", &SuccessScreenMoneyAnimation::itemRTs);
  c.Field("durationMultiplier", &SuccessScreenMoneyAnimation::durationMultiplier);
}

}  // namespace UI::Animation::ResultScreenAnimations::SuccessScreenAnimations

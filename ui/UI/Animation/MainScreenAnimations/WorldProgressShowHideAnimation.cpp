// SPDX-License-Identifier: MIT
#include "ui/UI/Animation/MainScreenAnimations/WorldProgressShowHideAnimation.h"

#include "platform/Clock.h"

namespace UI::Animation::MainScreenAnimations {

// Animates two elements together: the base's element, which only scales here, and an optional
// reward icon, which also moves. VirtualCreate records the icon's poses, Show and Hide snap the
// icon to one of them before tweening, and KillAll covers the tweens of both.
void WorldProgressShowHideAnimation::VirtualCreate() {
  BaseShowHideAnimation::VirtualCreate();
  startScaleShow = glm::vec3(0.f);
  startScaleHide = glm::vec3(1.f);
  if (auto* icon = rewardRT.Get()) {
    startRewardRTPositionShow = icon->AnchoredPosition();
    // The hidden pose keeps the icon's own x and takes y -110, the height at which Show leaves it.
    startRewardRTPositionHide = {icon->AnchoredPosition().x, -110.f};
  }
  startRewardRTScaleShow = glm::vec3(0.f);
  startRewardRTScaleHide = glm::vec3(1.f);
}

void WorldProgressShowHideAnimation::Show() {
  BaseShowHideAnimation::Show();
  auto* tracker = Element();
  auto* icon = rewardRT.Get();
  // The icon is snapped before the tracker check, so it is reset even when there is no tracker to
  // animate.
  if (icon) Snap(*icon, startRewardRTPositionShow, startRewardRTScaleShow);
  if (!tracker) return;
  platform::Sequence& sequence = NewShowSequence();
  sequence.AppendInterval(0.11f);
  if (icon) {
    sequence.Append(ScaleTo(*icon, glm::vec3(1.1f), 0.06f))
        .Join(ScaleTo(*tracker, glm::vec3(1.f), 0.2f))
        .Join(MoveTo(*icon, {520.f, -121.f}, 0.06f))
        .Append(ScaleTo(*icon, glm::vec3(1.f), 0.01f))
        .Join(MoveTo(*icon, {520.f, -110.f}, 0.01f));
  } else {
    sequence.Append(ScaleTo(*tracker, glm::vec3(1.f), 0.2f));
  }
  // The callback holds a Ref and looks the tracker up again when the sequence ends, so a tracker
  // destroyed meanwhile is skipped.
  platform::Ref<platform::RectTransform> trackerRef = animatedRT;
  sequence.OnComplete([trackerRef] {
    if (auto* rt = trackerRef.Get()) ScaleTo(*rt, glm::vec3(1.1f), 0.01f);
  });
}

void WorldProgressShowHideAnimation::Hide() {
  BaseShowHideAnimation::Hide();
  auto* icon = rewardRT.Get();
  if (icon) Snap(*icon, startRewardRTPositionHide, startRewardRTScaleHide);
  if (auto* tracker = Element()) ScaleTo(*tracker, glm::vec3(0.f), 0.25f);
  if (icon) {
    MoveTo(*icon, {startPositionHide.x, 0.f}, 0.25f).SetUpdate(platform::Clock::Game);
    ScaleTo(*icon, glm::vec3(0.f), 0.25f);
  }
}

void WorldProgressShowHideAnimation::KillAll() {
  BaseShowHideAnimation::KillAll();
  KillElement(rewardRT.Get());
}

}  // namespace UI::Animation::MainScreenAnimations

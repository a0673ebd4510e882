// SPDX-License-Identifier: MIT
// The progress tracker and its end-reward icon: the tracker grows in while the icon pops to its
// place at the tracker's right; on hide both shrink and the icon slides back (on game time).
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "ui/UI/Animation/MainScreenAnimations/BaseShowHideAnimation.h"

namespace UI::Animation::MainScreenAnimations {

class WorldProgressShowHideAnimation : public BaseShowHideAnimation {
 public:
  /// The reward icon of the tracker (set on the object template; may be absent).
  platform::Ref<platform::RectTransform> rewardRT;
  glm::vec2 startRewardRTPositionShow{0.f};
  glm::vec2 startRewardRTPositionHide{0.f};
  glm::vec3 startRewardRTScaleShow{1.f};
  glm::vec3 startRewardRTScaleHide{1.f};

  void VirtualCreate() override;
  void Show() override;
  void Hide() override;
  /// The base's, then every tween of the reward icon.
  void KillAll() override;

  static void Describe(platform::ClassBuilder<WorldProgressShowHideAnimation>& c) {
    DescribeShowHideMember(c, "UI.Animation.MainScreenAnimations.WorldProgressShowHideAnimation");
    c.Field("rewardRT", &WorldProgressShowHideAnimation::rewardRT);
  }
};

}  // namespace UI::Animation::MainScreenAnimations

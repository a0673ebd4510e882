// SPDX-License-Identifier: MIT
// The level label drops in from above with a squash and goes back up on hide.
#pragma once

#include "ui/UI/Animation/MainScreenAnimations/BaseShowHideAnimation.h"

namespace UI::Animation::MainScreenAnimations {

class LevelLabelShowHideAnimation : public BaseShowHideAnimation {
 public:
  void VirtualCreate() override;
  void Show() override;
  void Hide() override;

  static void Describe(platform::ClassBuilder<LevelLabelShowHideAnimation>& c) {
    DescribeShowHideMember(c, "UI.Animation.MainScreenAnimations.LevelLabelShowHideAnimation");
  }
};

}  // namespace UI::Animation::MainScreenAnimations

// SPDX-License-Identifier: MIT
// The play hint rises in from below and sinks away on hide; its hide scale runs on game time.
#pragma once

#include "ui/UI/Animation/MainScreenAnimations/BaseShowHideAnimation.h"

namespace UI::Animation::MainScreenAnimations {

class SwipeToPlayShowHideAnimation : public BaseShowHideAnimation {
 public:
  void VirtualCreate() override;
  void Show() override;
  void Hide() override;

  static void Describe(platform::ClassBuilder<SwipeToPlayShowHideAnimation>& c) {
    DescribeShowHideMember(c, "UI.Animation.MainScreenAnimations.SwipeToPlayShowHideAnimation");
  }
};

}  // namespace UI::Animation::MainScreenAnimations

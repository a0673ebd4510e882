// SPDX-License-Identifier: MIT
// The swipe hint pops in and shrinks away.
#pragma once

#include "ui/UI/Animation/MainScreenAnimations/BaseShowHideAnimation.h"

namespace UI::Animation::MainScreenAnimations {

class InfinitySwipeShowHideAnimation : public BaseShowHideAnimation {
 public:
  void VirtualCreate() override;
  void Show() override;
  void Hide() override;

  static void Describe(platform::ClassBuilder<InfinitySwipeShowHideAnimation>& c) {
    DescribeShowHideMember(c, "UI.Animation.MainScreenAnimations.InfinitySwipeShowHideAnimation");
  }
};

}  // namespace UI::Animation::MainScreenAnimations

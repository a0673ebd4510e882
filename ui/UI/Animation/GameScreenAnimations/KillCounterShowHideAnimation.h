// SPDX-License-Identifier: MIT
// The kill counter pops in (durations times durationMultiplier) and shrinks away.
#pragma once

#include "ui/UI/Animation/MainScreenAnimations/BaseShowHideAnimation.h"

namespace UI::Animation::GameScreenAnimations {

class KillCounterShowHideAnimation : public MainScreenAnimations::BaseShowHideAnimation {
 public:
  void VirtualCreate() override;
  void Show() override;
  void Hide() override;

  static void Describe(platform::ClassBuilder<KillCounterShowHideAnimation>& c) {
    MainScreenAnimations::DescribeShowHideMember(c, "UI.Animation.GameScreenAnimations.KillCounterShowHideAnimation");
  }
};

}  // namespace UI::Animation::GameScreenAnimations

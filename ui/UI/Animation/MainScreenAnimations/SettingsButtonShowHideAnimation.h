// SPDX-License-Identifier: MIT
// The settings button slides in from the left and back out on hide.
#pragma once

#include "ui/UI/Animation/MainScreenAnimations/BaseShowHideAnimation.h"

namespace UI::Animation::MainScreenAnimations {

class SettingsButtonShowHideAnimation : public BaseShowHideAnimation {
 public:
  void VirtualCreate() override;
  void Show() override;
  void Hide() override;

  static void Describe(platform::ClassBuilder<SettingsButtonShowHideAnimation>& c) {
    DescribeShowHideMember(c, "UI.Animation.MainScreenAnimations.SettingsButtonShowHideAnimation");
  }
};

}  // namespace UI::Animation::MainScreenAnimations

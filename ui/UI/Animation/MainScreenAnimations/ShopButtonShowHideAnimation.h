// SPDX-License-Identifier: MIT
// The shop button slides in from the right and back out on hide.
#pragma once

#include "ui/UI/Animation/MainScreenAnimations/BaseShowHideAnimation.h"

namespace UI::Animation::MainScreenAnimations {

class ShopButtonShowHideAnimation : public BaseShowHideAnimation {
 public:
  void VirtualCreate() override;
  void Show() override;
  void Hide() override;

  static void Describe(platform::ClassBuilder<ShopButtonShowHideAnimation>& c) {
    DescribeShowHideMember(c, "UI.Animation.MainScreenAnimations.ShopButtonShowHideAnimation");
  }
};

}  // namespace UI::Animation::MainScreenAnimations

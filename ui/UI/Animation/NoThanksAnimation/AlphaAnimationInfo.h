// SPDX-License-Identifier: MIT
// One element of a delayed fade-in: its button (locked while hidden), its graphic (faded from
// StartAlpha to EndAlpha); either may be absent.
#pragma once

#include "platform/Graphic.h"
#include "platform/Object.h"
#include "platform/Selectable.h"
#include "platform/TypeOf.h"

namespace UI::Animation::NoThanksAnimation {

struct AlphaAnimationInfo {
  platform::Ref<platform::Button> Button;
  platform::Ref<platform::Graphic> Graphic;
  float StartAlpha = 0.f;
  float EndAlpha = 1.f;

  static void Describe(platform::ClassBuilder<AlphaAnimationInfo>& c) {
    c.Name("UI.Animation.NoThanksAnimation.AlphaAnimationInfo", "Game");
    c.Field("Button", &AlphaAnimationInfo::Button);
    c.Field("Graphic", &AlphaAnimationInfo::Graphic);
    c.Field("StartAlpha", &AlphaAnimationInfo::StartAlpha);
    c.Field("EndAlpha", &AlphaAnimationInfo::EndAlpha);
  }
};

}  // namespace UI::Animation::NoThanksAnimation

// SPDX-License-Identifier: MIT
// The coin-fly settings of a window that starts one (set in its template): how many coin
// sprites, where they appear, how their flight curves bend, and the times of the pop-out, the
// wait before the flight, the flight and the wait after the last coin arrives.
#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

#include "platform/Object.h"
#include "platform/Transform.h"
#include "platform/TypeOf.h"
#include "ui/UI/Animation/AnimationInfo.h"

namespace UI::Animation {

struct MoneyAnimationInfo {
  /// Coin sprites; fewer than 1 counts as 1.
  std::int32_t animationsCoinsCount = 5;
  /// Where the coins appear (its world position).
  platform::Ref<platform::Transform> coinTransform;
  /// The range of the random bend of each flight curve, x and y separately.
  glm::vec2 minBezieOffset{0.f, 0.f};
  glm::vec2 maxBezieOffset{0.f, 0.f};
  AnimationInfo moveAnimationInfo;
  AnimationInfo startMoveAnimationInfo;
  /// Seconds (game time) after the last coin arrives, before the callback.
  float delayAfterAnimation = 0.f;
  /// Seconds (game time) between the pop-out and the flight.
  float delayForStartFly = 0.4f;

  static void Describe(platform::ClassBuilder<MoneyAnimationInfo>& c) {
    c.Name("UI.Animation.MoneyAnimationInfo", "Game");
    c.Field("animationsCoinsCount", &MoneyAnimationInfo::animationsCoinsCount);
    c.Field("coinTransform", &MoneyAnimationInfo::coinTransform);
    c.Field("minBezieOffset", &MoneyAnimationInfo::minBezieOffset);
    c.Field("maxBezieOffset", &MoneyAnimationInfo::maxBezieOffset);
    c.Field("moveAnimationInfo", &MoneyAnimationInfo::moveAnimationInfo);
    c.Field("startMoveAnimationInfo", &MoneyAnimationInfo::startMoveAnimationInfo);
    c.Field("delayAfterAnimation", &MoneyAnimationInfo::delayAfterAnimation);
    c.Field("delayForStartFly", &MoneyAnimationInfo::delayForStartFly);
  }
};

}  // namespace UI::Animation

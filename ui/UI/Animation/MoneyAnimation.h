// SPDX-License-Identifier: MIT
// One coin of a coin fly (the component on the coin template "UI/Coin"): it pops out of its
// start point with a grow, then, once started, flies along a quadratic Bezier curve bent at
// random to its end point in moveAnimationInfo.duration seconds of game time, and reports its
// arrival. A coin whose window goes away (the coin is disabled) is destroyed with its tweens,
// so no coin is left hanging where it stopped.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/TypeOf.h"
#include "ui/UI/Animation/AnimationInfo.h"
#include "ui/UI/Animation/MoneyAnimationInfo.h"

namespace UI::Animation {

class MoneyAnimation : public platform::Component {
 public:
  /// The range of the random pop-out offset.
  glm::vec2 maxOffset{40.f, 40.f};
  glm::vec2 minOffset{-40.f, -40.f};
  AnimationInfo scaleAnimationInfo;

  /// The coins this sprite stands for.
  std::int32_t CoinsCount() const { return coinsCount; }
  bool IsMoving() const { return isMoveAvailable; }

  /// Puts the coin at `position` (world) under `parent`, tiny, and pops it out to a random
  /// offset while it grows to full size.
  void Initialize(const glm::vec3& position, platform::Transform& parent, const MoneyAnimationInfo& info,
                  std::int32_t coinCount);
  /// Calls onStartFly(coins) and starts the flight to `endPosition` (world); onEndFly runs when
  /// it arrives.
  void StartAnimation(const glm::vec3& endPosition, const std::function<void(std::int32_t)>& onStartFly,
                      std::function<void()> onEndFly);

  static void Describe(platform::ClassBuilder<MoneyAnimation>& c);

 protected:
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  std::int32_t coinsCount = 0;
  MoneyAnimationInfo info;
  std::function<void()> endMoveCallback;
  bool isMoveAvailable = false;
  float bezierTime = 0.f;
  float currentTime = 0.f;
  std::vector<glm::vec3> points;
};

}  // namespace UI::Animation

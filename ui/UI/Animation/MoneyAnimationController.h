// SPDX-License-Identifier: MIT
// The coin fly: a reward shown as a handful of coin sprites that pop out of a start point, wait
// a moment, then fly along randomly bent curves to the head-up display's coin counter and
// vanish there; a callback fires a set time after the last coin arrives. The flight and its
// waits are game time. Bound once in the interface scene.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/CancellationToken.h"
#include "platform/Ctor.h"
#include "platform/IDisposable.h"
#include "platform/IInitializable.h"
#include "platform/Task.h"
#include "platform/Transform.h"
#include "ui/UI/Animation/MoneyAnimation.h"
#include "ui/UI/Animation/MoneyAnimationInfo.h"

// The head-up display's coin counter is the coins' target where the interface has one.
#if __has_include("ui/UI/Hud/HudController.h")
#include "ui/UI/Hud/HudController.h"
namespace UI::Animation {
using CoinCounter = Hud::HudController;
}
#else
namespace UI::Animation {
/// Without a head-up display the coins fly to the top right corner of the screen.
class CoinCounter {
 public:
  glm::vec3 MoneyBarPosition() const;
  void Bounce() {}
};
}  // namespace UI::Animation
#endif

namespace UI::Animation {

class MoneyAnimationController : public platform::IInitializable, public platform::IDisposable {
 public:
  using InjectCtor = platform::Ctor<CoinCounter*>;
  /// `hudController` may be null: the coins then fly to the top right corner of the screen.
  explicit MoneyAnimationController(CoinCounter* hudController);
  ~MoneyAnimationController() override;

  void Initialize() override {}
  void Dispose() override {}

  /// The coins each of `coins` sprites stands for: reward / coins each (truncated), the rest on
  /// the last. Fewer than 1 coin counts as 1.
  static std::vector<std::int32_t> CoinShares(std::int32_t reward, std::int32_t coins);

  /// Runs the coin fly: makes the coins from `coinTemplate` (a template path, its root holding a
  /// MoneyAnimation) under `moneyContainer` at info.coinTransform, waits info.delayForStartFly,
  /// then flies each to the coin counter (onStartFly(coins) as each leaves); callback runs
  /// info.delayAfterAnimation after the last one arrives. The task ends once every coin has
  /// left; cancelling `token` (the window that runs it is disabled) stops it where it is.
  platform::Task<void> StartCoinAnimation(MoneyAnimationInfo info, std::int32_t reward, std::function<void()> callback,
                                          std::function<void(std::int32_t)> onStartFly,
                                          platform::Transform& moneyContainer, std::string coinTemplate,
                                          platform::CancellationToken token = {});

  /// Where the coins fly to: the coin counter's label (world position).
  glm::vec3 MoneyBarPosition() const;
  /// The coin counter's bounce.
  void BounceCounter();

 private:
  CoinCounter* hudController_;
};

}  // namespace UI::Animation

// SPDX-License-Identifier: MIT
#include "ui/UI/Animation/MoneyAnimationController.h"

#include <algorithm>
#include <memory>

#include "foundation/Common/Utils.h"
#include "platform/Clock.h"
#include "platform/Delay.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Screen.h"
#include "platform/Sequence.h"
#include "platform/Templates.h"
#include "platform/Tween.h"

namespace UI::Animation {

#if !__has_include("ui/UI/Hud/HudController.h")
// Turns a reward into coin sprites, splits the amount among them and sends them to the coin
// counter. StartCoinAnimation is a coroutine: it makes and initializes all the coins, waits, then
// starts every surviving coin in one pass. From there each coin's own arrival callback destroys
// it, and the last one also starts the delay before the caller's callback. Objects that could
// vanish during the wait are held through Refs and checked again afterwards.
glm::vec3 CoinCounter::MoneyBarPosition() const {
  // The target lies 120 units in from the right and top edges: a 1080 by 1920 screen gives (960,
  // 1800, 0).
  return {static_cast<float>(platform::Screen::Width()) - 120.f, static_cast<float>(platform::Screen::Height()) - 120.f,
          0.f};
}
#endif

MoneyAnimationController::MoneyAnimationController(CoinCounter* hudController) : hudController_(hudController) {
  Common::Utils::InitBezier();
}

// The closing delay is a sequence with this controller as its id; killing it keeps the caller's
// callback from running after the controller has gone.
MoneyAnimationController::~MoneyAnimationController() { platform::Tween::KillById(this); }

std::vector<std::int32_t> MoneyAnimationController::CoinShares(std::int32_t reward, std::int32_t coins) {
  const std::int32_t n = std::max(coins, 1);
  const std::int32_t share = reward / n;
  std::vector<std::int32_t> shares(static_cast<std::size_t>(n), share);
  // The last sprite takes the remainder, so the shares add up to the reward: 17 over 5 gives 3, 3,
  // 3, 3, 5, and 3 over 5 gives 0, 0, 0, 0, 3.
  shares.back() = reward - share * (n - 1);
  return shares;
}

glm::vec3 MoneyAnimationController::MoneyBarPosition() const {
  if (hudController_ != nullptr) return hudController_->MoneyBarPosition();
  return CoinCounter{}.MoneyBarPosition();
}

void MoneyAnimationController::BounceCounter() {
  if (hudController_ != nullptr) hudController_->Bounce();
}

platform::Task<void> MoneyAnimationController::StartCoinAnimation(MoneyAnimationInfo info, std::int32_t reward,
                                                                  std::function<void()> callback,
                                                                  std::function<void(std::int32_t)> onStartFly,
                                                                  platform::Transform& moneyContainer,
                                                                  std::string coinTemplate,
                                                                  platform::CancellationToken token) {
  if (info.animationsCoinsCount < 1) {
    platform::Log::Warning("The coin fly has {} coins; one coin flies instead", info.animationsCoinsCount);
    info.animationsCoinsCount = 1;
  }
  const std::vector<std::int32_t> shares = CoinShares(reward, info.animationsCoinsCount);
  // The container arrives by reference and may be destroyed during the wait, so this Ref is what
  // gets tested after it.
  platform::Ref<platform::Transform> container(&moneyContainer);
  const platform::Transform* start = info.coinTransform.Get();
  const glm::vec3 from = start ? start->Position() : moneyContainer.Position();

  std::vector<platform::Ref<MoneyAnimation>> coins;
  for (const std::int32_t count : shares) {
    MoneyAnimation* coin = nullptr;
    try {
      platform::GameObject& object =
          platform::Templates::Instantiate(coinTemplate, moneyContainer.GetGameObject().GetScene());
      coin = object.GetComponent<MoneyAnimation>();
      if (!coin) {
        platform::Log::Error("The coin template '{}' has no MoneyAnimation", coinTemplate);
        platform::Destroy(object);
      }
    } catch (const std::exception& e) {
      platform::Log::Error("The coin template '{}' could not be made: {}", coinTemplate, e.what());
    }
    // A template that cannot be made or has no MoneyAnimation ends the task here, before any
    // flight, so neither onStartFly nor callback runs.
    if (!coin) co_return;
    coin->Initialize(from, moneyContainer, info, count);
    coins.emplace_back(coin);
  }

  co_await platform::DelaySeconds(info.delayForStartFly, token, platform::Clock::Game);
  if (!container.IsValid()) co_return;

  // There is at least one coin here, since CoinShares returns at least one share and a failed coin
  // has already ended the task, so the subtraction cannot wrap.
  const std::size_t last = coins.size() - 1;
  for (std::size_t i = 0; i < coins.size(); ++i) {
    MoneyAnimation* coin = coins[i].Get();
    if (!coin) continue;
    platform::Ref<MoneyAnimation> ref = coins[i];
    // The callback runs long after this loop, so it takes copies of what it needs and a Ref to the
    // coin. It also holds this, so the controller must outlive the flights.
    coin->StartAnimation(MoneyBarPosition(), onStartFly, [this, ref, isLast = i == last, info, callback] {
      if (isLast) {
        // The delay belongs to the controller and not to the coin, so destroying the coin below
        // does not cut it short.
        platform::Sequence::Create().AppendInterval(info.delayAfterAnimation).SetId(this).OnComplete([callback] {
          if (callback) callback();
        });
      }
      if (auto* arrived = ref.Get()) platform::Destroy(arrived->GetGameObject());
    });
  }
}

}  // namespace UI::Animation

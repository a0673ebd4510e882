// SPDX-License-Identifier: MIT
#include "gameplay/Game/Environment/BonusWallsManager.h"

#include <cmath>

#include "foundation/Signals/ChangeBonusMultiplierSignal.h"
#include "foundation/Signals/LevelFinishImmediatelySignal.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Tween.h"

namespace Game::Environment {

void BonusWallsManager::Constructor(platform::SignalBus& signalBus) { signalBus_ = &signalBus; }

void BonusWallsManager::Awake() {
  // NaN has to be caught by isfinite, since NaN < 0 is false and would pass the second test. Zero
  // is accepted and gives a timeout with no delay.
  if (!std::isfinite(timout) || timout < 0.f) {
    platform::Log::Warning("BonusWallsManager '{}': timout {} is not a time; 3 s is used", GetGameObject().Name(),
                           timout);
    // Written back into the field itself, because ChangeMultiplier reads it each time it starts
    // the delay.
    timout = 3.f;
  }
  RefreshWalls();
  Subsctibe();
}

void BonusWallsManager::OnDestroy() {
  Unsubscribe();
  platform::Tween::KillById(kTimeoutTweenId);
}

void BonusWallsManager::RefreshWalls() {
  for (const auto& ref : walls)
    if (BonusWallData* wall = ref.Get()) wall->RefreshWall();
}

void BonusWallsManager::Subsctibe() {
  // Dropping the old subscriptions first lets this be called again without one wall's break being
  // handled twice.
  Unsubscribe();
  if (Controllers::JesterNPC* jester = jesterNpc.Get()) {
    subscriptions_.push_back(jester->OnNPCHitted.SubscribeScoped([this] { OnNpcHitted(); }));
  } else {
    platform::Log::Error("BonusWallsManager '{}' has no jesterNpc: the finale never starts", GetGameObject().Name());
  }
  for (const auto& ref : walls) {
    BonusWallData* wall = ref.Get();
    if (!wall) {
      platform::Log::Warning("BonusWallsManager '{}' lists a missing wall; it is skipped", GetGameObject().Name());
      // The rest of the list is still subscribed, so one empty entry costs only its own wall.
      continue;
    }
    subscriptions_.push_back(wall->OnWallBroken.SubscribeScoped([this](float scoreMod) { OnWallBroken(scoreMod); }));
  }
}

void BonusWallsManager::Unsubscribe() {
  for (auto& subscription : subscriptions_) subscription.Reset();
  subscriptions_.clear();
}

void BonusWallsManager::OnNpcHitted() { ChangeMultiplier(1.f); }

void BonusWallsManager::OnWallBroken(float scoreMod) { ChangeMultiplier(scoreMod); }

void BonusWallsManager::ChangeMultiplier(float value) {
  // Keeps a late event from sending another multiplier or starting a new timeout once the finish
  // is decided.
  if (finished_) return;
  // The pending timeout must go before the new one starts under the same id. With timout 3, a
  // launch at 0 s and a wall at 2 s finish the level at 5 s, not at 3 s.
  platform::Tween::KillById(kTimeoutTweenId);
  if (signalBus_) {
    signalBus_->Fire(Signals::ChangeBonusMultiplierSignal{value});
  } else {
    platform::Log::Error("BonusWallsManager '{}' has no signal bus: the multiplier {} is not sent",
                         GetGameObject().Name(), value);
  }
  // Game time, bound to the manager's object as well: it dies with the level.
  platform::Tween::DelayedCall(timout, [this] { Finish(); }).SetId(kTimeoutTweenId).SetTarget(GetGameObject());
}

void BonusWallsManager::Finish() {
  if (finished_) return;
  // Set before the signal goes out, so a handler that leads back into ChangeMultiplier or Finish
  // returns at once. It stays set even when there is no bus, so the finish is attempted only once.
  finished_ = true;
  Unsubscribe();
  if (!signalBus_) {
    platform::Log::Error("BonusWallsManager '{}' has no signal bus: the level cannot be finished",
                         GetGameObject().Name());
    return;
  }
  signalBus_->Fire(Signals::LevelFinishImmediatelySignal{});
}

void BonusWallsManager::Describe(platform::ClassBuilder<BonusWallsManager>& c) {
  c.Name("Game.Environment.BonusWallsManager", "Game");
  c.Field("walls", &BonusWallsManager::walls);
  c.Field("timout", &BonusWallsManager::timout);
  c.Field("jesterNpc", &BonusWallsManager::jesterNpc);
}

}  // namespace Game::Environment

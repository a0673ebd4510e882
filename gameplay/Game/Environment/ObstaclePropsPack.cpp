// SPDX-License-Identifier: MIT
#include "gameplay/Game/Environment/ObstaclePropsPack.h"

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace Game::Environment {

// Listens to the listed obstacles and reports a single trigger on the first hit. Awake subscribes,
// the first hit drops the subscriptions, and OnDestroy drops what remains so that no callback
// reaches a destroyed pack. The active flag plays no part: a hit counts whether or not Initialize
// has run.
ObstaclePropsPack::ObstaclePropsPack() = default;
ObstaclePropsPack::~ObstaclePropsPack() = default;

void ObstaclePropsPack::Awake() {
  subscriptions_.clear();
  for (const auto& ref : obstacles) {
    CollisionDetector* obstacle = ref.Get();
    if (!obstacle) {
      platform::Log::Warning("ObstaclePropsPack '{}' lists a missing obstacle; it is skipped", GetGameObject().Name());
      continue;
    }
    subscriptions_.push_back(obstacle->OnHitSomething.SubscribeScoped([this] { OnHitSomething(); }));
  }
}

void ObstaclePropsPack::OnDestroy() { StopListening(); }

void ObstaclePropsPack::StopListening() {
  for (auto& subscription : subscriptions_) subscription.Reset();
  subscriptions_.clear();
}

void ObstaclePropsPack::OnHitSomething() {
  if (isTriggered_) return;
  StopListening();
  // Set before the event is raised, so handlers already read IsTriggered as true and a further hit
  // they cause returns early.
  isTriggered_ = true;
  onTriggered_.Invoke(*this);
}

void ObstaclePropsPack::Describe(platform::ClassBuilder<ObstaclePropsPack>& c) {
  c.Name("Game.Environment.ObstaclePropsPack", "Game");
  c.Field("obstacles", &ObstaclePropsPack::obstacles);
}

}  // namespace Game::Environment

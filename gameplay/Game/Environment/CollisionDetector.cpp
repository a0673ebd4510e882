// SPDX-License-Identifier: MIT
#include "gameplay/Game/Environment/CollisionDetector.h"

#include "platform/GameObject.h"
#include "platform/LayerMask.h"
#include "platform/Time.h"

namespace Game::Environment {

void CollisionDetector::Start() {
  timeStartLevel_ = platform::Time::GameTime();
  // NameToLayer returns a layer index, not a bit mask, which is why it can be compared directly
  // with Layer() in OnCollisionEnter.
  currentLayerMask_ = platform::LayerMask::NameToLayer(kLayerName);
  GetGameObject().SetLayer(currentLayerMask_);
}

void CollisionDetector::OnCollisionEnter(const platform::Collision& collision) {
  // Contacts before the start belong to the scene being built.
  if (!HasStarted()) return;
  const platform::GameObject* other = collision.gameObject.Get();
  // A collision with no object left falls through and may still count.
  if (other && other->Layer() == currentLayerMask_) return;
  // Subtracted as doubles before narrowing, so a long game time loses no precision: 100.15 - 100
  // is ignored, 100.3 - 100 counts.
  if (static_cast<float>(platform::Time::GameTime() - timeStartLevel_) < kSettleSeconds) return;
  OnHitSomething();
}

void CollisionDetector::Describe(platform::ClassBuilder<CollisionDetector>& c) {
  c.Name("Game.Environment.CollisionDetector", "Game");
}

}  // namespace Game::Environment

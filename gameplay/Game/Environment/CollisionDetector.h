// SPDX-License-Identifier: MIT
// One piece of an obstacle pack. It reports the collisions that count as the pack being
// knocked: not those with another piece of a pack (every piece moves itself to the layer
// "CollisionDetector" when it starts), and none in its first 0.2 s of game time, while a freshly
// loaded scene settles. Main thread.
#pragma once

#include "platform/Collision.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/ICollisionListener.h"
#include "platform/TypeOf.h"

namespace Game::Environment {

class CollisionDetector : public platform::Component, public platform::ICollisionListener {
 public:
  static constexpr const char* kLayerName = "CollisionDetector";
  /// Seconds of game time after the start in which collisions are ignored.
  static constexpr float kSettleSeconds = 0.2f;

  /// A collision that counts.
  platform::Event<> OnHitSomething;

  /// Game time at its start.
  double TimeStartLevel() const { return timeStartLevel_; }
  /// The index of the layer "CollisionDetector".
  int CurrentLayerMask() const { return currentLayerMask_; }

  void OnCollisionEnter(const platform::Collision& collision) override;

  static void Describe(platform::ClassBuilder<CollisionDetector>& c);

 protected:
  void Start() override;

 private:
  double timeStartLevel_ = 0.0;
  int currentLayerMask_ = 0;
};

}  // namespace Game::Environment

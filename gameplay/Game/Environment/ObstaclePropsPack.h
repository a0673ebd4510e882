// SPDX-License-Identifier: MIT
// A pack of obstacles that counts as a route trigger once anything knocks into one of its pieces
// (see CollisionDetector). It may be knocked before its route point is entered; the point then
// counts it done at once. Triggered stays for the rest of the level. Main thread.
#pragma once

#include <vector>

#include "gameplay/Game/Environment/CollisionDetector.h"
#include "gameplay/Game/Movement/Triggers/TriggerableContainer.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/TypeOf.h"

namespace Game::Environment {

class ObstaclePropsPack : public Movement::Triggers::TriggerableContainer, public Movement::Triggers::ITriggerable {
 public:
  /// The pack's pieces.
  std::vector<platform::Ref<CollisionDetector>> obstacles;

  ObstaclePropsPack();
  ~ObstaclePropsPack() override;

  Movement::Triggers::ITriggerable* Triggerable() override { return this; }
  bool IsTriggered() const override { return isTriggered_; }
  Movement::Triggers::ETriggerType Type() const override { return Movement::Triggers::ETriggerType::Obstacle; }
  bool IsInitialized() const override { return isInitialized_; }
  platform::Event<Movement::Triggers::ITriggerable&>& OnTriggered() override { return onTriggered_; }
  /// Marks the pack active; whether it is triggered does not change.
  void Initialize() override { isInitialized_ = true; }
  /// Marks the pack inactive; whether it is triggered does not change.
  void Reset() override { isInitialized_ = false; }

  static void Describe(platform::ClassBuilder<ObstaclePropsPack>& c);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnHitSomething();
  void StopListening();

  platform::Event<Movement::Triggers::ITriggerable&> onTriggered_;
  std::vector<platform::ScopedSubscription> subscriptions_;
  bool isTriggered_ = false;
  bool isInitialized_ = false;
};

}  // namespace Game::Environment

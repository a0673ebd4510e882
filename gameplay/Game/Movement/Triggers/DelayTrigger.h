// SPDX-License-Identifier: MIT
// A stand-in route trigger for level scenes: once activated it is done after `delaySeconds` of
// game time (so it waits through slow motion and pauses). A delay of 0 or less is done at once,
// inside Initialize().
#pragma once

#include "gameplay/Game/Movement/Triggers/TriggerableContainer.h"
#include "platform/TypeOf.h"

namespace Game::Movement::Triggers {

class DelayTrigger : public TriggerableContainer, public ITriggerable {
 public:
  /// Game-time seconds from Initialize() to done.
  float delaySeconds = 1.f;
  ETriggerType triggerType = ETriggerType::Hostile;

  ITriggerable* Triggerable() override { return this; }

  bool IsTriggered() const override { return isTriggered_; }
  ETriggerType Type() const override { return triggerType; }
  bool IsInitialized() const override { return isInitialized_; }
  platform::Event<ITriggerable&>& OnTriggered() override { return onTriggered_; }
  void Initialize() override;
  void Reset() override;

  /// Game time left until done; 0 once done or while inactive.
  float TimeLeft() const { return isInitialized_ && !isTriggered_ ? timeLeft_ : 0.f; }

  void Update() override;

  static void Describe(platform::ClassBuilder<DelayTrigger>& c);

 private:
  void Complete();

  platform::Event<ITriggerable&> onTriggered_;
  float timeLeft_ = 0.f;
  bool isInitialized_ = false;
  bool isTriggered_ = false;
};

}  // namespace Game::Movement::Triggers

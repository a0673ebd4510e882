// SPDX-License-Identifier: MIT
#include "gameplay/Game/Movement/Triggers/DelayTrigger.h"

#include "platform/Time.h"

namespace Game::Movement::Triggers {

// Counts game time down in Update from Initialize until Complete raises the event. Reset returns
// the trigger to idle without raising it, so that Initialize can start a fresh countdown.
void DelayTrigger::Initialize() {
  if (isInitialized_) return;
  isInitialized_ = true;
  timeLeft_ = delaySeconds;
  if (timeLeft_ <= 0.f) Complete();
}

void DelayTrigger::Reset() {
  isInitialized_ = false;
  isTriggered_ = false;
  timeLeft_ = 0.f;
}

void DelayTrigger::Update() {
  if (!isInitialized_ || isTriggered_) return;
  timeLeft_ -= platform::Time::DeltaTime();
  if (timeLeft_ <= 0.f) Complete();
}

void DelayTrigger::Complete() {
  // Set before the event is raised, so listeners already see the trigger as done.
  isTriggered_ = true;
  timeLeft_ = 0.f;
  onTriggered_.Invoke(*this);
}

void DelayTrigger::Describe(platform::ClassBuilder<DelayTrigger>& c) {
  c.Name("Game.Movement.Triggers.DelayTrigger", "Game");
  c.Field("delaySeconds", &DelayTrigger::delaySeconds);
  c.Field("triggerType", &DelayTrigger::triggerType);
}

}  // namespace Game::Movement::Triggers

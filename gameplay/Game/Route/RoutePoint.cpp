// SPDX-License-Identifier: MIT
#include "gameplay/Game/Route/RoutePoint.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "gameplay/Game/Movement/Triggers/IKillCamTrigger.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace Game::Levels {

using Movement::Triggers::ETriggerType;
using Movement::Triggers::IKillCamTrigger;

// Activates a route point's triggers and counts them down until the point is done. EnterPoint
// subscribes to each trigger before initialising it, and a report comes back through
// ProcessTriggerActivation, which drops the trigger from pending_ and lowers the counter.
// Completion events are raised from those two methods, and ExitPoint raises the general one again
// if nothing is left. Clearing pending_ ends the subscriptions, so teardown and re-entry both go
// through ReleaseAll.
RoutePoint::~RoutePoint() { ReleaseAll(); }

glm::vec3 RoutePoint::Position() const { return GetTransform().Position(); }

int RoutePoint::KillCamTriggersCount() {
  // A flag, not a zero test, marks the count as made: ProcessTriggerActivation lowers the same
  // field, so a count that has come down to 0 must not be mistaken for one not yet made.
  if (!killCamCounted_) {
    killCamTriggersCount_ = CountKillCamTriggers();
    killCamCounted_ = true;
  }
  return killCamTriggersCount_;
}

void RoutePoint::Awake() { KillCamTriggersCount(); }

void RoutePoint::OnDestroy() { ReleaseAll(); }

RoutePoint::ITriggerable& RoutePoint::RequireTrigger(std::size_t index) const {
  // The index must be below the container count, since operator[] does not check it.
  auto* container = triggerContainers[index].Get();
  auto* trigger = container ? container->Triggerable() : nullptr;
  if (!trigger)
    throw std::logic_error(
        fmt::format("Route point '{}' has no trigger in container {}", GetGameObject().Name(), index));
  return *trigger;
}

void RoutePoint::EnterPoint() {
  KillCamTriggersCount();
  // Old subscriptions go first; otherwise a second entry would listen twice to the same trigger.
  ReleaseAll();
  triggersLeftToActivate_ = 0;
  // While the containers are being activated, a trigger that is done inside its own Initialize()
  // is counted down at once, but the point cannot be done before every trigger has been counted.
  entering_ = true;
  try {
    for (std::size_t i = 0; i < triggerContainers.size(); ++i) {
      ITriggerable& trigger = RequireTrigger(i);
      // Counted and subscribed before Initialize, so a trigger that finishes inside it finds its
      // entry. With two triggers, the first finishing at once takes the count from 1 to 0 and
      // raises nothing; the second brings it back to 1.
      ++triggersLeftToActivate_;
      pending_.push_back(ActiveTrigger{
          &trigger, trigger.OnTriggered().SubscribeScoped([this](ITriggerable& t) { ProcessTriggerActivation(t); })});
      trigger.Initialize();
    }
    // An obstacle knocked over before its point was entered does not hold the run; one already
    // counted down by its own report is not counted twice.
    for (std::size_t i = 0; i < pending_.size();) {
      ITriggerable& trigger = *pending_[i].trigger;
      if (trigger.IsTriggered() && trigger.Type() == ETriggerType::Obstacle) {
        // Erasing moves the next entry into slot i, so i advances only when nothing was removed.
        pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
        --triggersLeftToActivate_;
      } else {
        ++i;
      }
    }
  } catch (...) {
    // Left set, the flag would keep later reports from raising OnAllTriggersActivated.
    entering_ = false;
    throw;
  }
  entering_ = false;
  // A point with no containers raises nothing here; ExitPoint does it for such a point.
  if (!triggerContainers.empty() && triggersLeftToActivate_ <= 0) OnAllTriggersActivated.Invoke();
}

void RoutePoint::ExitPoint() {
  if (triggersLeftToActivate_ <= 0) OnAllTriggersActivated.Invoke();
}

void RoutePoint::ProcessTriggerActivation(ITriggerable& trigger) {
  const auto it =
      std::find_if(pending_.begin(), pending_.end(), [&](const ActiveTrigger& a) { return a.trigger == &trigger; });
  if (it == pending_.end()) return;
  pending_.erase(it);
  --triggersLeftToActivate_;

  if (IsKillCamTrigger(trigger)) {
    KillCamTriggersCount();
    // With two kill-cam triggers, the first report leaves 1 and raises nothing; the second reaches
    // 0 and raises the event.
    if (--killCamTriggersCount_ <= 0 && GetTriggerableContainer(trigger)) {
      auto* killCam = dynamic_cast<IKillCamTrigger*>(&trigger);
      OnAllKillCamTriggersActivated.Invoke(killCam->KillCamTransform());
    }
  }
  if (triggersLeftToActivate_ <= 0 && !entering_) OnAllTriggersActivated.Invoke();
}

bool RoutePoint::IsKillCamTrigger(const ITriggerable& trigger) {
  return dynamic_cast<const IKillCamTrigger*>(&trigger) != nullptr;
}

Movement::Triggers::TriggerableContainer* RoutePoint::GetTriggerableContainer(const ITriggerable& trigger) const {
  for (const auto& ref : triggerContainers) {
    auto* container = ref.Get();
    if (container && container->Triggerable() == &trigger) return container;
  }
  return nullptr;
}

int RoutePoint::CountKillCamTriggers() const {
  int count = 0;
  for (const auto& ref : triggerContainers) {
    auto* container = ref.Get();
    auto* trigger = container ? container->Triggerable() : nullptr;
    if (trigger && IsKillCamTrigger(*trigger)) ++count;
  }
  return count;
}

void RoutePoint::ReleaseAll() { pending_.clear(); }

void RoutePoint::Describe(platform::ClassBuilder<RoutePoint>& c) {
  c.Name("Game.Levels.RoutePoint", "Game");
  c.Field("lookAtPointOffset", &RoutePoint::lookAtPointOffset);
  c.Field("shouldWaitForAllTriggers", &RoutePoint::shouldWaitForAllTriggers);
  c.Field("triggerContainers", &RoutePoint::triggerContainers);
  c.Field("type", &RoutePoint::type);
}

}  // namespace Game::Levels

// SPDX-License-Identifier: MIT
// One point of a level's route, a component on the point's scene object (its world position is
// the point's). When the run makes the point current, EnterPoint activates the point's triggers;
// the point counts those still to be done and raises OnAllTriggersActivated when none is left,
// and OnAllKillCamTriggersActivated when its last kill-cam trigger is done. Main thread.
#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "gameplay/Game/Movement/ERoutePointType.h"
#include "gameplay/Game/Movement/Triggers/TriggerableContainer.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/TypeOf.h"

namespace platform {
class Transform;
}  // namespace platform

namespace Game::Levels {

class RoutePoint : public platform::Component {
 public:
  using ITriggerable = Movement::Triggers::ITriggerable;
  using TriggerableContainer = Movement::Triggers::TriggerableContainer;

  /// From the point to where the camera looks while this point is current.
  glm::vec3 lookAtPointOffset{0.f, 1.6f, 0.f};
  /// On arrival at the following point, the run waits until this point's triggers are all done.
  bool shouldWaitForAllTriggers = false;
  /// The point's triggers, in order; every entry must carry a trigger.
  std::vector<platform::Ref<TriggerableContainer>> triggerContainers;
  Movement::ERoutePointType type = Movement::ERoutePointType::None;

  /// All triggers of the point are done (raised at most once per entry while triggers report,
  /// and again by each ExitPoint that finds none left).
  platform::Event<> OnAllTriggersActivated;
  /// The last kill-cam trigger of the point is done; carries the transform the camera follows.
  platform::Event<platform::Transform*> OnAllKillCamTriggersActivated;

  RoutePoint() = default;
  ~RoutePoint() override;
  RoutePoint(const RoutePoint&) = delete;
  RoutePoint& operator=(const RoutePoint&) = delete;

  glm::vec3 Position() const;
  bool ShouldWaitForAllTriggers() const { return shouldWaitForAllTriggers; }
  Movement::ERoutePointType Type() const { return type; }
  int TriggersLeftToActivate() const { return triggersLeftToActivate_; }
  void SetTriggersLeftToActivate(int value) { triggersLeftToActivate_ = value; }
  /// Kill-cam triggers of this point not yet done; counted once, when the point wakes.
  int KillCamTriggersCount();

  /// Activates the point's triggers. Throws std::logic_error for a container without a trigger.
  void EnterPoint();
  /// Raises OnAllTriggersActivated when no trigger is left; called on arrival at the next point.
  void ExitPoint();
  /// Handler of each trigger's OnTriggered; a trigger already counted down is ignored.
  void ProcessTriggerActivation(ITriggerable& trigger);

  static bool IsKillCamTrigger(const ITriggerable& trigger);
  /// The first container, in order, whose trigger is `trigger`; null when none.
  TriggerableContainer* GetTriggerableContainer(const ITriggerable& trigger) const;
  int CountKillCamTriggers() const;

  void Awake() override;
  void OnDestroy() override;

  static void Describe(platform::ClassBuilder<RoutePoint>& c);

 private:
  // A trigger still to report and the point's subscription to it, which ends when the entry
  // goes (a trigger destroyed first, such as an enemy with its object, leaves nothing to end).
  struct ActiveTrigger {
    ITriggerable* trigger = nullptr;
    platform::ScopedSubscription subscription;
  };

  ITriggerable& RequireTrigger(std::size_t index) const;
  void ReleaseAll();

  std::vector<ActiveTrigger> pending_;
  int triggersLeftToActivate_ = 0;
  int killCamTriggersCount_ = 0;
  bool killCamCounted_ = false;
  bool entering_ = false;
};

}  // namespace Game::Levels

// SPDX-License-Identifier: MIT
// Something a route point waits for: an enemy, a wave, an obstacle pack, the helicopter, a skin
// pick-up, the in-game shop stop. The point activates it on entry and counts it done when it
// raises OnTriggered.
#pragma once

#include "gameplay/Game/Movement/Triggers/ETriggerType.h"
#include "platform/Event.h"

namespace Game::Movement::Triggers {

class ITriggerable {
 public:
  virtual ~ITriggerable() = default;

  /// The trigger has done its job.
  virtual bool IsTriggered() const = 0;
  virtual ETriggerType Type() const = 0;
  virtual bool IsInitialized() const = 0;
  /// Raised once when the trigger is done, with the trigger itself; may be raised from inside
  /// Initialize() when there is nothing to do. Main thread.
  virtual platform::Event<ITriggerable&>& OnTriggered() = 0;
  /// Activates the trigger; called when its route point is entered.
  virtual void Initialize() = 0;
  /// Back to inactive. The route never calls it.
  virtual void Reset() = 0;
};

}  // namespace Game::Movement::Triggers

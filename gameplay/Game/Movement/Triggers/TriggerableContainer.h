// SPDX-License-Identifier: MIT
// The scene component a route point lists for each of its triggers.
#pragma once

#include "gameplay/Game/Movement/Triggers/ITriggerable.h"
#include "platform/Component.h"

namespace Game::Movement::Triggers {

class TriggerableContainer : public platform::Component {
 public:
  /// The trigger this component carries; every trigger component of the game returns itself.
  virtual ITriggerable* Triggerable() = 0;
};

}  // namespace Game::Movement::Triggers

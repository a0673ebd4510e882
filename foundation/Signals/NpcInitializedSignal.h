// SPDX-License-Identifier: MIT
// A hostile character has initialised.
#pragma once

#include "platform/Object.h"

namespace Game::Controllers {
class HostileNPC;
}  // namespace Game::Controllers

namespace Signals {

struct NpcInitializedSignal {
  platform::Ref<Game::Controllers::HostileNPC> Npc{};
};

}  // namespace Signals

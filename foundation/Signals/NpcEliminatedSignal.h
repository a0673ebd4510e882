// SPDX-License-Identifier: MIT
// A hostile character was knocked out.
#pragma once

#include "platform/Object.h"

namespace Game::Controllers {
class HostileNPC;
}  // namespace Game::Controllers

namespace Signals {

struct NpcEliminatedSignal {
  platform::Ref<Game::Controllers::HostileNPC> NPC{};
};

}  // namespace Signals

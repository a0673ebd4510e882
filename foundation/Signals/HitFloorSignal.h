// SPDX-License-Identifier: MIT
// A body or a foot hit the floor.
#pragma once

#include <glm/vec3.hpp>

#include "foundation/Signals/EFloorHitType.h"

namespace Signals {

struct HitFloorSignal {
  EFloorHitType HitType = EFloorHitType::Other;
  /// World position of the contact.
  glm::vec3 HitPosition{0.f, 0.f, 0.f};
};

}  // namespace Signals

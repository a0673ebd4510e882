// SPDX-License-Identifier: MIT
// What every target of a hit shares: character hitboxes, rockets, the helicopter, props, the
// level's skin pick-up and the test target. The weapon calls it on contact; area explosions and
// bodies striking characters call it too.
#pragma once

#include <glm/vec3.hpp>

#include "gameplay/Game/Weapon/EHitType.h"
#include "platform/HapticPattern.h"

namespace Game::Tempovex {

class IHit {
 public:
  virtual ~IHit() = default;
  /// A hit at a world position with a force, a kind and a direction (not normalised).
  virtual void Hit(const glm::vec3& hitPosition, float force, Weapon::EHitType hitType,
                   const glm::vec3& hitDirection) = 0;
  /// The haptic pattern a weapon plays when it touches this target.
  virtual platform::HapticPattern GetHapticTypes() const = 0;
};

}  // namespace Game::Tempovex

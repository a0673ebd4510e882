// SPDX-License-Identifier: MIT
// The kind of a route point: shop and bonus-level points exist only for some players.
#pragma once

#include "platform/TypeOf.h"

namespace Game::Movement {

enum class ERoutePointType {
  Shop = 0,
  None = 1,
  BonusLevel = 2,
};

inline void Describe(platform::EnumBuilder<ERoutePointType>& e) {
  e.Name("Game.Movement.ERoutePointType", "Game");
  e.Value("Shop", ERoutePointType::Shop);
  e.Value("None", ERoutePointType::None);
  e.Value("BonusLevel", ERoutePointType::BonusLevel);
}

}  // namespace Game::Movement

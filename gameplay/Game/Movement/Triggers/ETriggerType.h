// SPDX-License-Identifier: MIT
// The kinds of route trigger.
#pragma once

#include "platform/TypeOf.h"

namespace Game::Movement::Triggers {

// Tags a route trigger with its kind, and Describe pairs each enumerator with its name for the
// platform's type description.
enum class ETriggerType {
  Hostile = 0,
  PickUp = 1,
  Obstacle = 2,
  LevelSkinItem = 3,
  InGameShop = 4,
  Helicopter = 5,
  NpcWave = 6,
  InGameInter = 7,
};

// The list is written by hand, so a new enumerator needs its own Value line here to be part of the
// description.
inline void Describe(platform::EnumBuilder<ETriggerType>& e) {
  e.Name("Game.Movement.Triggers.ETriggerType", "Game");
  e.Value("Hostile", ETriggerType::Hostile);
  e.Value("PickUp", ETriggerType::PickUp);
  e.Value("Obstacle", ETriggerType::Obstacle);
  e.Value("LevelSkinItem", ETriggerType::LevelSkinItem);
  e.Value("InGameShop", ETriggerType::InGameShop);
  e.Value("Helicopter", ETriggerType::Helicopter);
  e.Value("NpcWave", ETriggerType::NpcWave);
  e.Value("InGameInter", ETriggerType::InGameInter);
}

}  // namespace Game::Movement::Triggers

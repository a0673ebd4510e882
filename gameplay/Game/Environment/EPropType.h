// SPDX-License-Identifier: MIT
// The kinds of prop; a car has sounds of its own.
#pragma once

#include "platform/TypeOf.h"

namespace Game::Environment {

enum class EPropType { Car = 0, Barrel = 1, Box = 2, Plant = 3 };

inline void Describe(platform::EnumBuilder<EPropType>& e) {
  e.Name("Game.Environment.EPropType", "Game");
  e.Value("Car", EPropType::Car);
  e.Value("Barrel", EPropType::Barrel);
  e.Value("Box", EPropType::Box);
  e.Value("Plant", EPropType::Plant);
}

}  // namespace Game::Environment

// SPDX-License-Identifier: MIT
// The kind of a hit that a target receives; written in files by name.
#pragma once

#include <cstdint>

#include "platform/TypeOf.h"

namespace Game::Weapon {

enum class EHitType : std::int32_t {
  Rocket = 0,              // the area explosion of a rocket
  Weapon = 1,              // the weapon while a swipe lets it hit
  WeaponWithoutSwipe = 2,  // the weapon while the finger rests (a push, not a blow)
  OtherNpc = 3,            // a dead character's body striking a living one
  ExplosionHead = 4,       // a head that bursts
  Prop = 5,                // a prop striking a character, or a character falling off the ground
};

inline void Describe(platform::EnumBuilder<EHitType>& e) {
  e.Name("Game.Weapon.EHitType", "Game");
  e.Value("Rocket", EHitType::Rocket);
  e.Value("Weapon", EHitType::Weapon);
  e.Value("WeaponWithoutSwipe", EHitType::WeaponWithoutSwipe);
  e.Value("OtherNpc", EHitType::OtherNpc);
  e.Value("ExplosionHead", EHitType::ExplosionHead);
  e.Value("Prop", EHitType::Prop);
}

}  // namespace Game::Weapon

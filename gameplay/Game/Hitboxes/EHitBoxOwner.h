// SPDX-License-Identifier: MIT
// What a hitbox belongs to: a character's body part or a prop.
#pragma once

#include <cstdint>

#include "platform/TypeOf.h"

namespace Game::Hitboxes {

enum class EHitBoxOwner : std::int32_t { NPC = 0, Props = 1 };

inline void Describe(platform::EnumBuilder<EHitBoxOwner>& e) {
  e.Name("Game.Hitboxes.EHitBoxOwner", "Game");
  e.Value("NPC", EHitBoxOwner::NPC);
  e.Value("Props", EHitBoxOwner::Props);
}

}  // namespace Game::Hitboxes

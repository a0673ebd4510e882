// SPDX-License-Identifier: MIT
// Which skin catalog a level skin pick-up draws from.
#pragma once

#include <cstdint>

#include "platform/TypeOf.h"

namespace Game::LevelItem {

enum class ELevelItemSkinType : std::int32_t { Weapon = 0, Hand = 1 };

inline void Describe(platform::EnumBuilder<ELevelItemSkinType>& e) {
  e.Name("Game.LevelItem.ELevelItemSkinType", "Game")
      .Value("Weapon", ELevelItemSkinType::Weapon)
      .Value("Hand", ELevelItemSkinType::Hand);
}

}  // namespace Game::LevelItem

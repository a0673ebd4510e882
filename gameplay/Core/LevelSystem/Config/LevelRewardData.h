// SPDX-License-Identifier: MIT
// The reward a completed level earned, saved inside the level progress record.
#pragma once

#include <cstdint>
#include <string>

#include "platform/TypeOf.h"

namespace Core::LevelSystem::Config {

struct LevelRewardData {
  /// Id of the item paid.
  std::string ItemId;
  std::int32_t Count = 0;
  std::int32_t Multiplier = 1;

  static void Describe(platform::ClassBuilder<LevelRewardData>& c) {
    c.Name("Core.LevelSystem.Config.LevelRewardData", "Game");
    c.Field("ItemId", &LevelRewardData::ItemId);
    c.Field("Count", &LevelRewardData::Count);
    c.Field("Multiplier", &LevelRewardData::Multiplier);
  }
};

}  // namespace Core::LevelSystem::Config

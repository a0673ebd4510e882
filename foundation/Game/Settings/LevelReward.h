// SPDX-License-Identifier: MIT
// A level reward as a settings asset ("Resources/Settings/LevelReward.json"): an item id with a
// count and a multiplier. The settings installer binds it for the project; the level reward
// window takes its rewards from the level table's rows, not from here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/TypeOf.h"

namespace Game::Settings {

class LevelReward {
 public:
  static constexpr std::string_view MenuName = "Game/Settings/LevelReward";
  static constexpr std::string_view AssetPath = "Resources/Settings/LevelReward.json";

  struct Reward {
    std::string ItemId;
    std::int32_t Count = 0;

    static void Describe(platform::ClassBuilder<Reward>& c) {
      c.Name(platform::TypeTags::Nested("Game.Settings.LevelReward", "RewardData"), "Game");
      c.Field("ItemId", &Reward::ItemId);
      c.Field("Count", &Reward::Count);
    }
  };

  Reward RewardData;
  std::int32_t Multiplier = 1;

  static void Describe(platform::ClassBuilder<LevelReward>& c) {
    c.Name("Game.Settings.LevelReward", "Game");
    c.Field("RewardData", &LevelReward::RewardData);
    c.Field("Multiplier", &LevelReward::Multiplier);
  }
};

}  // namespace Game::Settings

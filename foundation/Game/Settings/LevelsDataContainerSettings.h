// SPDX-License-Identifier: MIT
// The level lists the game can play: the ordinary one and the alternative lists of the A/B
// level test (index 0 of which is never chosen). A settings asset whose lists are references
// to level-table assets.
#pragma once

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/DataEntities/Generated/LevelEntityData.h"
#include "foundation/Dependencies/DataEntities/AssetReference.h"
#include "platform/TypeOf.h"

namespace Game::Settings {

class LevelsDataContainerSettings {
 public:
  using LevelsReference = Dependencies::DataEntities::AssetReference<DataEntities::Generated::LevelEntityData>;

  static constexpr std::string_view MenuName = "Game/Settings/LevelsDataContainer";
  static constexpr std::string_view ResourcePath = "Data/LevelsDataContainer";

  LevelsDataContainerSettings() = default;
  /// Lists made in code.
  LevelsDataContainerSettings(std::shared_ptr<DataEntities::Generated::LevelEntityData> ordinaryLevels,
                              std::vector<std::shared_ptr<DataEntities::Generated::LevelEntityData>> abTestLevels);

  /// The list played by default; loaded on first use (throws platform::AssetError).
  DataEntities::Generated::LevelEntityData& OrdinaryLevels() const { return *ordinaryLevels_; }
  const std::vector<LevelsReference>& AbTestLevels() const { return abTestLevels_; }
  const LevelsReference& OrdinaryLevelsReference() const { return ordinaryLevels_; }

  /// Loads and checks every list that can be chosen (the ordinary one and the A/B lists from
  /// index 1): each must have at least one row. Throws std::runtime_error naming the list, or
  /// platform::AssetError for a list that cannot be loaded.
  void Validate() const;

  static void Describe(platform::ClassBuilder<LevelsDataContainerSettings>& c) {
    c.Name("Game.Settings.LevelsDataContainerSettings", "Game");
    c.Field("ordinaryLevels", &LevelsDataContainerSettings::ordinaryLevels_);
    c.Field("abTestLevels", &LevelsDataContainerSettings::abTestLevels_);
  }

 private:
  LevelsReference ordinaryLevels_;
  std::vector<LevelsReference> abTestLevels_;
};

}  // namespace Game::Settings

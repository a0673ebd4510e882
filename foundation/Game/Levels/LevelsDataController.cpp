// SPDX-License-Identifier: MIT
#include "foundation/Game/Levels/LevelsDataController.h"

namespace Game::Levels {

LevelsDataController::LevelsDataController(RemoteConfig::GameRemoteConfig& gameRemoteConfig,
                                           Game::Settings::LevelsDataContainerSettings& levelsDataContainer)
    : gameRemoteConfig_(gameRemoteConfig), levelsDataContainer_(levelsDataContainer) {
  levelsDataContainer_.Validate();
}

DataEntities::Generated::LevelEntityData& LevelsDataController::GetLevelEntityData() const {
  const auto& abTestLevels = levelsDataContainer_.AbTestLevels();
  const std::int32_t index = gameRemoteConfig_.abTestLevelIndex;
  if (index > 0 && static_cast<std::size_t>(index) < abTestLevels.size()) return *abTestLevels[index];
  return levelsDataContainer_.OrdinaryLevels();
}

}  // namespace Game::Levels

// SPDX-License-Identifier: MIT
// Picks the level list in play: the A/B list that the remote switch "ab_level_set" names, or the
// ordinary list. Callers index the list with ProfileModel::LevelIndex.
#pragma once

#include "foundation/DataEntities/Generated/LevelEntityData.h"
#include "foundation/Game/Settings/LevelsDataContainerSettings.h"
#include "foundation/RemoteConfig/GameRemoteConfig.h"
#include "platform/Ctor.h"

namespace Game::Levels {

class LevelsDataController {
 public:
  using InjectCtor = platform::Ctor<RemoteConfig::GameRemoteConfig&, Game::Settings::LevelsDataContainerSettings&>;

  /// Checks every list that can be chosen, so that an empty or missing list stops the start
  /// with an error naming it (LevelsDataContainerSettings::Validate). Both arguments must
  /// outlive the controller.
  LevelsDataController(RemoteConfig::GameRemoteConfig& gameRemoteConfig,
                       Game::Settings::LevelsDataContainerSettings& levelsDataContainer);

  /// abTestLevels[i] for i = abTestLevelIndex when 0 < i < the number of A/B lists, otherwise
  /// the ordinary list; chosen anew on every call.
  DataEntities::Generated::LevelEntityData& GetLevelEntityData() const;

 private:
  RemoteConfig::GameRemoteConfig& gameRemoteConfig_;
  Game::Settings::LevelsDataContainerSettings& levelsDataContainer_;
};

}  // namespace Game::Levels

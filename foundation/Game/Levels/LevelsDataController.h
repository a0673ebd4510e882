// SPDX-License-Identifier: MIT
// Picks the level list in play: the A/B list that the remote switch "ab_level_set" names, or the
// ordinary list. Callers index the list with ProfileModel::LevelIndex. When a remote update
// changes which list is in play (or the rows of the list in play), OnLevelListChanged is raised.
#pragma once

#include <cstddef>

#include "foundation/DataEntities/Generated/LevelEntityData.h"
#include "foundation/Game/Settings/LevelsDataContainerSettings.h"
#include "foundation/RemoteConfig/GameRemoteConfig.h"
#include "platform/Ctor.h"
#include "platform/Event.h"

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

  /// Raised (on the main thread) when the list in play is another list, or has another row
  /// count, than at the last look. Looked at after every field update of the remote config.
  platform::Event<> OnLevelListChanged;
  /// Looks whether the list in play has changed since the last look, raising OnLevelListChanged
  /// when it has; true then.
  bool CheckLevelListChanged();

 private:
  RemoteConfig::GameRemoteConfig& gameRemoteConfig_;
  Game::Settings::LevelsDataContainerSettings& levelsDataContainer_;
  const DataEntities::Generated::LevelEntityData* listInPlay_ = nullptr;
  std::size_t rowsInPlay_ = 0;
  platform::ScopedSubscription remoteUpdated_;
};

}  // namespace Game::Levels

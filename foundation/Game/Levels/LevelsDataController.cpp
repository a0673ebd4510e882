// SPDX-License-Identifier: MIT
#include "foundation/Game/Levels/LevelsDataController.h"

namespace Game::Levels {

// Chooses the level list from the remote index and remembers the address and row count of the list
// last seen. Each remote update compares the current choice with that memory and raises
// OnLevelListChanged on a difference. The constructor takes the first look itself, so the starting
// list raises no event.
LevelsDataController::LevelsDataController(RemoteConfig::GameRemoteConfig& gameRemoteConfig,
                                           Game::Settings::LevelsDataContainerSettings& levelsDataContainer)
    : gameRemoteConfig_(gameRemoteConfig), levelsDataContainer_(levelsDataContainer) {
  levelsDataContainer_.Validate();
  const auto& list = GetLevelEntityData();
  listInPlay_ = &list;
  rowsInPlay_ = list.Entities().size();
  remoteUpdated_ = gameRemoteConfig_.OnUpdated().SubscribeScoped([this](bool) { CheckLevelListChanged(); });
}

bool LevelsDataController::CheckLevelListChanged() {
  const auto& list = GetLevelEntityData();
  if (&list == listInPlay_ && list.Entities().size() == rowsInPlay_) return false;
  // Stored before the event is raised, so a listener that calls this method again finds no change
  // and does not set off a loop.
  listInPlay_ = &list;
  rowsInPlay_ = list.Entities().size();
  OnLevelListChanged.Invoke();
  return true;
}

DataEntities::Generated::LevelEntityData& LevelsDataController::GetLevelEntityData() const {
  const auto& abTestLevels = levelsDataContainer_.AbTestLevels();
  const std::int32_t index = gameRemoteConfig_.abTestLevelIndex;
  // With three A/B lists, indexes 1 and 2 pick a list, while 0, 3 and negative values fall back to
  // the ordinary one. Testing for a positive index first keeps the unsigned cast from seeing a
  // negative number.
  if (index > 0 && static_cast<std::size_t>(index) < abTestLevels.size()) return *abTestLevels[index];
  return levelsDataContainer_.OrdinaryLevels();
}

}  // namespace Game::Levels

// SPDX-License-Identifier: MIT
#include "gameplay/Game/Controllers/GameSceneController.h"

#include "foundation/UserProfile/ProfileModel.h"
#include "gameplay/Game/Levels/LevelManager.h"

namespace Game::Controllers {

// Ties level loading to the profile: construction just stores the references, and no level is
// requested until Initialize runs.
GameSceneController::GameSceneController(Game::Levels::LevelManager& levelManager, platform::SignalBus& signalBus,
                                         UserProfile::ProfileModel& profileModel)
    : levelManager_(levelManager), signalBus_(signalBus), profileModel_(profileModel) {}

// The index is read here, not at construction, so it reflects any profile change made before.
void GameSceneController::Initialize() { levelManager_.LoadLevel(profileModel_.LevelIndex()); }

}  // namespace Game::Controllers

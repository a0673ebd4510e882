// SPDX-License-Identifier: MIT
#include "Game/Controllers/GameSceneController.h"

#include "Game/Levels/LevelManager.h"
#include "UserProfile/ProfileModel.h"

namespace Game::Controllers {

GameSceneController::GameSceneController(Game::Levels::LevelManager& levelManager, platform::SignalBus& signalBus,
                                         UserProfile::ProfileModel& profileModel)
    : levelManager_(levelManager), signalBus_(signalBus), profileModel_(profileModel) {}

void GameSceneController::Initialize() { levelManager_.LoadLevel(profileModel_.LevelIndex()); }

}  // namespace Game::Controllers

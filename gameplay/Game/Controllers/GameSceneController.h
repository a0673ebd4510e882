// SPDX-License-Identifier: MIT
// The game scene's controller: asks the level manager for the level the profile is at when the
// game scene's context starts. This is the first level load of the run.
#pragma once

#include "foundation/UserProfile/ProfileModel.h"
#include "gameplay/Game/Levels/LevelManager.h"
#include "platform/Ctor.h"
#include "platform/IDisposable.h"
#include "platform/IInitializable.h"
#include "platform/SignalBus.h"

namespace Game::Controllers {

class GameSceneController : public platform::IInitializable, public platform::IDisposable {
 public:
  using InjectCtor = platform::Ctor<Game::Levels::LevelManager&, platform::SignalBus&, UserProfile::ProfileModel&>;
  /// Every argument must outlive the controller.
  GameSceneController(Game::Levels::LevelManager& levelManager, platform::SignalBus& signalBus,
                      UserProfile::ProfileModel& profileModel);

  /// LevelManager::LoadLevel(ProfileModel::LevelIndex()).
  void Initialize() override;
  void Dispose() override {}

 private:
  Game::Levels::LevelManager& levelManager_;
  [[maybe_unused]] platform::SignalBus& signalBus_;
  UserProfile::ProfileModel& profileModel_;
};

}  // namespace Game::Controllers

// SPDX-License-Identifier: MIT
// Swaps level scenes under the game scene: unloads the level scene that is open and loads the
// requested one additively, by the scene name the level list in play gives.
//
// Loads run one at a time. A request that arrives while a load runs waits for it; of several
// such requests only the latest runs. The scene unloaded is the one that is actually open (its
// name is remembered once its load has completed), and a load that fails is logged and leaves
// no level open, so the next request loads normally; it is reported as an application failure.
// The running sequence ends with the manager: at Dispose its wait ends (the scene operation it
// waited on finishes on its own). Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "foundation/Core/Scenes/SceneLoader.h"
#include "foundation/Game/Levels/LevelsDataController.h"
#include "foundation/UserProfile/ProfileModel.h"
#include "platform/CancellationScope.h"
#include "platform/Ctor.h"
#include "platform/IDisposable.h"
#include "platform/IInitializable.h"
#include "platform/SignalBus.h"
#include "platform/Task.h"

namespace Signals {
struct LoadLevelSignal;
}

namespace Game::Levels {

class LevelManager : public platform::IInitializable, public platform::IDisposable {
 public:
  using InjectCtor = platform::Ctor<LevelsDataController&, platform::SignalBus&, UserProfile::ProfileModel&,
                                    Core::Scenes::SceneLoader&>;
  /// Every argument must outlive the manager. Fills the shared Bezier coefficient table.
  LevelManager(LevelsDataController& levelsDataController, platform::SignalBus& signalBus,
               UserProfile::ProfileModel& profileModel, Core::Scenes::SceneLoader& sceneLoader);
  ~LevelManager() override;

  /// Subscribes to LoadLevelSignal.
  void Initialize() override;
  /// Unsubscribes; a load that runs stops where it waits and queued requests are dropped.
  void Dispose() override;

  /// Row of the list in play of the level being loaded or open; -1 while none is (before the
  /// first load, and after a load that failed). Set when a load starts, before its scene loads.
  std::int32_t LevelIndex() const { return state_->levelIndex; }
  /// Name of the level scene that is open; empty while none is (set when its load completes).
  const std::string& OpenSceneName() const { return state_->openSceneName; }
  /// True while a load (or a queued one) has still to finish.
  bool IsLoading() const { return state_->running; }

  /// Loads the row at `levelIndex` of the list in play, clamped to the list. Returns at once;
  /// while another load runs, the request waits for it (and replaces any request that waits).
  void LoadLevel(std::int32_t levelIndex);
  /// LoadLevel with the signal's index, or with the profile's level index when that is below 0.
  void ProcessLoadLevelSignal(const Signals::LoadLevelSignal& signal);

 private:
  struct State {
    std::int32_t levelIndex = -1;
    std::string openSceneName;
    std::optional<std::int32_t> pending;
    bool running = false;
    bool disposed = false;
  };
  static platform::Task<void> RunLoads(std::shared_ptr<State> state, LevelsDataController& levels,
                                       Core::Scenes::SceneLoader& sceneLoader, platform::CancellationToken ends);
  static platform::Task<void> LoadOne(std::shared_ptr<State> state, LevelsDataController& levels,
                                      Core::Scenes::SceneLoader& sceneLoader, std::int32_t requested,
                                      platform::CancellationToken ends);

  LevelsDataController& levelsDataController_;
  platform::SignalBus& signalBus_;
  UserProfile::ProfileModel& profileModel_;
  Core::Scenes::SceneLoader& sceneLoader_;
  std::shared_ptr<State> state_ = std::make_shared<State>();
  platform::ScopedSubscription loadLevelSubscription_;
  platform::CancellationScope flows_;  // last: ends the running sequence before the rest goes
};

}  // namespace Game::Levels

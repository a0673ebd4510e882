// SPDX-License-Identifier: MIT
#include "gameplay/Game/Levels/LevelManager.h"

#include <algorithm>
#include <exception>
#include <utility>

#include <fmt/format.h>

#include "foundation/Common/Utils.h"
#include "foundation/Core/Scenes/SceneLoader.h"
#include "foundation/Game/Levels/LevelsDataController.h"
#include "foundation/Signals/LoadLevelSignal.h"
#include "foundation/UserProfile/ProfileModel.h"
#include "platform/Application.h"
#include "platform/Forget.h"
#include "platform/Log.h"
#include "platform/WithCancellation.h"

namespace Game::Levels {
namespace {

// Turns level requests into one sequence of scene swaps. LoadLevel stores the index in the shared
// State and starts RunLoads if no sequence is running. RunLoads takes the stored indices one after
// another and hands each to LoadOne, which unloads the open scene and then loads the new one.
// State is held by shared_ptr because a suspended coroutine can outlive the manager, so LoadOne
// checks disposed after its waits before it goes on.
std::string MessageOf(const std::exception_ptr& error) {
  try {
    // An exception_ptr gives no direct access to what it holds, so it is rethrown here to be
    // caught by type.
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

}  // namespace

LevelManager::LevelManager(LevelsDataController& levelsDataController, platform::SignalBus& signalBus,
                           UserProfile::ProfileModel& profileModel, Core::Scenes::SceneLoader& sceneLoader)
    : levelsDataController_(levelsDataController),
      signalBus_(signalBus),
      profileModel_(profileModel),
      sceneLoader_(sceneLoader) {
  Common::Utils::InitBezier();
}

LevelManager::~LevelManager() { state_->disposed = true; }

void LevelManager::Initialize() {
  loadLevelSubscription_ = signalBus_.SubscribeScoped(this, &LevelManager::ProcessLoadLevelSignal);
}

void LevelManager::Dispose() {
  loadLevelSubscription_.Reset();
  // Set before flows_.Cancel(), so a load that the cancellation resumes finds disposed true and
  // returns without logging the ended wait as a failure.
  state_->disposed = true;
  state_->pending.reset();
  flows_.Cancel();
}

void LevelManager::ProcessLoadLevelSignal(const Signals::LoadLevelSignal& signal) {
  LoadLevel(signal.LevelIndex < 0 ? profileModel_.LevelIndex() : signal.LevelIndex);
}

void LevelManager::LoadLevel(std::int32_t levelIndex) {
  if (state_->disposed) return;
  state_->pending = levelIndex;
  if (state_->running) return;  // the running sequence takes it up when its load ends
  // Set before the sequence starts, so a request made while it runs is only stored. With level 3
  // loading, requests for 4 and then 5 leave 5 in pending, and 4 is not loaded.
  state_->running = true;
  platform::Forget(RunLoads(state_, levelsDataController_, sceneLoader_, flows_.Token()));
}

platform::Task<void> LevelManager::RunLoads(std::shared_ptr<State> state, LevelsDataController& levels,
                                            Core::Scenes::SceneLoader& sceneLoader, platform::CancellationToken ends) {
  while (state->pending && !state->disposed) {
    const std::int32_t requested = *state->pending;
    // Cleared before the wait, not after it, or a request that arrives during the load would be
    // wiped out with the one just served.
    state->pending.reset();
    co_await LoadOne(state, levels, sceneLoader, requested, ends);
  }
  state->running = false;
}

platform::Task<void> LevelManager::LoadOne(std::shared_ptr<State> state, LevelsDataController& levels,
                                           Core::Scenes::SceneLoader& sceneLoader, std::int32_t requested,
                                           platform::CancellationToken ends) {
  const auto& rows = levels.GetLevelEntityData().Entities();
  if (rows.empty()) {
    platform::Log::Error("Level {} cannot be loaded: the level list has no levels", requested);
    platform::Application::ReportFailure("level load",
                                         fmt::format("level {}: the level list has no levels", requested));
    co_return;
  }
  const std::int32_t last = static_cast<std::int32_t>(rows.size()) - 1;
  // With 12 rows, a request for 20 becomes 11 and one for -3 becomes 0. The empty list has to be
  // ruled out first: last would be -1, and std::clamp needs a low bound that is not above the high
  // one.
  const std::int32_t index = std::clamp(requested, 0, last);
  const std::string sceneName = rows[static_cast<std::size_t>(index)].SceneName();

  if (!state->openSceneName.empty()) {
    // The name is taken out before the unload, so the next request does not try a failed unload
    // again.
    const std::string openName = std::exchange(state->openSceneName, std::string());
    std::exception_ptr unloadError;
    try {
      co_await platform::WithCancellation(sceneLoader.UnloadSceneAsync(openName), ends);
    } catch (...) {
      unloadError = std::current_exception();
    }
    if (state->disposed) co_return;
    // A scene that is gone already (unloaded by someone else) does not stop the new load.
    if (unloadError) platform::Log::Warning("Level scene '{}' was not unloaded: {}", openName, MessageOf(unloadError));
  }

  state->levelIndex = index;
  std::exception_ptr loadError;
  try {
    // The task ends once the scene is active, so the scene is open when it is recorded and a
    // failure while the scene is built reaches this load.
    co_await platform::WithCancellation(sceneLoader.LoadSceneAsync(sceneName, platform::LoadSceneMode::Additive, true),
                                        ends);
  } catch (...) {
    loadError = std::current_exception();
  }
  if (state->disposed) co_return;
  if (loadError) {
    const std::string why = MessageOf(loadError);
    platform::Log::Error("Level {} (scene '{}') failed to load: {}", index, sceneName, why);
    platform::Application::ReportFailure("level load", fmt::format("level {} (scene '{}'): {}", index, sceneName, why));
    state->levelIndex = -1;
    co_return;
  }
  state->openSceneName = sceneName;
}

}  // namespace Game::Levels

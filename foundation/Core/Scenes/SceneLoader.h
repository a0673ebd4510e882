// SPDX-License-Identifier: MIT
// Every scene change of the game goes through here: single and additive loads that hold their
// activation until the load reaches 0.9, and unloads. Main thread.
#pragma once

#include <string>
#include <string_view>

#include "foundation/Core/Scenes/SceneType.h"
#include "platform/LoadSceneMode.h"
#include "platform/Task.h"

namespace Core::Scenes {

class SceneLoader {
 public:
  /// The engine loads the scene in single mode: it replaces every open scene.
  void LoadScene(std::string_view name);
  /// Loads the scene, yielding a frame at a time while its progress is below 0.9, then allows
  /// activation; with waitFullLoading it also waits, frame by frame, until the load is done.
  /// A load that fails completes the task with that failure.
  platform::Task<void> LoadSceneAsync(std::string sceneName, platform::LoadSceneMode mode, bool waitFullLoading);
  platform::Task<void> LoadSceneAsync(SceneType sceneType, platform::LoadSceneMode mode, bool waitFullLoading);
  /// Completes when the engine has finished unloading the scene.
  platform::Task<void> UnloadSceneAsync(std::string sceneName);
  /// Starts the unload and does not wait for it.
  void UnloadSceneAsync(SceneType sceneType);
  static std::string GetSceneNameByType(SceneType type);
};

}  // namespace Core::Scenes

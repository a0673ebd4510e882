// SPDX-License-Identifier: MIT
#include "foundation/Core/Scenes/SceneLoader.h"

#include <stdexcept>

#include "foundation/Core/ExtendedTasks/ExtendedTasks.h"
#include "platform/Delay.h"
#include "platform/SceneManager.h"

namespace Core::Scenes {
namespace {

// Wraps the engine's scene operations in tasks that poll the operation and turn a failure it
// records into an exception, thrown here and carried by the task. The overloads taking a SceneType
// first translate it with GetSceneNameByType; loading then continues in the overload taking a
// name.
void ThrowIfFailed(const platform::AsyncOperation& operation) {
  if (operation.HasFailed()) throw std::runtime_error(operation.Error());
}

}  // namespace

void SceneLoader::LoadScene(std::string_view name) { platform::SceneManager::LoadScene(name); }

// The name is taken by value because the coroutine outlives the caller's expression: its frame
// keeps its own copy across the frame waits.
platform::Task<void> SceneLoader::LoadSceneAsync(std::string sceneName, platform::LoadSceneMode mode,
                                                 bool waitFullLoading) {
  auto operation = platform::SceneManager::LoadSceneAsync(sceneName, mode);
  // Set before the first wait, so the scene cannot activate while the loop below is still watching
  // its progress.
  operation->SetAllowSceneActivation(false);
  while (operation->Progress() < 0.9f && !operation->IsDone()) co_await platform::NextFrame();
  // The loop also ends when the operation is done below 0.9, so a failure has to be caught here,
  // before activation is allowed.
  ThrowIfFailed(*operation);
  operation->SetAllowSceneActivation(true);
  if (waitFullLoading)
    while (!operation->IsDone()) co_await platform::NextFrame();
  // After a full wait this catches a failure during activation; without one it sees only what has
  // been recorded by now.
  ThrowIfFailed(*operation);
}

platform::Task<void> SceneLoader::LoadSceneAsync(SceneType sceneType, platform::LoadSceneMode mode,
                                                 bool waitFullLoading) {
  return LoadSceneAsync(GetSceneNameByType(sceneType), mode, waitFullLoading);
}

platform::Task<void> SceneLoader::UnloadSceneAsync(std::string sceneName) {
  auto operation = platform::SceneManager::UnloadSceneAsync(sceneName);
  co_await ExtendedTasks::ExtendedTasks::WaitEngineOperation(operation);
  ThrowIfFailed(*operation);
}

void SceneLoader::UnloadSceneAsync(SceneType sceneType) {
  platform::SceneManager::UnloadSceneAsync(GetSceneNameByType(sceneType));
}

// There is no default case: Undefined and a value outside the enum, such as 7, both leave the
// switch and give "Undefined".
std::string SceneLoader::GetSceneNameByType(SceneType type) {
  switch (type) {
    case SceneType::Loading:
      return "Loading";
    case SceneType::Game:
      return "Game";
    case SceneType::Ui:
      return "Ui";
    case SceneType::Undefined:
      break;
  }
  return "Undefined";
}

}  // namespace Core::Scenes

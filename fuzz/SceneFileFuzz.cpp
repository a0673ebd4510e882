// SPDX-License-Identifier: MIT
// A scene file and an object template, read by the scene manager and the templates of the
// game's own start-up (every component and installer that the game's files may name, the
// project context and the game's assets beside them). A file that cannot be built must fail its
// load, or its instantiation, and leave nothing of itself behind; one that builds runs a few
// frames and is unloaded. The engine and the project context are made once (they take most of
// a run's time otherwise); every scene an input opened is closed before the next input.
#include <algorithm>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "platform/Assets.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/SceneError.h"
#include "platform/SceneManager.h"
#include "platform/Templates.h"
#include "startup/Core/Startup/GameStartup.h"

namespace {

namespace fs = std::filesystem;
constexpr float kFrame = 1.f / 60.f;
constexpr const char* kName = "FuzzInput";

fs::path g_assets;
platform::Engine* g_engine = nullptr;
std::vector<platform::GameObject*> g_persistentRoots;

// Closes every scene and removes what the input added to the persistent scene.
void CloseEverything(platform::Engine& engine) {
  for (int frame = 0; frame < 4 * platform::SceneManager::kLoadingFrames; ++frame) {
    for (platform::Scene* scene : engine.Scenes())
      if (!scene->IsUnloading()) engine.UnloadScene(*scene);
    for (platform::GameObject* root : engine.PersistentScene().RootObjects())
      if (std::find(g_persistentRoots.begin(), g_persistentRoots.end(), root) == g_persistentRoots.end())
        engine.Destroy(*root);
    engine.Step(kFrame);
    if (engine.Scenes().empty() && engine.PersistentScene().RootObjects() == g_persistentRoots) return;
  }
  std::string left;
  for (platform::Scene* scene : engine.Scenes()) left += " scene '" + scene->Name() + "'";
  for (platform::GameObject* root : engine.PersistentScene().RootObjects()) left += " object '" + root->Name() + "'";
  fuzz::Fail("the scenes of an input could not be closed:" + left);
}

// Flows that earlier inputs started may still make objects in these frames, so only the scene
// itself is checked here.
void LoadAsScene(platform::Engine& engine) {
  auto load = platform::SceneManager::LoadSceneAsync(kName, platform::LoadSceneMode::Additive);
  engine.RunUntil([&] { return load->IsDone(); }, 2 * platform::SceneManager::kLoadingFrames + 4, kFrame);
  if (!load->IsDone()) fuzz::Fail("a scene load did not end");
  if (load->HasFailed()) {
    if (platform::SceneManager::GetSceneByName(kName) != nullptr) fuzz::Fail("a scene that failed to load is open");
    return;
  }
  engine.RunFrames(3, kFrame);
}

// No frame runs between the count and the check, so every object counted is the template's.
void InstantiateAsTemplate(platform::Engine& engine) {
  platform::Scene& holder = engine.CreateScene("FuzzTemplates");
  const std::size_t before = platform::Object::LiveCount();
  try {
    platform::Templates::Instantiate(kName, holder);
  } catch (const std::exception& e) {
    if (dynamic_cast<const platform::SceneError*>(&e) == nullptr &&
        dynamic_cast<const platform::AssetError*>(&e) == nullptr)
      throw;
    engine.FlushDestroys();
    if (platform::Object::LiveCount() != before) fuzz::Fail("a template that failed to build left objects behind");
    return;
  }
  engine.RunFrames(2, kFrame);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  fuzz::UseScratchDataFolder();
  g_assets = fuzz::UseScratchAssets();
  g_engine = new platform::Engine();  // lives for the process
  Core::Startup::StartGame(false);
  platform::SceneManager::SceneLoaded();  // the scene manager makes its own object
  g_engine->Step(kFrame);                 // and the project's services theirs
  g_persistentRoots = g_engine->PersistentScene().RootObjects();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  fuzz::WriteFile(g_assets / platform::SceneManager::ScenePath(kName), text);
  fuzz::WriteFile(g_assets / platform::Templates::AssetPath(kName), text);
  LoadAsScene(*g_engine);
  InstantiateAsTemplate(*g_engine);
  CloseEverything(*g_engine);
  return 0;
}

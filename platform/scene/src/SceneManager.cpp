// SPDX-License-Identifier: MIT
#include "platform/SceneManager.h"

#include <fmt/format.h>

#include "SceneManagerDriver.h"
#include "platform/Assets.h"
#include "platform/SceneError.h"
#include "platform/TypedJson.h"

namespace platform {
namespace {
// Answers questions about open scenes from the engine and passes loads, unloads and their events
// to SceneManagerDriver. ScenePath alone turns a name into a file path, and the driver uses it
// too. The build list is read from its JSON file again at each call, and its first entry is the
// scene LoadStartScene opens. A load is only requested here; the driver does the work in later
// frames.
constexpr const char* kBuildSettingsPath = "Scenes/BuildSettings.json";
}  // namespace

std::string SceneManager::ScenePath(std::string_view name) { return fmt::format("Scenes/{}.scene.json", name); }

bool SceneManager::Exists(std::string_view name) { return Assets::Exists(ScenePath(name)); }

// Throws on the first bad entry, so a caller gets a fully checked list or none. The file's order
// and any duplicates are kept.
std::vector<std::string> SceneManager::BuildSceneNames() {
  TypedJson::Json json;
  try {
    json = TypedJson::Parse(Assets::ReadText(kBuildSettingsPath));
  } catch (const std::exception& e) {
    throw SceneError(fmt::format("{}: {}", kBuildSettingsPath, e.what()));
  }
  // A root that is not an object takes the end iterator and so fails the same test as a missing
  // list.
  auto scenes = json.is_object() ? json.find("scenes") : json.end();
  if (scenes == json.end() || !scenes->is_array())
    throw SceneError(fmt::format("{}: \"scenes\" is not a list of scene names", kBuildSettingsPath));
  std::vector<std::string> names;
  for (const auto& entry : *scenes) {
    if (!entry.is_string() || entry.get_ref<const std::string&>().empty())
      throw SceneError(fmt::format("{}: \"scenes\" is not a list of scene names", kBuildSettingsPath));
    const std::string& name = entry.get_ref<const std::string&>();
    if (!Exists(name))
      throw SceneError(fmt::format("{}: the scene '{}' has no file '{}'", kBuildSettingsPath, name, ScenePath(name)));
    names.push_back(name);
  }
  return names;
}

std::string SceneManager::StartSceneName() {
  auto names = BuildSceneNames();
  if (names.empty()) throw SceneError(fmt::format("{}: it lists no scene", kBuildSettingsPath));
  return names.front();
}

// Returns before the scene is open. Only a failure found at once, such as a missing file, throws
// here; parsing and building happen in a later frame, and their errors go to the log and to the
// operation dropped here.
void SceneManager::LoadScene(std::string_view name) {
  auto op = SceneManagerDriver::Get().StartLoad(std::string(name), LoadSceneMode::Single, true);
  if (op->HasFailed()) throw SceneError(op->Error());
}

void SceneManager::LoadStartScene() { LoadScene(StartSceneName()); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  return SceneManagerDriver::Get().StartLoad(std::string(name), mode, false);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
  return SceneManagerDriver::Get().StartUnload(name);
}

Scene* SceneManager::GetSceneByName(std::string_view name) { return Engine::Current().FindScene(name); }

int SceneManager::SceneCount() { return static_cast<int>(Engine::Current().Scenes().size()); }

Scene* SceneManager::GetSceneAt(int index) {
  const auto scenes = Engine::Current().Scenes();
  // The sign is tested first, since a negative index would turn into a huge size_t.
  if (index < 0 || static_cast<std::size_t>(index) >= scenes.size()) return nullptr;
  return scenes[static_cast<std::size_t>(index)];
}

Scene* SceneManager::GetActiveScene() {
  Engine& engine = Engine::Current();
  return engine.Scenes().empty() ? nullptr : &engine.ActiveScene();
}

bool SceneManager::SetActiveScene(Scene& scene) {
  Engine& engine = Engine::Current();
  const auto scenes = engine.Scenes();
  // Compares addresses, so the temporary Scene that SceneUnloaded handlers receive is refused.
  if (std::find(scenes.begin(), scenes.end(), &scene) == scenes.end()) return false;
  engine.SetActiveScene(scene);
  return true;
}

Event<Scene&, LoadSceneMode>& SceneManager::SceneLoaded() { return SceneManagerDriver::Get().loaded; }

Event<Scene&>& SceneManager::SceneUnloaded() { return SceneManagerDriver::Get().unloaded; }

}  // namespace platform

// SPDX-License-Identifier: MIT
#include "SceneManagerDriver.h"

#include <algorithm>
#include <exception>
#include <filesystem>

#include <fmt/format.h>

#include "SceneBuilder.h"
#include "platform/Assets.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"

namespace platform {
namespace {
// Carries scene loads and unloads across frames, with an AsyncOperation as the caller's view of
// each. StartLoad queues a load that SceneStep moves on by at most one step per frame through
// Advance, ending in Activate or Fail. StartUnload unloads at once but reports the end only when
// UnloadStep finds the scene's objects gone. This pointer leads to the driver in use; the
// constructor sets it and the destructor clears it.
SceneManagerDriver* g_driver = nullptr;

// After the containers' ticks (order 0) of the same phase.
constexpr int kSceneStepOrder = 1000;
}  // namespace

SceneManagerDriver::SceneManagerDriver() {
  g_driver = this;
  Engine& engine = Engine::Current();
  updateHook_ = engine.AddFrameHook(
      FramePhase::Update, [this] { SceneStep(); }, kSceneStepOrder);
  renderHook_ = engine.AddFrameHook(
      FramePhase::Render, [this] { UnloadStep(); }, -kSceneStepOrder);
}

// The engine may already be gone when the component dies, and then there are no hooks to remove.
// The pointer is cleared only if it still names this driver, so a newer one stays reachable.
SceneManagerDriver::~SceneManagerDriver() {
  if (Engine::Exists()) {
    Engine::Current().RemoveFrameHook(updateHook_);
    Engine::Current().RemoveFrameHook(renderHook_);
  }
  if (g_driver == this) g_driver = nullptr;
}

SceneManagerDriver& SceneManagerDriver::Get() {
  // The constructor sets g_driver, so adding the component is enough to make the dereference below
  // valid.
  if (!g_driver)
    Engine::Current().PersistentScene().CreateGameObject("SceneManager").AddComponent<SceneManagerDriver>();
  return *g_driver;
}

std::shared_ptr<AsyncOperation> SceneManagerDriver::StartLoad(std::string name, LoadSceneMode mode, bool immediate) {
  auto load = std::make_shared<Load>();
  load->name = std::move(name);
  load->file = SceneManager::ScenePath(load->name);
  load->mode = mode;
  load->immediate = immediate;
  load->op = std::make_shared<AsyncOperation>();
  // Counts the current frame as used: a load requested in frame 10 first advances in frame 11,
  // even if this frame's scene step is still to come.
  load->lastFrame = Time::FrameCount();
  std::string missing;
  try {
    if (!std::filesystem::is_regular_file(Assets::Resolve(load->file)))
      missing = fmt::format("there is no file '{}'", load->file);
  } catch (const AssetError& e) {
    missing = e.what();
  }
  if (!missing.empty()) {
    Fail(*load, fmt::format("Scene '{}' cannot be loaded: {}", load->name, missing));
    return load->op;
  }
  loads_.push_back(load);
  return load->op;
}

// Takes references to the objects before unloading, because afterwards the scene can no longer be
// asked for them. A scene without objects completes at the next UnloadStep.
std::shared_ptr<AsyncOperation> SceneManagerDriver::StartUnload(std::string_view name) {
  auto op = std::make_shared<AsyncOperation>();
  Engine& engine = Engine::Current();
  Scene* scene = engine.FindScene(name);
  if (!scene) {
    const std::string message = fmt::format("Scene '{}' cannot be unloaded: it is not loaded", name);
    Log::Error(message);
    op->Fail(message);
    return op;
  }
  Unload unload{scene->Name(), {}, op};
  for (GameObject* object : scene->AllObjects()) unload.objects.emplace_back(object);
  engine.UnloadScene(*scene);
  unloads_.push_back(std::move(unload));
  return op;
}

void SceneManagerDriver::SceneStep() {
  const std::int64_t frame = Time::FrameCount();
  // A step may start further loads (a scene's context or a loaded handler asks for one); those
  // wait for the next frame.
  const auto loads = loads_;
  for (const auto& load : loads) {
    if (load->finished || load->lastFrame >= frame) continue;
    load->lastFrame = frame;
    Advance(*load);
  }
  std::erase_if(loads_, [](const auto& load) { return load->finished; });
}

// Were kLoadingFrames 3, a load started in frame 10 would report progress in frames 11 to 13,
// activate in frame 14 at the earliest and finish in frame 15. An exception from any step ends the
// load through Fail.
void SceneManagerDriver::Advance(Load& load) {
  try {
    if (load.step == 0)
      load.doc = SceneDocument::Parse(load.file, Assets::ReadText(load.file), SceneDocument::Kind::Scene);
    if (load.immediate) {
      Activate(load);
      load.finished = true;
      load.op->Finish();
      return;
    }
    if (load.step < SceneManager::kLoadingFrames) {
      ++load.step;
      // The last loading frame reports exactly the ready progress: callers wait for "0.9".
      load.op->SetProgress(load.step == SceneManager::kLoadingFrames
                               ? SceneManager::kReadyProgress
                               : SceneManager::kReadyProgress * static_cast<float>(load.step) /
                                     static_cast<float>(SceneManager::kLoadingFrames));
      return;
    }
    if (load.step == SceneManager::kLoadingFrames) {
      // The step stays unchanged, so the question is asked again each frame until the caller
      // allows activation.
      if (!load.op->AllowSceneActivation()) return;
      ++load.step;
      Activate(load);
      return;
    }
    load.finished = true;
    load.op->Finish();
  } catch (const std::exception& e) {
    Fail(load, fmt::format("Scene '{}' cannot be loaded: {}", load.name, e.what()));
  }
}

// In Single mode the open scenes are gone before building starts, so a failed build removes the
// half-built scene but does not bring them back. The new scene becomes active before the loaded
// handlers run; an additive load leaves the active scene as it was.
void SceneManagerDriver::Activate(Load& load) {
  Engine& engine = Engine::Current();
  if (load.mode == LoadSceneMode::Single) UnloadOpenScenes();
  Scene& scene = engine.CreateScene(load.name);
  try {
    BuildScene(*load.doc, scene);
  } catch (...) {
    engine.UnloadScene(scene);
    throw;
  }
  load.doc.reset();
  if (load.mode == LoadSceneMode::Single) engine.SetActiveScene(scene);
  Log::Info("Scene '{}' loaded{}", scene.Name(), load.mode == LoadSceneMode::Additive ? " (additive)" : "");
  loaded.Invoke(scene, load.mode);
}

void SceneManagerDriver::UnloadOpenScenes() {
  // The old scenes go before the new one is built: their contexts are disposed and their
  // objects destroyed now, so the new scene's context cannot take an old one as its parent and
  // its objects never meet the old ones.
  Engine& engine = Engine::Current();
  // Names are copied because the handlers run after the flush, when the scenes themselves are
  // gone.
  std::vector<std::string> names;
  for (Scene* scene : engine.Scenes()) {
    names.push_back(scene->Name());
    engine.UnloadScene(*scene);
  }
  engine.FlushDestroys();
  for (const auto& name : names) RaiseUnloaded(name);
}

void SceneManagerDriver::UnloadStep() {
  // Finished entries are moved out first: a handler may call StartUnload, which would grow
  // unloads_ and invalidate the iterators.
  std::vector<Unload> done;
  for (auto it = unloads_.begin(); it != unloads_.end();) {
    const bool gone = std::none_of(it->objects.begin(), it->objects.end(), [](const auto& o) { return o.IsValid(); });
    if (gone) {
      done.push_back(std::move(*it));
      it = unloads_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& unload : done) {
    RaiseUnloaded(unload.name);
    unload.op->Finish();
  }
}

// Handlers get a new Scene that carries just the name and lives for this call, so they must not
// keep its address.
void SceneManagerDriver::RaiseUnloaded(const std::string& name) {
  Log::Info("Scene '{}' unloaded", name);
  Scene gone(name);
  unloaded.Invoke(gone);
}

// Also serves loads that were never queued. For a queued one, the finished flag makes SceneStep
// drop it.
void SceneManagerDriver::Fail(Load& load, const std::string& message) {
  Log::Error(message);
  load.finished = true;
  load.doc.reset();
  load.op->Fail(message);
}

}  // namespace platform

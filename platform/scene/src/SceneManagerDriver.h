// SPDX-License-Identifier: MIT
// The scene manager's state for the engine that exists now: a hidden component on an object of
// the persistent scene, so that it ends with its engine. It steps the loads in the Update phase
// (after the containers' ticks, before the task continuations of the main-thread queue) and
// finishes the unloads in the Render phase, after the frame's destroys.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SceneDocument.h"
#include "platform/AsyncOperation.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Event.h"
#include "platform/LoadSceneMode.h"

namespace platform {

class SceneManagerDriver final : public Component {
 public:
  SceneManagerDriver();
  ~SceneManagerDriver() override;

  /// The driver of the current engine, made on first use.
  static SceneManagerDriver& Get();

  /// `immediate`: no loading frames, activated at the next scene step (LoadScene).
  std::shared_ptr<AsyncOperation> StartLoad(std::string name, LoadSceneMode mode, bool immediate);
  std::shared_ptr<AsyncOperation> StartUnload(std::string_view name);

  Event<Scene&, LoadSceneMode> loaded;
  Event<Scene&> unloaded;

 private:
  struct Load {
    std::string name;
    std::string file;
    LoadSceneMode mode;
    bool immediate;
    std::shared_ptr<AsyncOperation> op;
    std::optional<SceneDocument> doc;
    int step = 0;
    std::int64_t lastFrame = 0;
    bool finished = false;
  };
  struct Unload {
    std::string name;
    std::vector<Ref<GameObject>> objects;
    std::shared_ptr<AsyncOperation> op;
  };

  void SceneStep();
  void UnloadStep();
  void Advance(Load& load);
  void Activate(Load& load);
  void UnloadOpenScenes();
  void Fail(Load& load, const std::string& message);
  void RaiseUnloaded(const std::string& name);

  std::vector<std::shared_ptr<Load>> loads_;
  std::vector<Unload> unloads_;
  HookId updateHook_ = 0;
  HookId renderHook_ = 0;
};

}  // namespace platform

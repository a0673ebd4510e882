// SPDX-License-Identifier: MIT
// Base of the objects that run a scene's start-up flow. The container calls Initialize once the
// scene's context has installed; the flow itself is the derived class's RunSceneFlow.
#pragma once

#include "foundation/Core/Scenes/SceneLoader.h"
#include "platform/IInitializable.h"

namespace Core::Scenes {

class BaseSceneIniter : public platform::IInitializable {
 public:
  explicit BaseSceneIniter(SceneLoader& sceneLoader) : SceneLoader_(sceneLoader) {}

  void Initialize() override { RunSceneFlow(); }
  virtual void RunSceneFlow() = 0;

 protected:
  SceneLoader& SceneLoader_;
};

}  // namespace Core::Scenes

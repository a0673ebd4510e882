// SPDX-License-Identifier: MIT
// Sits beside a level scene's context. When the run started from the splash scene, it makes
// the game scene's context (contract name "GameContext") the level context's parent before the
// level context installs, so that the level's services resolve the game scene's. Otherwise the
// level context keeps the project context as its parent.
#pragma once

#include <string_view>

#include "platform/Component.h"
#include "platform/IBeforeContextRun.h"
#include "platform/Object.h"
#include "platform/SceneContext.h"
#include "platform/TypeOf.h"

namespace Installers {

class GameLevelSceneContextHelper : public platform::Component, public platform::IBeforeContextRun {
 public:
  static constexpr std::string_view GameContextName = "GameContext";

  /// The level scene's context (set in the scene file); the context being built when unset.
  platform::Ref<platform::SceneContext> sceneContext;

  void BeforeContextRun(platform::SceneContext& context) override;

  static void Describe(platform::ClassBuilder<GameLevelSceneContextHelper>& c) {
    c.Name("Installers.GameLevelSceneContextHelper", "Game");
    c.Field("sceneContext", &GameLevelSceneContextHelper::sceneContext);
  }
};

}  // namespace Installers

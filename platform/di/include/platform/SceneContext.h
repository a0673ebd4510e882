// SPDX-License-Identifier: MIT
// The context of one scene: a component on an object of that scene. Its container sees the
// bindings of its parent context; its services end when the scene unloads.
//
//   auto& context = scene.CreateGameObject("SceneContext").AddComponent<platform::SceneContext>();
//   context.SetContractNames({"GameContext"});     // so that other contexts can find it
//   context.AddInstaller<GameSceneInstaller>();
//   context.Run();                                 // ... context.Dispose() or unload the scene
//
// The parent, chosen when Run starts: the context given to SetParentContext; else the first
// running scene context that carries one of the parent contract names (an error when none
// does); else the project context when one exists (an error when it has not run); else none.
// Put the context's object first in its scene so that its services are disposed before the
// scene's other objects are destroyed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Context.h"

namespace platform {

class SceneContext final : public Context {
 public:
  SceneContext();
  ~SceneContext() override;

  void SetContractNames(std::vector<std::string> names) { contractNames_ = std::move(names); }
  const std::vector<std::string>& ContractNames() const { return contractNames_; }
  void SetParentContractNames(std::vector<std::string> names) { parentContractNames_ = std::move(names); }
  const std::vector<std::string>& ParentContractNames() const { return parentContractNames_; }
  /// Takes this context as the parent (it must be running when Run starts). Null: choose as above.
  void SetParentContext(Context* parent) { explicitParent_ = parent; }

  /// The first running scene context that carries the contract name, or null.
  static SceneContext* FindByContractName(std::string_view name);

 protected:
  Context* ChooseParent() override;
  void InjectSceneComponents(DiContainer& container) override;

 private:
  std::vector<std::string> contractNames_;
  std::vector<std::string> parentContractNames_;
  Ref<Context> explicitParent_;
};

}  // namespace platform

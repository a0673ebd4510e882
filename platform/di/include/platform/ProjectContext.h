// SPDX-License-Identifier: MIT
// The context that lives for the whole run and is the parent of every scene context that names
// no other parent. One exists at a time.
//
//   auto& project = platform::ProjectContext::Create();
//   project.AddInstaller<Installers::SignalInstaller>();
//   project.Run();
//
// It is disposed when its object is destroyed: at the latest when the engine shuts down, after
// every scene context (the persistent scene is torn down last).
#pragma once

#include "platform/Context.h"

namespace platform {

class ProjectContext final : public Context {
 public:
  /// Throws DiException when a project context exists already.
  ProjectContext();
  ~ProjectContext() override;

  /// Makes the project context on a new object "ProjectContext" in the persistent scene.
  static ProjectContext& Create();
  /// The project context that exists now, or null.
  static ProjectContext* Instance();

 protected:
  Context* ChooseParent() override { return nullptr; }
  void InjectSceneComponents(DiContainer& container) override;
};

}  // namespace platform

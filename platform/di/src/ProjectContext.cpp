// SPDX-License-Identifier: MIT
#include "platform/ProjectContext.h"

namespace platform {
namespace {
// Registers a single project context in a global pointer from construction to destruction, so that
// scene contexts can find it as their parent.
ProjectContext* g_instance = nullptr;
}  // namespace

ProjectContext::ProjectContext() {
  if (g_instance) throw DiException("A project context exists already");
  g_instance = this;
}

ProjectContext::~ProjectContext() {
  Dispose();
  if (g_instance == this) g_instance = nullptr;
}

ProjectContext& ProjectContext::Create() {
  Engine& engine = Engine::Current();
  GameObject& object = engine.PersistentScene().CreateGameObject("ProjectContext");
  try {
    return object.AddComponent<ProjectContext>();
  } catch (...) {
    // AddComponent throws when a project context exists already; without this, the new object
    // would stay behind in the persistent scene.
    engine.Destroy(object);
    throw;
  }
}

ProjectContext* ProjectContext::Instance() { return g_instance; }

void ProjectContext::InjectSceneComponents(DiContainer& container) { container.InjectGameObject(GetGameObject()); }

}  // namespace platform

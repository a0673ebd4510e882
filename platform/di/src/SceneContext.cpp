// SPDX-License-Identifier: MIT
#include "platform/SceneContext.h"

#include <algorithm>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "platform/ProjectContext.h"

namespace platform {
namespace {
// Keeps a list of the scene contexts that exist, each entered by its constructor and taken out by
// its destructor. Lookups by contract name search that list, and the choice of a parent uses it
// after an explicit parent and before the project context. Injection works on the components of
// the context's own scene.
std::vector<SceneContext*>& Live() {
  static std::vector<SceneContext*> live;
  return live;
}
}  // namespace

SceneContext::SceneContext() { Live().push_back(this); }

SceneContext::~SceneContext() {
  Dispose();
  std::erase(Live(), this);
}

// When two running contexts carry the name, the one constructed first wins, since the list keeps
// construction order.
SceneContext* SceneContext::FindByContractName(std::string_view name) {
  for (SceneContext* c : Live())
    if (c->IsRunning() &&
        std::find(c->contractNames_.begin(), c->contractNames_.end(), name) != c->contractNames_.end())
      return c;
  return nullptr;
}

Context* SceneContext::ChooseParent() {
  // An explicit parent that is not running is an error; the choice never falls through to the
  // names.
  if (explicitParent_ != nullptr) {
    Context* parent = explicitParent_.Get();
    if (!parent || !parent->IsRunning()) throw DiException("The parent given to a scene context is not running");
    return parent;
  }
  if (!parentContractNames_.empty()) {
    for (const auto& name : parentContractNames_)
      if (SceneContext* parent = FindByContractName(name)) return parent;
    throw DiException(fmt::format("No running scene context carries the contract name '{}'",
                                  fmt::join(parentContractNames_, "' or '")));
  }
  if (ProjectContext* project = ProjectContext::Instance()) {
    if (!project->IsRunning()) throw DiException("The project context has not run yet");
    return project;
  }
  return nullptr;
}

void SceneContext::InjectSceneComponents(DiContainer& container) {
  // Collected first: an injection method may add components or objects, which are not injected here.
  std::vector<Ref<Component>> components;
  for (GameObject* object : GetGameObject().GetScene().AllObjects())
    for (auto& c : object->Components())
      if (dynamic_cast<IInjectable*>(c.get())) components.emplace_back(c.get());
  for (auto& ref : components) {
    // Resolved only now, because an earlier injection may have destroyed this component.
    Component* c = ref.Get();
    if (!c || c->IsDestroyPending()) continue;
    if (container.MarkInjected(*c)) dynamic_cast<IInjectable&>(*c).InjectDependencies(container);
  }
}

}  // namespace platform

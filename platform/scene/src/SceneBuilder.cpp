// SPDX-License-Identifier: MIT
#include "SceneBuilder.h"

#include <exception>

#include <fmt/format.h>

#include "ObjectTreeBuilder.h"
#include "platform/IBeforeContextRun.h"
#include "platform/InstallerRegistry.h"
#include "platform/MonoInstaller.h"
#include "platform/SceneContext.h"
#include "platform/SceneError.h"

namespace platform {
namespace {

// Assembles a whole scene around an optional context. AddInstallers needs the finished object
// tree, because an installer entry may refer to a component in it; other entries are made through
// the registry and filled by the same builder. Failures along the way become SceneError with the
// place in the file put in front, and without a context only building and activation remain.
void AddInstallers(const ContextSpec& spec, const std::string& file, ObjectTreeBuilder& builder,
                   SceneContext& context) {
  for (std::size_t i = 0; i < spec.installers.size(); ++i) {
    const TypedJson::Json& json = spec.installers[i];
    const std::string where = fmt::format("{}: scene context: installer {}", file, i);
    if (json.contains("$ref")) {
      // A MonoInstaller component of one of the file's objects.
      Object* placed = nullptr;
      try {
        // ResolveObject throws when nothing fits, so placed is set once this returns.
        placed = builder.ResolveObject(json, *TypeOf<Ref<MonoInstaller>>().AsObjectRef());
      } catch (const std::exception& e) {
        throw SceneError(fmt::format("{}: {}", where, e.what()));
      }
      context.AddInstaller(dynamic_cast<MonoInstaller&>(*placed));
      continue;
    }
    // The parser has already refused unknown installer types, so Find returns an entry here.
    const InstallerRegistry::Entry& entry = *InstallerRegistry::Find(json.at("$type").get<std::string>());
    void* described = nullptr;
    std::unique_ptr<Installer> installer = entry.make(described);
    // Filled before the context takes ownership, so the context receives an installer with its
    // values in place.
    builder.Fill(json, ValueRef{entry.cls, described}, fmt::format("{} \"{}\"", where, entry.cls->Tag()));
    context.AddInstaller(std::unique_ptr<InstallerBase>(std::move(installer)));
  }
}

}  // namespace

void BuildScene(const SceneDocument& doc, Scene& scene) {
  // The context's object comes first: the engine destroys a scene's roots in order, so the
  // context disposes its services while the scene's other objects still exist.
  GameObject* contextObject = nullptr;
  SceneContext* context = nullptr;
  if (doc.context) {
    contextObject = &scene.CreateGameObject(doc.context->name);
    // Switched off before SceneContext is added, so the component does not wake until the context
    // has run.
    contextObject->SetActive(false);
    context = &contextObject->AddComponent<SceneContext>();
  }

  ObjectTreeBuilder builder(doc, scene);
  // Has to precede Build, which resolves field references that may name the context's id.
  if (contextObject && !doc.context->id.empty()) builder.AddNamedObject(doc.context->id, *contextObject);
  builder.Build();

  if (context) {
    context->SetContractNames(doc.context->contractNames);
    if (!doc.context->parentContractName.empty()) context->SetParentContractNames({doc.context->parentContractName});
    AddInstallers(*doc.context, doc.file, builder, *context);
    builder.ForEachComponent([&](Component& component, const ObjectSpec& spec) {
      auto* listener = dynamic_cast<IBeforeContextRun*>(&component);
      if (!listener) return;
      try {
        listener->BeforeContextRun(*context);
      } catch (const std::exception& e) {
        throw SceneError(fmt::format("{}: {}", doc.Where(spec), e.what()));
      }
    });
    try {
      context->Run();
    } catch (const std::exception& e) {
      throw SceneError(fmt::format("{}: scene context: {}", doc.file, e.what()));
    }
    // Reached only when Run succeeded, and ahead of Activate, so the context's object is switched
    // on before the others.
    contextObject->SetActive(true);
  }
  builder.Activate();
}

}  // namespace platform

// SPDX-License-Identifier: MIT
#include "platform/SceneResourceProvider.h"

#include <stdexcept>

#include <fmt/format.h>

#include "TypeNames.h"
#include "platform/AssetRef.h"
#include "platform/Assets.h"
#include "platform/Context.h"
#include "platform/Templates.h"

namespace platform {
namespace {

// The container of the context that owns `scene` (the first context on one of its root
// objects that has a container), or null.
DiContainer* ContainerOf(Scene& scene) {
  for (GameObject* root : scene.RootObjects())
    if (auto* context = root->GetComponent<Context>(); context && !context->IsDisposed()) {
      try {
        return &context->Container();
      } catch (const DiException&) {
        // Not running yet.
      }
    }
  return nullptr;
}

}  // namespace

SceneResourceProvider& SceneResourceProvider::Instance() {
  static SceneResourceProvider provider;
  return provider;
}

std::shared_ptr<void> SceneResourceProvider::LoadAsset(std::string_view path, const std::type_info& type) {
  const ClassDesc* cls = ClassDesc::FindByType(type);
  if (!cls)
    throw std::logic_error(fmt::format("The resource '{}' cannot be loaded as {}: the class is not described", path,
                                       scene_detail::ReadableName(type)));
  const std::string assetPath = Resources::AssetPath(path);
  if (!Assets::Exists(assetPath)) return nullptr;
  return Assets::LoadObject(assetPath, *cls);
}

GameObject* SceneResourceProvider::InstantiateTemplate(std::string_view path, Scene& scene) {
  if (!Templates::Exists(path)) return nullptr;
  // Injected by the scene's own context before anything wakes up; the container that asked
  // injects what is left (nothing, when it is that same context).
  return &Templates::Instantiate(path, scene, [&scene](GameObject& root) {
    if (DiContainer* container = ContainerOf(scene)) container->InjectGameObject(root);
  });
}

void InstallResourceProvider(Context& context) {
  context.SetResourceProvider(&SceneResourceProvider::Instance());
  AssetRefBase::SetLoader([](std::string_view path, const ClassDesc& cls) { return Assets::LoadObject(path, cls); });
}

}  // namespace platform

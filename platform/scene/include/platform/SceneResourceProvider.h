// SPDX-License-Identifier: MIT
// The container's resource provider over the assets folder: settings assets by resource path
// ("Resources/<path>.json", through platform::Assets) and object templates by resource path
// ("Resources/<path>.prefab.json"). A template made for a context is injected by the context of
// its scene before its objects become active, so its components' Awake sees their injections.
#pragma once

#include "platform/IResourceProvider.h"

namespace platform {

class Context;

class SceneResourceProvider final : public IResourceProvider {
 public:
  /// The one provider; it keeps no state.
  static SceneResourceProvider& Instance();

  /// Null when there is no such asset. The class must be described and its description built
  /// (registered in the TypeRegistry, or ClassOf<T>() called) before it is asked for.
  std::shared_ptr<void> LoadAsset(std::string_view path, const std::type_info& type) override;
  /// Null when there is no such template; throws SceneError for a template that cannot be built.
  GameObject* InstantiateTemplate(std::string_view path, Scene& scene) override;
};

/// Gives `context` (the project context, at start-up, before it runs) the provider above, and
/// installs the loader of asset references read outside scene files (AssetRefBase::SetLoader).
void InstallResourceProvider(Context& context);

}  // namespace platform

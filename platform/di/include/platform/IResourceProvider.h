// SPDX-License-Identifier: MIT
// What the container needs of the asset system: settings assets by path and new scene objects
// made from object templates by path. A context is given one; its scene contexts use the
// nearest one up the chain.
#pragma once

#include <memory>
#include <string_view>
#include <typeinfo>

namespace platform {

class GameObject;
class Scene;

class IResourceProvider {
 public:
  virtual ~IResourceProvider() = default;
  /// The asset at `path` as an object of exactly `type`; null when there is none. The container
  /// keeps the returned pointer for as long as the binding lives, so a cache may share it.
  virtual std::shared_ptr<void> LoadAsset(std::string_view path, const std::type_info& type) = 0;
  /// A new object tree made from the template at `path`, placed at the root of `scene`; null
  /// when there is no such template. The scene owns the new objects.
  virtual GameObject* InstantiateTemplate(std::string_view path, Scene& scene) = 0;
};

}  // namespace platform

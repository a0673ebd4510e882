// SPDX-License-Identifier: MIT
// Object templates: "Resources/<path>.prefab.json" under the assets folder, one object tree in
// the scene-file format (see SceneManager.h) with exactly one root and no scene context.
// Instantiating builds the tree the way a scene is built: every object inactive in effect, field
// values and references set, then the objects take their active flags (Awake and OnEnable run
// then; Start at the next frame). Main thread.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ComponentRegistry.h"
#include "platform/Scene.h"

namespace platform {

class Templates {
 public:
  /// "Resources/<path>.prefab.json".
  static std::string AssetPath(std::string_view templatePath);
  static bool Exists(std::string_view templatePath);

  /// The component classes of the template's root object, in file order (when the root places
  /// another template, that template's root components come first), read from the file without
  /// building anything. Throws as Instantiate does for a missing, outside or malformed file.
  static std::vector<const ComponentRegistry::Entry*> RootComponents(std::string_view templatePath);

  /// A new object tree from the template, at the root of `scene`; `beforeActivate` runs on its
  /// root once the fields are set and before any object is active (the container injects there).
  /// Throws AssetError for a missing file or a path outside the assets folder, SceneError for a
  /// file that cannot be built; nothing of the tree stays then (it is destroyed).
  static GameObject& Instantiate(std::string_view templatePath, Scene& scene,
                                 const std::function<void(GameObject& root)>& beforeActivate = {});

  /// A copy of `original` and its descendants at the root of original's scene, with original's
  /// world pose: names, tags, layers, active flags, local poses, and the described field values
  /// of their components (references into the tree point into the copy, others stay as they
  /// are). Throws SceneError when a component's class is not registered.
  static GameObject& Instantiate(GameObject& original);
};

}  // namespace platform

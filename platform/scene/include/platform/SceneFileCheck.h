// SPDX-License-Identifier: MIT
// Reads a scene file or an object template the way a load does before it builds anything, so
// that a tool or a test can check the files of the assets folder without running them.
#pragma once

#include <string_view>

namespace platform {

/// Checks "<...>.scene.json" as a scene and "<...>.prefab.json" as a template (any other name as
/// a scene): its structure, and that every component and installer type it names is registered
/// (ComponentRegistry, InstallerRegistry). Builds nothing. Throws AssetError for a missing file
/// or a path outside the assets folder, SceneError naming the file and the object otherwise.
void CheckSceneFile(std::string_view assetPath);

}  // namespace platform

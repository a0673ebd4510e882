// SPDX-License-Identifier: MIT
#include "platform/SceneFileCheck.h"

#include <string>

#include "SceneDocument.h"
#include "platform/Assets.h"

namespace platform {

// Parses a file as a template if its name ends in ".prefab.json", otherwise as a scene, and drops
// the result: problems show only as exceptions.
void CheckSceneFile(std::string_view assetPath) {
  const std::string file(assetPath);
  const auto kind = file.ends_with(".prefab.json") ? SceneDocument::Kind::Template : SceneDocument::Kind::Scene;
  static_cast<void>(SceneDocument::Parse(file, Assets::ReadText(file), kind));
}

}  // namespace platform

// SPDX-License-Identifier: MIT
// The scenes the code loads by name; a scene's name is its member's name.
#pragma once

#include <string>

namespace Core::Scenes {

enum class SceneType { Undefined = 0, Loading = 1, Game = 2, Ui = 3 };

}  // namespace Core::Scenes

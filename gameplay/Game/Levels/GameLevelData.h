// SPDX-License-Identifier: MIT
// A level named by its scene; nothing creates or reads it yet.
#pragma once

#include <string>

namespace Game::Levels {

struct GameLevelData {
  std::string sceneName;
};

}  // namespace Game::Levels

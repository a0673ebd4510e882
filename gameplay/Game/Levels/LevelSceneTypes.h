// SPDX-License-Identifier: MIT
// The level scenes' own types that scene files may name.
#pragma once

namespace Game::Levels {

/// Registers GameLevelInstaller and GameLevelSceneContextHelper. Safe to call more than once.
void RegisterSceneTypes();

}  // namespace Game::Levels

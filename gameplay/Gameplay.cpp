// SPDX-License-Identifier: MIT
// The gameplay library: levels, the route, the player's run, input, enemies, camera and sound.
namespace Gameplay {
const char* LibraryName() { return "gameplay"; }
}  // namespace Gameplay

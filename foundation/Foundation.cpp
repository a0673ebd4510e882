// SPDX-License-Identifier: MIT
// The foundation library: start-up, composition, saves, signals and helpers of the game.
namespace Foundation {
const char* LibraryName() { return "foundation"; }
}  // namespace Foundation

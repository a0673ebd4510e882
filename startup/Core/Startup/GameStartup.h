// SPDX-License-Identifier: MIT
// What the application composes before its first scene: the types scene files may name, and
// the installers of the project context, in the order their bindings depend on each other.
#pragma once

namespace platform {
class ProjectContext;
}

namespace Core::Startup {

/// The start-up composition's own scene-file types: the installers of the splash, loading and
/// game scenes. Safe to call more than once.
void RegisterStartupSceneTypes();

/// Registers the types that scene and template files may name: each library's list, lowest
/// layer first (the engine's built-in components, foundation, gameplay, interface, then the
/// start-up's own). Safe to call more than once.
void RegisterSceneTypes();

/// Adds the project-wide installers to `project` (not yet run): save system, signals, settings
/// assets, data tables, skin catalogs, service bootstrap, remote configuration, analytics, level list, then the
/// project's own services.
void AddProjectInstallers(platform::ProjectContext& project);

/// The game's start: registers the scene types, makes and runs the project context and, when
/// asked, loads the start scene of the build list (built in the next frame). There must be an
/// engine. Throws what the project context's installation throws.
platform::ProjectContext& StartGame(bool loadStartScene = true);

}  // namespace Core::Startup

// SPDX-License-Identifier: MIT
// What the application composes before its first scene: the types scene files may name, and
// the installers of the project context, in the order their bindings depend on each other.
#pragma once

namespace platform {
class ProjectContext;
}

namespace Core::Startup {

/// Registers the components and installers that scene and template files may create. Safe to
/// call more than once.
void RegisterSceneTypes();

/// Adds the project-wide installers to `project` (not yet run): save system, signals, settings
/// assets, data tables, service bootstrap, remote configuration, analytics, level list, then the
/// project's own services.
void AddProjectInstallers(platform::ProjectContext& project);

/// The game's start: registers the scene types, makes and runs the project context and, when
/// asked, loads the start scene of the build list (built in the next frame). There must be an
/// engine. Throws what the project context's installation throws.
platform::ProjectContext& StartGame(bool loadStartScene = true);

}  // namespace Core::Startup

// SPDX-License-Identifier: MIT
// The installers of the project context: the services that live for the whole run.
#pragma once

namespace platform {
class ProjectContext;
}

namespace app {

/// Adds the project-wide installers to `project` (not yet run).
void AddProjectInstallers(platform::ProjectContext& project);

}  // namespace app

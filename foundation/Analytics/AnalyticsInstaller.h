// SPDX-License-Identifier: MIT
// The project-context installer of the analytics: binds the common parameters, the analytics
// fan-out with its five networks (made on first use) and the game's analytics facade as
// singles, and registers a new AnalyticsData with the save container (read or created at once),
// so a save-system installer must run before it.
#pragma once

#include "platform/Installer.h"

namespace Analytics {

class AnalyticsInstaller : public platform::Installer {
 public:
  void InstallBindings() override;
};

}  // namespace Analytics

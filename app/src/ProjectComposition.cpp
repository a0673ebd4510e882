// SPDX-License-Identifier: MIT
#include "ProjectComposition.h"

#include <memory>

#include "Installers/SignalInstaller.h"
#include "QuillonCommon/SaveSystem/DataContainer.h"
#include "QuillonCommon/SaveSystem/Installers/SaveSystemInstaller.h"
#include "UserProfile/PlayerSettingsData.h"
#include "platform/DiContainer.h"
#include "platform/ProjectContext.h"

namespace app {
namespace {

// Registers the project-level saved records that exist so far; each is read from its file, or
// created with its defaults, right here while the project context installs.
class ProjectRecordsInstaller : public platform::Installer {
 public:
  void InstallBindings() override {
    Container().Resolve<QuillonCommon::SaveSystem::DataContainer>().RegisterSaveable(
        std::make_shared<UserProfile::PlayerSettingsData>());
  }
};

}  // namespace

void AddProjectInstallers(platform::ProjectContext& project) {
  project.AddInstaller<QuillonCommon::SaveSystem::Installers::SaveSystemInstaller>();
  project.AddInstaller<Installers::SignalInstaller>();
  project.AddInstaller<ProjectRecordsInstaller>();
}

}  // namespace app

// SPDX-License-Identifier: MIT
#include "startup/Core/Startup/GameStartup.h"

#include "foundation/Analytics/AnalyticsInstaller.h"
#include "foundation/Installers/DataEntitiesInstaller.h"
#include "foundation/Installers/IntegrationInstaller.h"
#include "foundation/Installers/SignalInstaller.h"
#include "foundation/Installers/SkinsDataInstaller.h"
#include "foundation/QuillonCommon/SaveSystem/Installers/SaveSystemInstaller.h"
#include "foundation/Registration.h"
#include "foundation/RemoteConfig/RemoteConfigInstaller.h"
#include "gameplay/Registration.h"
#include "platform/BuiltInComponents.h"
#include "platform/ComponentRegistry.h"
#include "platform/InstallerRegistry.h"
#include "platform/ProjectContext.h"
#include "platform/SceneManager.h"
#include "platform/SceneResourceProvider.h"
#include "services/ads/Ads/Service/AdsInstaller.h"
#include "startup/Core/Scenes/GameSceneInstaller.h"
#include "startup/Core/Scenes/SceneInstallers.h"
#include "startup/Core/Scenes/UiSceneController.h"
#include "startup/Installers/LevelSystemInstaller.h"
#include "startup/Installers/ProjectInstaller.h"
#include "startup/Installers/SettingsInstaller.h"
#include "startup/Installers/UiSceneInstaller.h"
#include "ui/Registration.h"

namespace Core::Startup {

// Brings the game up: scene types are registered, the project context is created and filled with
// installers, and the context is run before the start scene may load. StartGame holds that order
// and the other functions are its steps. Registration comes first so that the installers and
// components a scene uses are known by the time it is loaded. A new installer or component of this
// layer has to be added here; those of lower layers belong in their own library's list.
void RegisterStartupSceneTypes() {
  platform::InstallerRegistry::Register<Installers::SplashSceneInstaller>();
  platform::InstallerRegistry::Register<Installers::LoadingSceneInstaller>();
  platform::InstallerRegistry::Register<Installers::GameSceneInstaller>();
  platform::InstallerRegistry::Register<Installers::UiSceneInstaller>();
  platform::InstallerRegistry::Register<Ads::Service::AdsInstaller>();
  platform::ComponentRegistry::Register<Ads::Service::MoPubAdsKeyToggle>();
  platform::ComponentRegistry::Register<Core::Scenes::UiSceneController>();
}

void RegisterSceneTypes() {
  // Each library lists its own types; lowest layer first.
  platform::RegisterBuiltInComponents();
  Foundation::RegisterSceneTypes();
  Gameplay::RegisterSceneTypes();
  UI::RegisterSceneTypes();
  RegisterStartupSceneTypes();
}

// Fills the context without running it, so the project's bindings are made later, in Run. The
// installers are added in a fixed sequence, with saving and signals ahead of data, remote
// configuration, analytics and levels; keep it when adding one.
void AddProjectInstallers(platform::ProjectContext& project) {
  platform::InstallResourceProvider(project);
  project.AddInstaller<QuillonCommon::SaveSystem::Installers::SaveSystemInstaller>();
  project.AddInstaller<Installers::SignalInstaller>();
  // Load runs right here, while the list is being built, and hands over a ready installer. The
  // calls with only a type argument leave making the installer to the context. An exception from
  // Load would therefore leave StartGame before the project runs.
  project.AddInstaller(Installers::SettingsInstaller::Load());
  project.AddInstaller(Installers::DataEntitiesInstaller::Load());
  project.AddInstaller(Installers::SkinsDataInstaller::Load());
  project.AddInstaller<Installers::IntegrationInstaller>();
  project.AddInstaller<RemoteConfig::RemoteConfigInstaller>();
  project.AddInstaller<Analytics::AnalyticsInstaller>();
  project.AddInstaller<Installers::LevelSystemInstaller>();
  project.AddInstaller<Installers::ProjectInstaller>();
}

// With loadStartScene false the project is up but no scene is requested, which leaves that choice
// to the caller. The returned reference is to the context made here; the caller does not receive
// ownership.
platform::ProjectContext& StartGame(bool loadStartScene) {
  RegisterSceneTypes();
  auto& project = platform::ProjectContext::Create();
  AddProjectInstallers(project);
  // Has to follow the adding of installers and precede the first scene, whose installers resolve
  // project services: the splash installer asks for SceneFlowState at once.
  project.Run();
  if (loadStartScene) platform::SceneManager::LoadStartScene();
  return project;
}

}  // namespace Core::Startup

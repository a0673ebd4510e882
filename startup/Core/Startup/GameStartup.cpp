// SPDX-License-Identifier: MIT
#include "startup/Core/Startup/GameStartup.h"

#include "foundation/Analytics/AnalyticsInstaller.h"
#include "foundation/Core/AppEventsBroadcaster.h"
#include "foundation/Core/Atlases/SpriteAtlasesContainer.h"
#include "foundation/Installers/DataEntitiesInstaller.h"
#include "foundation/Installers/IntegrationInstaller.h"
#include "foundation/Installers/SignalInstaller.h"
#include "foundation/QuillonCommon/SaveSystem/Installers/SaveSystemInstaller.h"
#include "foundation/RemoteConfig/RemoteConfigInstaller.h"
#include "gameplay/Game/Audio/AudioLinker.h"
#include "gameplay/Game/Levels/LevelSceneTypes.h"
#include "gameplay/Game/Vfx/EffectView.h"
#include "gameplay/Game/Vfx/RootVfxInstaller.h"
#include "gameplay/Game/Vfx/RootVfxView.h"
#include "platform/BuiltInComponents.h"
#include "platform/ComponentRegistry.h"
#include "platform/InstallerRegistry.h"
#include "platform/ProjectContext.h"
#include "platform/SceneManager.h"
#include "platform/SceneResourceProvider.h"
#include "platform/TypeRegistry.h"
#include "startup/Core/Scenes/GameSceneInstaller.h"
#include "startup/Core/Scenes/SceneInstallers.h"
#include "startup/Installers/LevelSystemInstaller.h"
#include "startup/Installers/ProjectInstaller.h"
#include "startup/Installers/SettingsInstaller.h"
#include "ui/UI/Widget/LoadingBarWidget.h"

namespace Core::Startup {

void RegisterSceneTypes() {
  // The engine's audio sources, particle systems and cameras that the scene files hold.
  platform::RegisterBuiltInComponents();
  // Settings assets the container loads by resource path need their descriptions built.
  platform::TypeRegistry::Register<Core::Atlases::SpriteAtlasesContainer>();
  platform::ComponentRegistry::Register<UI::Widget::LoadingBarWidget>();
  platform::ComponentRegistry::Register<Core::AppEventsBroadcaster>();
  platform::InstallerRegistry::Register<Installers::SplashSceneInstaller>();
  platform::InstallerRegistry::Register<Installers::LoadingSceneInstaller>();
  platform::InstallerRegistry::Register<Installers::GameSceneInstaller>();
  platform::ComponentRegistry::Register<Game::Audio::AudioLinker>();
  Game::Levels::RegisterSceneTypes();
  platform::ComponentRegistry::Register<Game::Vfx::EffectView>();
  platform::ComponentRegistry::Register<Game::Vfx::RootVfxView>();
  platform::InstallerRegistry::Register<Game::Vfx::RootVfxInstaller>();
}

void AddProjectInstallers(platform::ProjectContext& project) {
  platform::InstallResourceProvider(project);
  project.AddInstaller<QuillonCommon::SaveSystem::Installers::SaveSystemInstaller>();
  project.AddInstaller<Installers::SignalInstaller>();
  project.AddInstaller(Installers::SettingsInstaller::Load());
  project.AddInstaller(Installers::DataEntitiesInstaller::Load());
  project.AddInstaller<Installers::IntegrationInstaller>();
  project.AddInstaller<RemoteConfig::RemoteConfigInstaller>();
  project.AddInstaller<Analytics::AnalyticsInstaller>();
  project.AddInstaller<Installers::LevelSystemInstaller>();
  project.AddInstaller<Installers::ProjectInstaller>();
}

platform::ProjectContext& StartGame(bool loadStartScene) {
  RegisterSceneTypes();
  auto& project = platform::ProjectContext::Create();
  AddProjectInstallers(project);
  project.Run();
  if (loadStartScene) platform::SceneManager::LoadStartScene();
  return project;
}

}  // namespace Core::Startup

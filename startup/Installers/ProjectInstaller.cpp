// SPDX-License-Identifier: MIT
#include "startup/Installers/ProjectInstaller.h"

#include <memory>

#include "foundation/Core/AppEventsBroadcaster.h"
#include "foundation/Core/Atlases/SpriteAtlasesContainer.h"
#include "foundation/Core/Controllers/AppController.h"
#include "foundation/Core/Controllers/QualityController.h"
#include "foundation/Core/GeoLocation/GeolocationChecker.h"
#include "foundation/Core/Scenes/SceneFlowState.h"
#include "foundation/Core/Scenes/SceneLoader.h"
#include "foundation/Installers/UserProfileInstaller.h"
#include "foundation/QuillonCommon/SaveSystem/DataContainer.h"
#include "foundation/QuillonCommon/UserProfile/Installers/UserProfileInstaller.h"
#include "foundation/UI/Windows/InGameShopWindow/InGameShopModel.h"
#include "foundation/UI/Windows/Settings/SettingsData.h"
#include "foundation/UI/Windows/Settings/WindowSettingsData.h"
#include "gameplay/Game/Audio/AudioConfig.h"
#include "gameplay/Game/Audio/AudioController.h"
#include "gameplay/Game/Controllers/GameInputController.h"
#include "gameplay/Game/Haptics/HapticController.h"
#include "gameplay/Game/Skins/SkinController.h"
#include "platform/DiContainer.h"
#include "services/analytics/Analytics/EventBuffer.h"
#include "services/analytics/Analytics/EventFlusher.h"
#include "ui/UI/Providers/ResourceWidgetDataProvider.h"
#include "ui/UI/Windows/Settings/SettingsController.h"

namespace Installers {

// Binds the project container's own services, starting with the two profile installers. The
// services are single shared instances, except the widget data provider and the two analytics
// classes, which are made anew for each request. Two settings records are handed to the save
// system while the bindings are still being made, so the installer that binds DataContainer has to
// run before this one. Sound and haptics are bound in BindSettingsServices, called from here.
void ProjectInstaller::InstallBindings() {
  auto& c = Container();
  c.Install<QuillonCommon::UserProfile::Installers::UserProfileInstaller>();
  // Two classes share the short name UserProfileInstaller, so both calls spell out the namespace;
  // this one and the one above are different installers.
  c.Install<Installers::UserProfileInstaller>();
  c.Bind<Game::Controllers::GameInputController>().FromNewComponentOnRoot().AsSingle();
  c.Bind<Game::Audio::AudioConfig>()
      .FromMethod([](platform::DiContainer&) {
        // The loaded configuration is copied, so the container owns its own AudioConfig and a
        // change to that one does not reach the object Load returned.
        return std::make_unique<Game::Audio::AudioConfig>(*Game::Audio::AudioConfig::Load());
      })
      .AsSingle();
  c.Bind<Core::Scenes::SceneLoader>().AsSingle();
  c.Bind<Core::Scenes::SceneFlowState>().AsSingle();
  c.Bind<Core::Atlases::SpriteAtlasesContainer>()
      .FromResource(Core::Atlases::SpriteAtlasesContainer::ResourcePath)
      .AsSingle();
  // Its object moves itself to the persistent scene, so it lives for the run.
  c.Bind<Core::AppEventsBroadcaster>().FromResourceTemplate("AppEventsBroadcaster").AsSingle().NonLazy();
  c.BindInterfacesAndSelfTo<Core::Controllers::AppController>().AsSingle().NonLazy();
  c.Bind<UI::Providers::ResourceWidgetDataProvider>().AsTransient();
  c.Bind<Analytics::EventFlusher>().AsTransient();
  // Transient: two consumers that each ask for a buffer do not share its contents.
  c.Bind<Analytics::EventBuffer>().AsTransient();
  c.Bind<Core::GeoLocation::GeolocationChecker>().AsSingle();
  // Bound by its interfaces alone, so asking the container for QualityController itself finds
  // nothing.
  c.BindInterfacesTo<Core::Controllers::QualityController>().AsSingle().NonLazy();
  c.BindInterfacesAndSelfTo<UI::Windows::Settings::SettingsController>().AsSingle().NonLazy();
  // Resolving here builds DataContainer during installation, not at first use.
  c.Resolve<QuillonCommon::SaveSystem::DataContainer>().RegisterSaveable(
      std::make_shared<UI::Windows::Settings::SettingsData>());
  c.Resolve<QuillonCommon::SaveSystem::DataContainer>().RegisterSaveable(
      std::make_shared<UI::Windows::Settings::WindowSettingsData>());
  BindSettingsServices();
  c.BindInterfacesAndSelfTo<Game::Skins::SkinController>().AsSingle().NonLazy();
  c.BindInterfacesAndSelfTo<UI::Windows::InGameShopWindow::InGameShopModel>().AsSingle();
}

void ProjectInstaller::BindSettingsServices() {
  auto& c = Container();
  // One object answers for both sound and music, so state set through one interface is seen
  // through the other.
  c.BindInterfacesAndSelfTo<Game::Audio::AudioController>().AlsoAs<ISoundService, IMusicService>().AsSingle();
  c.Bind<IHapticService>().To<Game::Haptics::HapticController>().AsSingle();
}

}  // namespace Installers

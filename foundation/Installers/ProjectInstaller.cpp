// SPDX-License-Identifier: MIT
#include "Installers/ProjectInstaller.h"

#include <memory>

#include "Analytics/EventBuffer.h"
#include "Analytics/EventFlusher.h"
#include "Core/AppEventsBroadcaster.h"
#include "Core/Atlases/SpriteAtlasesContainer.h"
#include "Core/Controllers/AppController.h"
#include "Core/Controllers/QualityController.h"
#include "Core/GeoLocation/GeolocationChecker.h"
#include "Core/Scenes/SceneLoader.h"
#include "Game/Audio/AudioConfig.h"
#include "Game/Audio/AudioController.h"
#include "Game/Controllers/GameInputController.h"
#include "Game/Haptics/HapticController.h"
#include "InGameShop/InGameShopModel.h"
#include "Installers/UserProfileInstaller.h"
#include "QuillonCommon/SaveSystem/DataContainer.h"
#include "QuillonCommon/UserProfile/Installers/UserProfileInstaller.h"
#include "UI/Windows/Settings/SettingsController.h"
#include "UI/Windows/Settings/SettingsData.h"
#include "UI/Windows/Settings/WindowSettingsData.h"
#include "platform/DiContainer.h"

namespace Installers {

// Fills the container with services shared across the game, such as input, audio, scenes, settings
// and the shop model. The two profile installers run first, and some steps resolve DataContainer
// on the spot, so its binding must exist by then. The other steps mostly register types, with
// NonLazy marking those to be created without being asked for. BindSettingsServices adds sound,
// music and haptics.
void ProjectInstaller::InstallBindings() {
  auto& c = Container();
  c.Install<QuillonCommon::UserProfile::Installers::UserProfileInstaller>();
  // Resolves DataContainer and four data tables while it runs, so all of them must be bound before
  // this line.
  c.Install<Installers::UserProfileInstaller>();
  c.Bind<Game::Controllers::GameInputController>().FromNewComponentOnRoot().AsSingle();
  c.Bind<Game::Audio::AudioConfig>().FromMethod([](platform::DiContainer&) {
    // Copies the loaded config into a new object that the container can own, instead of handing
    // over the one Load gives.
    return std::make_unique<Game::Audio::AudioConfig>(*Game::Audio::AudioConfig::Load());
  }).AsSingle();
  c.Bind<Core::Scenes::SceneLoader>().AsSingle();
  c.Bind<Core::Atlases::SpriteAtlasesContainer>().FromResource(Core::Atlases::SpriteAtlasesContainer::ResourcePath).AsSingle();
  // Its object moves itself to the persistent scene, so it lives for the run.
  c.Bind<Core::AppEventsBroadcaster>().FromResourceTemplate("AppEventsBroadcaster").AsSingle().NonLazy();
  c.BindInterfacesAndSelfTo<Core::Controllers::AppController>().AsSingle().NonLazy();
  // Transient: each resolve makes a new flusher, and likewise a new buffer below, so two consumers
  // do not share one.
  c.Bind<Analytics::EventFlusher>().AsTransient();
  c.Bind<Analytics::EventBuffer>().AsTransient();
  c.Bind<Core::GeoLocation::GeolocationChecker>().AsSingle();
  // Bound under its interfaces only, unlike AppController and SettingsController, which can also
  // be resolved by class.
  c.BindInterfacesTo<Core::Controllers::QualityController>().AsSingle().NonLazy();
  c.BindInterfacesAndSelfTo<UI::Windows::Settings::SettingsController>().AsSingle().NonLazy();
  // The two settings records are registered as saveables during the install itself; they are not
  // bound as types here.
  c.Resolve<QuillonCommon::SaveSystem::DataContainer>().RegisterSaveable(
      std::make_shared<UI::Windows::Settings::SettingsData>());
  c.Resolve<QuillonCommon::SaveSystem::DataContainer>().RegisterSaveable(
      std::make_shared<UI::Windows::Settings::WindowSettingsData>());
  BindSettingsServices();
  c.BindInterfacesAndSelfTo<InGameShop::InGameShopModel>().AsSingle();
}

void ProjectInstaller::BindSettingsServices() {
  auto& c = Container();
  // One AudioController single stands behind both the sound and the music interface.
  c.BindInterfacesAndSelfTo<Game::Audio::AudioController>().AlsoAs<ISoundService, IMusicService>().AsSingle();
  c.Bind<IHapticService>().To<Game::Haptics::HapticController>().AsSingle();
}

}  // namespace Installers

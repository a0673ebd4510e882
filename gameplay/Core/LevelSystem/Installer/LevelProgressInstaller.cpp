// SPDX-License-Identifier: MIT
#include "gameplay/Core/LevelSystem/Installer/LevelProgressInstaller.h"

#include <memory>

#include "foundation/QuillonCommon/SaveSystem/DataContainer.h"
#include "gameplay/Core/LevelSystem/LevelCompletionChecker.h"
#include "gameplay/Core/LevelSystem/Saves/LevelProgressData.h"
#include "gameplay/Core/LevelSystem/Saves/LevelProgressDataProvider.h"
#include "platform/DiContainer.h"
#include "platform/TypeRegistry.h"

namespace Core::LevelSystem::Installer {

void LevelProgressInstaller::InstallBindings() {
  platform::DiContainer& container = Container();
  // The saved reward is a tagged object inside the record; its tag must be allowed to be read.
  platform::TypeRegistry::Register<Config::LevelRewardData>();
  container.Resolve<QuillonCommon::SaveSystem::DataContainer>().RegisterSaveable(
      std::make_shared<Saves::LevelProgressData>());
  container.Bind<Saves::ILevelProgressSaveable>().To<Saves::LevelProgressDataProvider>().AsSingle();
  container.BindInterfacesAndSelfTo<LevelCompletionChecker>().AsSingle();
}

}  // namespace Core::LevelSystem::Installer

// SPDX-License-Identifier: MIT
#include "foundation/Installers/UserProfileInstaller.h"

#include <memory>

#include "foundation/Core/Wallet/TrackedUserProfileModel.h"
#include "foundation/DataEntities/Generated/LevelProgressionRewardEntityData.h"
#include "foundation/DataEntities/Generated/WeaponsEntityData.h"
#include "foundation/DataEntities/Generated/WeaponsHandsEntityData.h"
#include "foundation/DataEntities/Generated/WeaponsTrailsEntityData.h"
#include "foundation/QuillonCommon/SaveSystem/DataContainer.h"
#include "foundation/QuillonCommon/SaveSystem/SaveReporting.h"
#include "foundation/UserProfile/PlayerSettingsData.h"
#include "foundation/UserProfile/ProfileModel.h"
#include "foundation/UserProfile/UserProgressData.h"
#include "platform/DiContainer.h"
#include "platform/Log.h"

namespace Installers {

// Binds the profile model, builds the progress record and undoes a skin trial that was cut short.
// The tables and the DataContainer are resolved while the install runs, so their bindings must
// already exist. Progress and player settings are registered as saveables before the trial check,
// which warns, reverts and saves when a trial skin is still on.
void UserProfileInstaller::InstallBindings() {
  platform::DiContainer& container = Container();
  container.Bind<UserProfile::ProfileModel, Core::Wallet::TrackedUserProfileModel>()
      .To<UserProfile::ProfileModel>()
      .AsSingle();

  auto& weapons = container.Resolve<DataEntities::Generated::WeaponsEntityData>();
  auto& trails = container.Resolve<DataEntities::Generated::WeaponsTrailsEntityData>();
  auto& hands = container.Resolve<DataEntities::Generated::WeaponsHandsEntityData>();
  auto& levelProgression = container.Resolve<DataEntities::Generated::LevelProgressionRewardEntityData>();
  auto& dataContainer = container.Resolve<QuillonCommon::SaveSystem::DataContainer>();
  auto progress = std::make_shared<UserProfile::UserProgressData>(weapons, trails, hands, levelProgression);
  // The shared pointer is kept after registering, so the check below works on the same record that
  // the container saves.
  dataContainer.RegisterSaveable(progress).RegisterSaveable(std::make_shared<UserProfile::PlayerSettingsData>());
  // A skin still worn for a trial was put on in a play that never ended (the game was killed):
  // it is not owned, so the skin it replaced goes back on before anything shows it.
  if (progress->HasTemporarySkin()) {
    // Logged before the revert, so that it reads the trial skin and LastId as the last play left
    // them.
    platform::Log::Warning("The last play ended without taking off the skin '{}' worn for a trial: '{}' goes back on",
                           progress->EquippedIdOf(progress->TemporarySkinData.SkinType),
                           progress->TemporarySkinData.LastId);
    progress->RevertTemporarySkinData();
    // Saved at once, so the revert does not wait for some later save to be written out.
    QuillonCommon::SaveSystem::TrySave(dataContainer, "taking off the trial skin of an interrupted play");
  }
}

}  // namespace Installers

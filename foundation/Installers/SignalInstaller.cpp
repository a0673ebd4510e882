// SPDX-License-Identifier: MIT
#include "foundation/Installers/SignalInstaller.h"

#include "foundation/Dependencies/DataEntities/DataEntityGenerator/RemoteEntityDataRefreshedSignal.h"
#include "foundation/Signals/BossHealthUpdateSignal.h"
#include "foundation/Signals/ChangeBonusMultiplierSignal.h"
#include "foundation/Signals/ChangeJumpParticleStateSignal.h"
#include "foundation/Signals/HitFloorSignal.h"
#include "foundation/Signals/InGameShopSignal.h"
#include "foundation/Signals/LevelFinishImmediatelySignal.h"
#include "foundation/Signals/LevelFinishedSignal.h"
#include "foundation/Signals/LoadLevelSignal.h"
#include "foundation/Signals/NpcEliminatedSignal.h"
#include "foundation/Signals/NpcHitReactionSignal.h"
#include "foundation/Signals/NpcInitializedSignal.h"
#include "foundation/Signals/PlayerDeathSignal.h"
#include "foundation/Signals/RestartLevelSignal.h"
#include "foundation/Signals/RevivePlayerSignal.h"
#include "foundation/Signals/SetTimePauseSignal.h"
#include "foundation/Signals/ShowTimingTapMinigameSignal.h"
#include "foundation/Signals/SlowMotionStatusSignal.h"
#include "foundation/Signals/StartGameSignal.h"
#include "foundation/Signals/TimingTapCompleteSignal.h"
#include "platform/SignalBusInstaller.h"

namespace Installers {

// Sets up one signal bus in the container and declares on it the signal types listed here. The bus
// has to come first, since each declaration is a call on the reference that Install returns.
// Declaring only makes a type known to the bus: no handler is subscribed and nothing is fired in
// this method. Firing a type that was not declared counts as an error, so a new signal needs its
// own line here before anything sends it. The declarations do not refer to one another.
void SignalInstaller::InstallBindings() {
  // Install hands back the bus it has put in the container, so no separate resolve is needed.
  platform::SignalBus& bus = platform::SignalBusInstaller::Install(Container());
  // Only the type is passed and no signal object is built, so a signal's fields can change without
  // touching this list.
  bus.DeclareSignal<Signals::NpcInitializedSignal>();
  bus.DeclareSignal<Signals::LoadLevelSignal>();
  bus.DeclareSignal<Signals::StartGameSignal>();
  bus.DeclareSignal<Signals::LevelFinishedSignal>();
  bus.DeclareSignal<Signals::SlowMotionStatusSignal>();
  bus.DeclareSignal<Signals::NpcEliminatedSignal>();
  bus.DeclareSignal<Signals::ChangeBonusMultiplierSignal>();
  bus.DeclareSignal<Signals::LevelFinishImmediatelySignal>();
  bus.DeclareSignal<Signals::PlayerDeathSignal>();
  bus.DeclareSignal<Signals::RevivePlayerSignal>();
  bus.DeclareSignal<Signals::SetTimePauseSignal>();
  bus.DeclareSignal<Signals::HitFloorSignal>();
  bus.DeclareSignal<Signals::InGameShopSignal>();
  bus.DeclareSignal<Signals::RestartLevelSignal>();
  bus.DeclareSignal<Signals::BossHealthUpdateSignal>();
  bus.DeclareSignal<Signals::TimingTapCompleteSignal>();
  bus.DeclareSignal<Signals::ShowTimingTapMinigameSignal>();
  bus.DeclareSignal<Signals::ChangeJumpParticleStateSignal>();
  bus.DeclareSignal<Signals::NpcHitReactionSignal>();
  // Fired by the data tables after a spreadsheet import; declared so that the fire is not an error.
  bus.DeclareSignal<Dependencies::DataEntities::DataEntityGenerator::RemoteEntityDataRefreshedSignal>();
}

}  // namespace Installers

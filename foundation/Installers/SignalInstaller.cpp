// SPDX-License-Identifier: MIT
#include "Installers/SignalInstaller.h"

#include "Dependencies/DataEntities/DataEntityGenerator/RemoteEntityDataRefreshedSignal.h"
#include "Signals/BossHealthUpdateSignal.h"
#include "Signals/ChangeBonusMultiplierSignal.h"
#include "Signals/ChangeJumpParticleStateSignal.h"
#include "Signals/HitFloorSignal.h"
#include "Signals/InGameShopSignal.h"
#include "Signals/LevelFinishImmediatelySignal.h"
#include "Signals/LevelFinishedSignal.h"
#include "Signals/LoadLevelSignal.h"
#include "Signals/NpcEliminatedSignal.h"
#include "Signals/NpcHitReactionSignal.h"
#include "Signals/NpcInitializedSignal.h"
#include "Signals/PlayerDeathSignal.h"
#include "Signals/RestartLevelSignal.h"
#include "Signals/RevivePlayerSignal.h"
#include "Signals/SetTimePauseSignal.h"
#include "Signals/ShowTimingTapMinigameSignal.h"
#include "Signals/SlowMotionStatusSignal.h"
#include "Signals/StartGameSignal.h"
#include "Signals/TimingTapCompleteSignal.h"
#include "platform/SignalBusInstaller.h"

namespace Installers {

void SignalInstaller::InstallBindings() {
  platform::SignalBus& bus = platform::SignalBusInstaller::Install(Container());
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

// SPDX-License-Identifier: MIT
// The game screen's counts: the enemies of the level (taken once per level, when the play's
// first show of the game screen asks) and the kills, passed on from the per-play result model
// as OnKillCountUpdate. Bound once in the interface scene; it follows the kills from Initialize
// to Dispose. Main thread.
#pragma once

#include <cstdint>

#include "gameplay/Core/LevelSystem/Saves/ILevelProgressSaveable.h"
#include "platform/Ctor.h"
#include "platform/Event.h"
#include "platform/IDisposable.h"
#include "platform/IInitializable.h"
#include "ui/UI/GameScreen/GameScreenWindowData.h"
#include "ui/UI/Windows/ResultWindows/ResultScreenWindowModel.h"

namespace UI::GameScreen {

class GameScreenWindowModel : public platform::IInitializable, public platform::IDisposable {
 public:
  using ResultScreenWindowModel = Windows::ResultWindows::ResultScreenWindowModel;
  using InjectCtor = platform::Ctor<Core::LevelSystem::Saves::ILevelProgressSaveable&, ResultScreenWindowModel&>;

  GameScreenWindowModel(Core::LevelSystem::Saves::ILevelProgressSaveable& levelProgressSaveable,
                        ResultScreenWindowModel& resultScreenWindowModel);

  void Initialize() override;
  void Dispose() override;

  /// Counts the active hostile characters of every loaded scene, every kind of them.
  void UpdateData();
  /// The level framework's level and stages (nothing in the game calls it).
  GameScreenWindowData GetData() const;

  std::int32_t NPCount() const { return nPCCount; }
  std::int32_t KillCount() const;
  std::int32_t Atempts() const;

  /// Raised with the play's kills after each kill.
  platform::Event<std::int32_t> OnKillCountUpdate;

  std::int32_t nPCCount = 0;

 private:
  void UpdateKilCount(std::int32_t killCount);

  Core::LevelSystem::Saves::ILevelProgressSaveable& levelProgressSaveable_;
  ResultScreenWindowModel& resultScreenWindowModel_;
  platform::ScopedSubscription eliminationsUpdated_;
};

}  // namespace UI::GameScreen

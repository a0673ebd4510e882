// SPDX-License-Identifier: MIT
#include "ui/UI/GameScreen/GameScreenWindowModel.h"

#include "gameplay/Game/Controllers/HostileNPC.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace UI::GameScreen {

// Counts the level's hostile characters and relays kills to the game screen. A kill starts in the
// result model, whose OnEliminationsUpdated reaches UpdateKilCount and goes out again as
// OnKillCountUpdate, though only between Initialize and Dispose. The enemy count is a snapshot
// that stands until UpdateData runs again, while kills and attempts are read from the result model
// at each call.
GameScreenWindowModel::GameScreenWindowModel(Core::LevelSystem::Saves::ILevelProgressSaveable& levelProgressSaveable,
                                             ResultScreenWindowModel& resultScreenWindowModel)
    : levelProgressSaveable_(levelProgressSaveable), resultScreenWindowModel_(resultScreenWindowModel) {}

void GameScreenWindowModel::Initialize() {
  eliminationsUpdated_ = resultScreenWindowModel_.OnEliminationsUpdated.SubscribeScoped(
      [this](std::int32_t killCount) { UpdateKilCount(killCount); });
}

void GameScreenWindowModel::Dispose() { eliminationsUpdated_.Reset(); }

void GameScreenWindowModel::UpdateData() {
  std::int32_t count = 0;
  // Without an engine the loops are skipped and the count becomes 0, replacing the earlier one.
  if (platform::Engine::Exists())
    for (platform::Scene* scene : platform::Engine::Current().Scenes())
      for (platform::GameObject* object : scene->AllObjects())
        if (auto* npc = object->GetComponent<Game::Controllers::HostileNPC>())
          if (npc->IsActiveAndEnabled()) ++count;
  // Assigned once after the loops, so a second call replaces the count and does not add to it: 12
  // hostile characters, 3 of them inactive, give 9 each time.
  nPCCount = count;
}

GameScreenWindowData GameScreenWindowModel::GetData() const {
  return GameScreenWindowData{.CurrentLevel = levelProgressSaveable_.LevelForView(),
                              .StageNumber = levelProgressSaveable_.Stage(),
                              .StagesCount = levelProgressSaveable_.TotalStagesCount(),
                              .ShowStageBar = levelProgressSaveable_.ShouldShowStagesBar()};
}

std::int32_t GameScreenWindowModel::KillCount() const { return resultScreenWindowModel_.Eliminations; }
std::int32_t GameScreenWindowModel::Atempts() const { return resultScreenWindowModel_.Attempts; }

void GameScreenWindowModel::UpdateKilCount(std::int32_t killCount) { OnKillCountUpdate.Invoke(killCount); }

}  // namespace UI::GameScreen

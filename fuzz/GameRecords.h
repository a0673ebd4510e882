// SPDX-License-Identifier: MIT
// Every saved record of the game, made as the game makes it.
#pragma once

#include <memory>

#include "foundation/Core/Data/AnalyticsData.h"
#include "foundation/DataEntities/Generated/LevelProgressionRewardEntityData.h"
#include "foundation/DataEntities/Generated/WeaponsEntityData.h"
#include "foundation/DataEntities/Generated/WeaponsHandsEntityData.h"
#include "foundation/DataEntities/Generated/WeaponsTrailsEntityData.h"
#include "foundation/QuillonCommon/UserProfile/UserData.h"
#include "foundation/QuillonCommon/UserProfile/UserInventory.h"
#include "foundation/QuillonCommon/UserProfile/UserStats.h"
#include "foundation/UI/Windows/Settings/SettingsData.h"
#include "foundation/UI/Windows/Settings/WindowSettingsData.h"
#include "foundation/UserProfile/PlayerSettingsData.h"
#include "foundation/UserProfile/UserProgressData.h"
#include "gameplay/Core/LevelSystem/Saves/LevelProgressData.h"
#include "platform/Assets.h"

namespace fuzz {

/// Calls f(std::shared_ptr<Record>) with a new record of every saved kind. The progress record
/// reads the game's tables, which the asset cache keeps (do not clear it meanwhile).
template <class F>
void ForEachRecord(F&& f) {
  using namespace DataEntities::Generated;
  f(std::make_shared<QuillonCommon::UserProfile::UserData>());
  f(std::make_shared<QuillonCommon::UserProfile::UserStats>());
  f(std::make_shared<QuillonCommon::UserProfile::UserInventory>());
  f(std::make_shared<Core::Data::AnalyticsData>());
  f(std::make_shared<UserProfile::UserProgressData>(
      *platform::Resources::Load<WeaponsEntityData>("Data/WeaponsEntityData"),
      *platform::Resources::Load<WeaponsTrailsEntityData>("Data/WeaponsTrailsEntityData"),
      *platform::Resources::Load<WeaponsHandsEntityData>("Data/WeaponsHandsEntityData"),
      *platform::Resources::Load<LevelProgressionRewardEntityData>("Data/LevelProgressionRewardEntityData")));
  f(std::make_shared<UserProfile::PlayerSettingsData>());
  f(std::make_shared<UI::Windows::Settings::SettingsData>());
  f(std::make_shared<UI::Windows::Settings::WindowSettingsData>());
  f(std::make_shared<Core::LevelSystem::Saves::LevelProgressData>());
}

}  // namespace fuzz

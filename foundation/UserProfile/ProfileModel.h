// SPDX-License-Identifier: MIT
// The game's player profile: the level to play and the levels won, the session counter, the
// coins, the interstitial gate, purchases and the level-complete counter, and the saved
// records the game's windows read.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "foundation/Core/Wallet/TrackedUserProfileModel.h"
#include "foundation/DataEntities/Generated/WeaponsEntityData.h"
#include "foundation/Game/Levels/LevelsDataController.h"
#include "foundation/QuillonCommon/SaveSystem/DataContainer.h"
#include "foundation/RemoteConfig/GameAdsRemoteConfig.h"
#include "foundation/UI/Windows/Settings/WindowSettingsData.h"
#include "foundation/UserProfile/PlayerSettingsData.h"
#include "foundation/UserProfile/UserProgressData.h"
#include "platform/Ctor.h"
#include "platform/SignalBus.h"
#include "services/analytics/Analytics/GameAnalytics.h"

namespace UserProfile {

class ProfileModel : public Core::Wallet::TrackedUserProfileModel {
 public:
  using InjectCtor = platform::Ctor<QuillonCommon::SaveSystem::DataContainer&, Analytics::GameAnalytics&,
                                    DataEntities::Generated::WeaponsEntityData&, Game::Levels::LevelsDataController&,
                                    RemoteConfig::GameAdsRemoteConfig&, platform::SignalBus&>;

  /// Takes PlayerSettingsData, UserProgressData and WindowSettingsData from the container, which
  /// must hold them already. Every argument must outlive the profile.
  ProfileModel(QuillonCommon::SaveSystem::DataContainer& dataContainer, Analytics::GameAnalytics& gameAnalytics,
               DataEntities::Generated::WeaponsEntityData& weapons, Game::Levels::LevelsDataController& levels,
               RemoteConfig::GameAdsRemoteConfig& adsRemoteConfig, platform::SignalBus& signalBus);

  PlayerSettingsData& SettingsData() const { return *settingsData_; }
  UserProgressData& ProgressData() const { return *progressData_; }
  UI::Windows::Settings::WindowSettingsData& WindowSettingsData() const { return *windowSettingsData_; }
  QuillonCommon::SaveSystem::DataContainer& DataContainer() const { return dataContainer_; }
  RemoteConfig::GameAdsRemoteConfig& AdsRemoteConfig() const { return adsRemoteConfig_; }

  /// Levels won so far, without wrap-around.
  std::int32_t GlobalLevelIndex() const { return progressData_->LevelIndex(); }
  /// The level to play: GlobalLevelIndex modulo the row count of the level list in play, never
  /// negative (a negative counter from a save file still gives a row of the list).
  std::int32_t LevelIndex() const;
  std::int64_t SessionId() const { return progressData_->SessionId(); }
  /// The coins, truncated toward zero (and held within the 32-bit range).
  std::int32_t CurrencyCount() const;
  /// True from the level counter equal to the remote minimum level for interstitials on.
  bool CanShowInter() const { return GlobalLevelIndex() >= adsRemoteConfig_.interMinLevel; }

  /// Buys the item: spends `price` coins (source "none") and, with them, grants the item through
  /// `grant`, the caller's step that records it (false or an exception: it cannot be granted).
  /// All or nothing: false, with nothing changed, raised, reported or saved, when the coins do
  /// not cover the price, the price is negative, or the item cannot be granted (the coins taken
  /// are given back). Otherwise the wallet's events and report follow and every record is saved
  /// once. A failing save does not undo the purchase: coins and item stay changed together in
  /// memory and the next save writes them (an item kept in the inventory is written with the
  /// coins, in one file); the failure is logged once and reported as an application failure.
  bool TryBuyItem(std::int32_t price, const std::string& itemName, const std::function<bool()>& grant = {});
  /// Adds 1 to the levels won and saves. A failing save is logged once and reported, and the
  /// level still counts in memory (the next save writes it).
  void TrackLevelComplete();

 private:
  std::shared_ptr<PlayerSettingsData> settingsData_;
  std::shared_ptr<UserProgressData> progressData_;
  std::shared_ptr<UI::Windows::Settings::WindowSettingsData> windowSettingsData_;
  [[maybe_unused]] DataEntities::Generated::WeaponsEntityData& weapons_;
  Game::Levels::LevelsDataController& levels_;
  RemoteConfig::GameAdsRemoteConfig& adsRemoteConfig_;
  [[maybe_unused]] platform::SignalBus& signalBus_;
};

}  // namespace UserProfile

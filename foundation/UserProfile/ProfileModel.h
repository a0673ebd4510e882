// SPDX-License-Identifier: MIT
// The game's player profile: the level to play and the levels won, the session counter, the
// coins, the interstitial gate, purchases and the level-complete counter, and the saved
// records the game's windows read.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/Analytics/GameAnalytics.h"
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

  /// Spends `price` coins (source "none"); false, with nothing changed, when the coins do not
  /// cover it or the price is negative. Saves once more after the wallet's own save.
  bool TryBuyItem(std::int32_t price, const std::string& itemName);
  /// Adds 1 to the levels won and saves.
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

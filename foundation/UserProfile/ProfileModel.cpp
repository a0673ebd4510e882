// SPDX-License-Identifier: MIT
#include "foundation/UserProfile/ProfileModel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>

#include "foundation/QuillonCommon/SaveSystem/SaveReporting.h"
#include "foundation/QuillonCommon/UserProfile/Scripts/Currencies.h"
#include "platform/Log.h"

namespace UserProfile {

// Derives the values the game asks for from the saved progress record and the wallet, and passes
// changes back to them. The records are shared with the container, so the counter that LevelIndex
// wraps is the one TrackLevelComplete raises before the container is saved. A purchase becomes a
// negative coin change handed to the wallet base class together with the caller's grant step.
ProfileModel::ProfileModel(QuillonCommon::SaveSystem::DataContainer& dataContainer,
                           Analytics::GameAnalytics& gameAnalytics, DataEntities::Generated::WeaponsEntityData& weapons,
                           Game::Levels::LevelsDataController& levels,
                           RemoteConfig::GameAdsRemoteConfig& adsRemoteConfig, platform::SignalBus& signalBus)
    : TrackedUserProfileModel(dataContainer, gameAnalytics),
      settingsData_(dataContainer.GetData<PlayerSettingsData>()),
      progressData_(dataContainer.GetData<UserProgressData>()),
      windowSettingsData_(dataContainer.GetData<UI::Windows::Settings::WindowSettingsData>()),
      weapons_(weapons),
      levels_(levels),
      adsRemoteConfig_(adsRemoteConfig),
      signalBus_(signalBus) {}

std::int32_t ProfileModel::LevelIndex() const {
  const std::size_t rows = levels_.GetLevelEntityData().Entities().size();
  // The modulo below would divide by zero for an empty list.
  if (rows == 0) throw std::logic_error("the level list in play has no levels");
  const auto count = static_cast<std::int64_t>(rows);
  // The second modulo lifts a negative remainder: with 5 rows, a counter of 7 gives 2 and -1 gives
  // (-1 + 5) % 5 = 4.
  const std::int64_t index = ((static_cast<std::int64_t>(GlobalLevelIndex()) % count) + count) % count;
  return static_cast<std::int32_t>(index);
}

std::int32_t ProfileModel::CurrencyCount() const {
  const double coins = GetCurrencyCount(QuillonCommon::UserProfile::Scripts::Currencies::COINS);
  // A save file may hold any number; converting one outside the range would be undefined.
  if (std::isnan(coins)) return 0;
  // Both limits are exact as doubles, so 3e9 is held at 2147483647, while -2.7 becomes -2.
  constexpr double kMin = std::numeric_limits<std::int32_t>::min();
  constexpr double kMax = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::trunc(std::clamp(coins, kMin, kMax)));
}

bool ProfileModel::TryBuyItem(std::int32_t price, const std::string& itemName, const std::function<bool()>& grant) {
  if (price < 0) {
    // Spending a negative price would pay coins out.
    platform::Log::Warning("TryBuyItem refused the negative price {} of '{}'", price, itemName);
    return false;
  }
  // The price is zero or more here, so negating it cannot overflow.
  return TryUpdateWalletWith(QuillonCommon::UserProfile::Scripts::Currencies::COINS, -price, "none",
                             fmt::format("the purchase of '{}'", itemName), grant);
}

void ProfileModel::TrackLevelComplete() {
  progressData_->SetLevelIndex(progressData_->LevelIndex() + 1);
  QuillonCommon::SaveSystem::TrySave(dataContainer_, "the level's completion");
}

}  // namespace UserProfile

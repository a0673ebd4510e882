// SPDX-License-Identifier: MIT
// The wallet front: an integer wallet change that is refused below zero, reported to the
// analytics and written to disk at once.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "foundation/QuillonCommon/SaveSystem/DataContainer.h"
#include "foundation/QuillonCommon/UserProfile/BaseUserProfileModel.h"
#include "platform/Ctor.h"
#include "platform/Event.h"
#include "services/analytics/Analytics/GameAnalytics.h"

namespace Core::Wallet {

class TrackedUserProfileModel : public QuillonCommon::UserProfile::BaseUserProfileModel {
 public:
  using InjectCtor = platform::Ctor<QuillonCommon::SaveSystem::DataContainer&, Analytics::GameAnalytics&>;

  /// Both must outlive the profile.
  TrackedUserProfileModel(QuillonCommon::SaveSystem::DataContainer& dataContainer,
                          Analytics::GameAnalytics& gameAnalytics);

  /// Raised after every accepted change made here (the head-up display's coin counter listens).
  /// Apart from BaseUserProfileModel::OnWalletUpdated, which is raised first.
  platform::Event<> OnWalletUpdated;

  using BaseUserProfileModel::TryUpdateWallet;
  /// In order: the change (refused below zero: false, and nothing else happens);
  /// BaseUserProfileModel::OnWalletUpdated; the report GameAnalytics::TrackWalletChange(amount,
  /// amount > 0, updateSource, "coins") (0 counts as a decrease); OnWalletUpdated; the save of
  /// every record; true. A save that fails does not undo the change: it stays in memory and is
  /// written by the next save, and the failure is logged once and reported as an application
  /// failure (QuillonCommon::SaveSystem::TrySave).
  bool TryUpdateWallet(const std::string& currency, std::int32_t amount, const std::string& updateSource);

 protected:
  /// TryUpdateWallet with a step that belongs to the change (a purchase's item): `alongside` runs
  /// once the change is made in memory and before anything is raised or reported. When it
  /// returns false or throws (logged), the change is undone and the result is false, with
  /// nothing raised, reported or saved. `occasion` names the change in the log ("the purchase of
  /// 'x'").
  bool TryUpdateWalletWith(const std::string& currency, std::int32_t amount, const std::string& updateSource,
                           std::string_view occasion, const std::function<bool()>& alongside);

  Analytics::GameAnalytics& gameAnalytics_;
};

}  // namespace Core::Wallet

// SPDX-License-Identifier: MIT
// The wallet front: an integer wallet change that is refused below zero, reported to the
// analytics and written to disk at once.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/Analytics/GameAnalytics.h"
#include "foundation/QuillonCommon/SaveSystem/DataContainer.h"
#include "foundation/QuillonCommon/UserProfile/BaseUserProfileModel.h"
#include "platform/Ctor.h"
#include "platform/Event.h"

namespace Core::Wallet {

class TrackedUserProfileModel : public QuillonCommon::UserProfile::BaseUserProfileModel {
 public:
  using InjectCtor = platform::Ctor<QuillonCommon::SaveSystem::DataContainer&, Analytics::GameAnalytics&>;

  /// Both must outlive the profile.
  TrackedUserProfileModel(QuillonCommon::SaveSystem::DataContainer& dataContainer,
                          Analytics::GameAnalytics& gameAnalytics);

  /// Raised after every accepted change made here (the head-up display's coin counter listens).
  /// Apart from BaseUserProfileModel::OnWalletUpdated, which the base update raises first.
  platform::Event<> OnWalletUpdated;

  using BaseUserProfileModel::TryUpdateWallet;
  /// In order: the base update (refused below zero: false, and nothing else happens); the report
  /// GameAnalytics::TrackWalletChange(amount, amount > 0, updateSource, "coins") (0 counts as a
  /// decrease); OnWalletUpdated; DataContainer::Save (a write failure reaches the caller after the
  /// change was made in memory); true.
  bool TryUpdateWallet(const std::string& currency, std::int32_t amount, const std::string& updateSource);

 protected:
  Analytics::GameAnalytics& gameAnalytics_;
};

}  // namespace Core::Wallet

// SPDX-License-Identifier: MIT
#include "foundation/Core/Wallet/TrackedUserProfileModel.h"

#include "foundation/QuillonCommon/UserProfile/Scripts/Currencies.h"

namespace Core::Wallet {

TrackedUserProfileModel::TrackedUserProfileModel(QuillonCommon::SaveSystem::DataContainer& dataContainer,
                                                 Analytics::GameAnalytics& gameAnalytics)
    : BaseUserProfileModel(dataContainer), gameAnalytics_(gameAnalytics) {}

bool TrackedUserProfileModel::TryUpdateWallet(const std::string& currency, std::int32_t amount,
                                              const std::string& updateSource) {
  if (!BaseUserProfileModel::TryUpdateWallet(currency, static_cast<double>(amount))) return false;
  gameAnalytics_.TrackWalletChange(amount, amount > 0, updateSource,
                                   QuillonCommon::UserProfile::Scripts::Currencies::COINS);
  OnWalletUpdated.Invoke();
  dataContainer_.Save();
  return true;
}

}  // namespace Core::Wallet

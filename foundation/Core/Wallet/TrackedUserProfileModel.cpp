// SPDX-License-Identifier: MIT
#include "foundation/Core/Wallet/TrackedUserProfileModel.h"

#include <exception>

#include "foundation/QuillonCommon/SaveSystem/SaveReporting.h"
#include "foundation/QuillonCommon/UserProfile/Scripts/Currencies.h"
#include "foundation/QuillonCommon/UserProfile/UserInventory.h"
#include "platform/Log.h"

namespace Core::Wallet {
namespace {

// False when the step refused or threw; both are logged.
bool RunAlongside(const std::function<bool()>& alongside, std::string_view occasion) {
  try {
    // Only an accepted step returns from here; a refusal and a caught exception both run on to the
    // shared false below.
    if (alongside()) return true;
    platform::Log::Warning("Undoing {}: the step that goes with it was refused", occasion);
  } catch (const std::exception& e) {
    platform::Log::Error("Undoing {}: {}", occasion, e.what());
  }
  return false;
}

}  // namespace

TrackedUserProfileModel::TrackedUserProfileModel(QuillonCommon::SaveSystem::DataContainer& dataContainer,
                                                 Analytics::GameAnalytics& gameAnalytics)
    : BaseUserProfileModel(dataContainer), gameAnalytics_(gameAnalytics) {}

bool TrackedUserProfileModel::TryUpdateWallet(const std::string& currency, std::int32_t amount,
                                              const std::string& updateSource) {
  // The empty function means there is no accompanying step, so the change can only be refused by
  // the inventory itself.
  return TryUpdateWalletWith(currency, amount, updateSource, "a wallet change", {});
}

bool TrackedUserProfileModel::TryUpdateWalletWith(const std::string& currency, std::int32_t amount,
                                                  const std::string& updateSource, std::string_view occasion,
                                                  const std::function<bool()>& alongside) {
  const auto inventory = dataContainer_.GetData<QuillonCommon::UserProfile::UserInventory>();
  if (!inventory->TryUpdateItem(currency, static_cast<double>(amount))) return false;
  // Emptiness is tested first: calling an empty std::function throws, which RunAlongside would
  // report as a failed step and so undo a valid change.
  if (alongside && !RunAlongside(alongside, occasion)) {
    // Applies the opposite amount: after a change of -80 this adds 80. Negating after the
    // conversion to double keeps even the lowest int32 value from overflowing.
    inventory->AddItem(currency, -static_cast<double>(amount));
    return false;
  }
  // The qualification is needed because this class declares an event of the same name, which hides
  // the base's; the unqualified call further down raises the class's own.
  BaseUserProfileModel::OnWalletUpdated.Invoke();
  gameAnalytics_.TrackWalletChange(amount, amount > 0, updateSource,
                                   QuillonCommon::UserProfile::Scripts::Currencies::COINS);
  OnWalletUpdated.Invoke();
  // Saving comes after both events, so changes that listeners make to the records while handling
  // them are written too.
  QuillonCommon::SaveSystem::TrySave(dataContainer_, occasion);
  return true;
}

}  // namespace Core::Wallet

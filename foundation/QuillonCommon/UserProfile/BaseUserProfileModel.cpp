// SPDX-License-Identifier: MIT
#include "foundation/QuillonCommon/UserProfile/BaseUserProfileModel.h"

#include "foundation/QuillonCommon/UserProfile/UserInventory.h"

namespace QuillonCommon::UserProfile {

// Answers profile queries and applies changes by fetching the record from the save container on
// each call, so the profile holds no copy of its own. Changing methods alter the record first and
// raise their event afterwards, so handlers that read back see the new value.
BaseUserProfileModel::BaseUserProfileModel(SaveSystem::DataContainer& dataContainer) : dataContainer_(dataContainer) {}

bool BaseUserProfileModel::HasItem(const std::string& itemId) const {
  // The default id is tested first, so it counts as owned without an inventory entry.
  return itemId == DEFAULT_ITEM_ID || dataContainer_.GetData<UserInventory>()->HasItem(itemId);
}

double BaseUserProfileModel::GetCurrencyCount(const std::string& currency) const {
  return dataContainer_.GetData<UserInventory>()->GetItemCount(currency);
}

bool BaseUserProfileModel::TryUpdateWallet(const std::string& currency, double amount) {
  // A refused update raises no event: with 5 coins, an amount of -7 returns false and leaves 5.
  if (!dataContainer_.GetData<UserInventory>()->TryUpdateItem(currency, amount)) return false;
  OnWalletUpdated.Invoke();
  return true;
}

void BaseUserProfileModel::ResetWallet(const std::string& currency) {
  dataContainer_.GetData<UserInventory>()->ResetItem(currency);
  OnWalletUpdated.Invoke();
}

void BaseUserProfileModel::AddItem(const std::string& itemId, double count) {
  dataContainer_.GetData<UserInventory>()->AddItem(itemId, count);
  // Adding a currency id this way raises only the inventory event, not OnWalletUpdated.
  OnInventoryUpdated.Invoke();
}

std::string BaseUserProfileModel::GetEquippedItemId(const std::string& itemType) const {
  std::string id;
  return dataContainer_.GetData<UserData>()->EquippedItemIds.TryGetValue(itemType, id) ? id : DEFAULT_ITEM_ID;
}

void BaseUserProfileModel::EquipItem(const std::string& itemType, const std::string& inventoryId) {
  const auto data = dataContainer_.GetData<UserData>();
  data->EquippedItemIds.Set(itemType, inventoryId);
  OnDataUpdated.Invoke(*data);
}

}  // namespace QuillonCommon::UserProfile

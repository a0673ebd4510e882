// SPDX-License-Identifier: MIT
#include "foundation/QuillonCommon/UserProfile/UserInventory.h"

namespace QuillonCommon::UserProfile {

// Keeps a count per id, where an entry holding 0 differs from no entry: both count as 0, but only
// the entry makes HasItem true.
double UserInventory::GetItemCount(const std::string& id) const {
  double count = 0;
  return inventoryItems_.TryGetValue(id, count) ? count : 0;
}

bool UserInventory::HasItem(const std::string& id) const { return inventoryItems_.ContainsKey(id); }

bool UserInventory::TryUpdateItem(const std::string& id, double amount) {
  if (!inventoryItems_.ContainsKey(id)) inventoryItems_.Set(id, 0);
  double& count = inventoryItems_.At(id);
  // Tested before the add, so a refusal leaves the count as it was: 5 with -5 gives 0 and passes,
  // 5 with -6 is refused.
  if (count + amount < 0) return false;
  count += amount;
  return true;
}

void UserInventory::AddItem(const std::string& id, double count) { inventoryItems_.Set(id, GetItemCount(id) + count); }

void UserInventory::ResetItem(const std::string& id) { inventoryItems_.Set(id, 0); }

}  // namespace QuillonCommon::UserProfile

// SPDX-License-Identifier: MIT
// Saved counts of items and currencies by id (file UserInventory.sav).
#pragma once

#include <string>

#include "foundation/QuillonCommon/Common/Types/SerializableDictionary.h"
#include "foundation/QuillonCommon/SaveSystem/SaveableBase.h"
#include "platform/TypeOf.h"

namespace QuillonCommon::UserProfile {

class UserInventory : public SaveSystem::SaveableBase {
 public:
  /// 0 when the id has no entry.
  double GetItemCount(const std::string& id) const;
  /// The id has an entry, whatever its count (0 too).
  bool HasItem(const std::string& id) const;
  /// Adds `amount` unless the count would go below 0 (a result of exactly 0 is accepted). A
  /// missing id is first stored with 0, and stays stored when the update is refused.
  bool TryUpdateItem(const std::string& id, double amount);
  /// Adds `count`, without a floor; a missing id starts at 0.
  void AddItem(const std::string& id, double count);
  /// Stores 0 for the id.
  void ResetItem(const std::string& id);

  void InitDefaultData() override { inventoryItems_.Clear(); }

  static void Describe(platform::ClassBuilder<UserInventory>& c) {
    c.Name("QuillonCommon.UserProfile.UserInventory", "QuillonCommon");
    c.Field("_inventoryItems", &UserInventory::inventoryItems_);
  }

 private:
  Common::Types::SerializableDictionary<std::string, double> inventoryItems_;
};

}  // namespace QuillonCommon::UserProfile

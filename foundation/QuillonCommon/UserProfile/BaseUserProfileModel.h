// SPDX-License-Identifier: MIT
// The common player profile over the saved inventory (UserInventory) and user data (UserData),
// both read from the save container at every call. Changes here stay in memory until the next
// DataContainer::Save.
#pragma once

#include <string>

#include "foundation/QuillonCommon/SaveSystem/DataContainer.h"
#include "foundation/QuillonCommon/UserProfile/UserData.h"
#include "foundation/QuillonCommon/UserProfile/UserStats.h"
#include "platform/Ctor.h"
#include "platform/Event.h"

namespace QuillonCommon::UserProfile {

class BaseUserProfileModel {
 public:
  using InjectCtor = platform::Ctor<SaveSystem::DataContainer&>;

  static constexpr const char* DEFAULT_ITEM_ID = "default_item";
  static constexpr const char* CURRENT_ITEM_CATEGORY = "current_item";

  /// The container must outlive the profile and hold UserInventory and UserData by the first call.
  explicit BaseUserProfileModel(SaveSystem::DataContainer& dataContainer);
  virtual ~BaseUserProfileModel() = default;
  BaseUserProfileModel(const BaseUserProfileModel&) = delete;
  BaseUserProfileModel& operator=(const BaseUserProfileModel&) = delete;

  platform::Event<const UserData&> OnDataUpdated;
  /// Never raised.
  platform::Event<const UserStats&> OnStatsUpdated;
  platform::Event<> OnInventoryUpdated;
  platform::Event<> OnWalletUpdated;

  /// True for DEFAULT_ITEM_ID, and for any id the inventory has an entry for.
  bool HasItem(const std::string& itemId) const;
  /// 0 when the currency has no entry.
  double GetCurrencyCount(const std::string& currency) const;
  /// UserInventory::TryUpdateItem; raises OnWalletUpdated when accepted.
  bool TryUpdateWallet(const std::string& currency, double amount);
  /// Sets the count to 0 and raises OnWalletUpdated.
  void ResetWallet(const std::string& currency);
  /// UserInventory::AddItem, then OnInventoryUpdated.
  void AddItem(const std::string& itemId, double count);
  /// DEFAULT_ITEM_ID when the type has no equipped item.
  std::string GetEquippedItemId(const std::string& itemType) const;
  /// Stores the id for the type and raises OnDataUpdated.
  void EquipItem(const std::string& itemType, const std::string& inventoryId);
  std::string CurrentItemId() const { return GetEquippedItemId(CURRENT_ITEM_CATEGORY); }
  void SetCurrentItemId(const std::string& value) { EquipItem(CURRENT_ITEM_CATEGORY, value); }

 protected:
  SaveSystem::DataContainer& dataContainer_;
};

}  // namespace QuillonCommon::UserProfile

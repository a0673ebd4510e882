// SPDX-License-Identifier: MIT
#include "ui/UI/Windows/ShopWindow/ShopWindowModel.h"

#include <type_traits>
#include "foundation/QuillonCommon/UserProfile/Scripts/Currencies.h"

#include "platform/Log.h"

namespace UI::Windows::ShopWindow {
namespace {

using ProgressDictionary = UserProfile::UserProgressData::ProgressDictionary;
using Currencies = QuillonCommon::UserProfile::Scripts::Currencies;

// Keeps three arrays of shop cells in step with the player's progress record, and changes that
// record when a skin is bought or equipped. GenerateData has to run first, because the Update
// calls only rewrite the marks of cells that already exist. A successful equip writes the record
// and then refreshes its category through Refresh, which also renews the copy of the equipped id
// that the next equip call compares against. The three unlock calls share TryUnlockRandom and hand
// a new skin to the matching TryEquip call.
bool IsOwned(const ProgressDictionary& progress, const std::string& id) {
  float value = 0.f;
  return progress.TryGetValue(id, value) && value >= 1.f;
}

// Copies the fixed part of each row, with nameOf hiding that every table names its name column
// differently. Unlocked and Equipped are not set here, so a caller has to run Refresh before the
// cells reflect the record.
template <class Table, class NameOf>
std::vector<ShopItem::ShopItemData> MakeItems(const Table& table, NameOf nameOf) {
  std::vector<ShopItem::ShopItemData> items;
  items.reserve(table.Entities().size());
  for (const auto& row : table.Entities()) {
    ShopItem::ShopItemData item;
    item.ShopItemId = row.Id();
    item.ShopItemName = nameOf(row);
    item.Price = row.Price();
    items.push_back(std::move(item));
  }
  return items;
}

const auto kWeaponName = [](const DataEntities::Generated::WeaponsEntityData::Weapons& row) {
  return row.WeaponName();
};
const auto kTrailName = [](const DataEntities::Generated::WeaponsTrailsEntityData::WeaponsTrails& row) {
  return row.TrailName();
};
const auto kHandName = [](const DataEntities::Generated::WeaponsHandsEntityData::WeaponsHands& row) {
  return row.HandName();
};

}  // namespace

ShopWindowModel::ShopWindowModel(DataEntities::Generated::WeaponsEntityData& weaponsEntityData,
                                 DataEntities::Generated::WeaponsTrailsEntityData& trailsEntityData,
                                 UserProfile::ProfileModel& profileModel,
                                 DataEntities::Generated::WeaponsHandsEntityData& handsEntityData)
    : weaponsEntityData_(weaponsEntityData),
      trailsEntityData_(trailsEntityData),
      profileModel_(profileModel),
      handsEntityData_(handsEntityData) {}

// Replaces the arrays whole, so pointers or references to single cells from an earlier call no
// longer hold; UpdateData alone keeps the cells in place.
void ShopWindowModel::GenerateData() {
  weaponsItemsData = MakeItems(weaponsEntityData_, kWeaponName);
  trailsItemData = MakeItems(trailsEntityData_, kTrailName);
  handsItemData = MakeItems(handsEntityData_, kHandName);
  UpdateData();
}

void ShopWindowModel::UpdateData() {
  UpdateWeaponData();
  UpdateTrailsData();
  UpdateHandData();
}

// Takes the new equipped id first, since the loop compares each cell against the copy. An equipped
// id that matches no row leaves every cell unmarked.
void ShopWindowModel::Refresh(std::vector<ShopItemData>& items, const ProgressDictionary& progress,
                              std::string& equippedCopy, const std::string& equipped) {
  equippedCopy = equipped;
  for (auto& item : items) {
    item.Unlocked = IsOwned(progress, item.ShopItemId);
    item.Equipped = item.ShopItemId == equippedCopy;
  }
}

void ShopWindowModel::UpdateWeaponData() {
  auto& record = ProgressData();
  Refresh(weaponsItemsData, record.WeaponsProgress, equippedWeaponId, record.EquippedWeaponId());
}

void ShopWindowModel::UpdateTrailsData() {
  auto& record = ProgressData();
  Refresh(trailsItemData, record.TrailsProgress, equippedTrailId, record.EquippedTrailId());
}

void ShopWindowModel::UpdateHandData() {
  auto& record = ProgressData();
  Refresh(handsItemData, record.HandsProgress, equippedHandId, record.EquippedHandId());
}

// Compares against the cached id, not the record, so a change made to the record elsewhere is
// noticed only after UpdateWeaponData has run. That same call moves the equipped mark and also
// shows a skin unlocked just before as owned.
void ShopWindowModel::TryEquipWeapon(const std::string& id) {
  auto& record = ProgressData();
  if (id == equippedWeaponId || !IsOwned(record.WeaponsProgress, id)) return;
  record.SetEquippedWeaponId(id);
  UpdateWeaponData();
}

void ShopWindowModel::TryEquipTrail(const std::string& id) {
  auto& record = ProgressData();
  if (id == equippedTrailId || !IsOwned(record.TrailsProgress, id)) return;
  record.SetEquippedTrailId(id);
  UpdateTrailsData();
}

void ShopWindowModel::TryEquipHand(const std::string& id) {
  auto& record = ProgressData();
  if (id == equippedHandId || !IsOwned(record.HandsProgress, id)) return;
  record.SetEquippedHandId(id);
  UpdateHandData();
}

// Picks and pays for one row without touching the cells or the equipped id; the public wrappers do
// that. The progress dictionary must belong to the same category as the table, or rows would be
// judged by another category's entries.
template <class Table, class NameOf>
EShopWindowResultType ShopWindowModel::TryUnlockRandom(const Table& table, ProgressDictionary& progress, NameOf nameOf,
                                                       float price, std::string& id) {
  id.clear();
  const double coins = profileModel_.GetCurrencyCount(Currencies::COINS);
  bool allKeyed = true;
  std::vector<const std::remove_cvref_t<decltype(table.Entities().front())>*> candidates;
  for (const auto& row : table.Entities()) {
    // Tests for the entry itself and not for ownership: a skin at 0.5 is not owned, yet it has an
    // entry and so stays out of the draw.
    const bool keyed = progress.ContainsKey(row.Id());
    allKeyed = allKeyed && keyed;
    if (!keyed && coins >= static_cast<double>(price)) candidates.push_back(&row);
  }
  // The list is empty for two reasons, and allKeyed tells them apart. With 100 coins, a price of
  // 150 and one row without an entry, the result is NoMoney; when all rows have entries it is
  // NoAvailable, whatever the coins.
  if (candidates.empty()) return allKeyed ? EShopWindowResultType::NoAvailable : EShopWindowResultType::NoMoney;

  // Both bounds of the distribution are inclusive, hence size minus 1; the return above keeps an
  // empty list from wrapping that around. With 4 candidates the index runs from 0 to 3, each
  // equally likely.
  const auto& chosen = *candidates[std::uniform_int_distribution<std::size_t>(0, candidates.size() - 1)(random_)];
  const std::string chosenId = chosen.Id();
  // The ownership entry is written as part of the payment: both reach the file in the wallet's
  // one save, and a refused payment leaves no entry behind.
  const bool paid = profileModel_.TryBuyItem(static_cast<std::int32_t>(price), nameOf(chosen), [&] {
    progress.Set(chosenId, 1.f);
    return true;
  });
  // The callback may already have written the entry when the payment fails. Removing it restores
  // the earlier state, because a candidate had no entry to begin with.
  if (!paid) {
    progress.Remove(chosenId);
    platform::Log::Warning("ShopWindowModel: the payment of {} coins for '{}' was refused; nothing unlocked",
                           static_cast<std::int32_t>(price), chosenId);
    return EShopWindowResultType::None;
  }
  id = chosenId;
  return EShopWindowResultType::Success;
}

EShopWindowResultType ShopWindowModel::TryUnlockRandomWeaponSkin(float price, std::string& id) {
  const auto result = TryUnlockRandom(weaponsEntityData_, ProgressData().WeaponsProgress, kWeaponName, price, id);
  // The entry is already 1 here, so the ownership test in TryEquipWeapon passes, and its refresh
  // updates the cells. After any other result the cells are left as they were.
  if (result == EShopWindowResultType::Success) TryEquipWeapon(id);
  return result;
}

EShopWindowResultType ShopWindowModel::TryUnlockRandomTrailSkin(float price, std::string& id) {
  const auto result = TryUnlockRandom(trailsEntityData_, ProgressData().TrailsProgress, kTrailName, price, id);
  if (result == EShopWindowResultType::Success) TryEquipTrail(id);
  return result;
}

EShopWindowResultType ShopWindowModel::TryUnlockRandomHandSkin(float price, std::string& id) {
  const auto result = TryUnlockRandom(handsEntityData_, ProgressData().HandsProgress, kHandName, price, id);
  if (result == EShopWindowResultType::Success) TryEquipHand(id);
  return result;
}

bool ShopWindowModel::ApplyReward(std::int32_t coinsCount) {
  return profileModel_.TryUpdateWallet(Currencies::COINS, coinsCount, "none");
}

// Saves the old count and time before changing either, since both may be overwritten ahead of the
// wallet's answer.
bool ShopWindowModel::ApplyAdReward(std::int32_t coinsCount, std::int32_t maxClickCount) {
  auto& record = ProgressData();
  const std::int32_t countBefore = record.ShopAdClickCount;
  const platform::DateTime timeBefore = record.LastTimeClickedShopAd;
  IncrementAdClicked();
  // With a maximum of 3 and a count of 2, this click makes 3, so the count returns to 0 and the
  // time is stamped; a refusal then restores 2 and the old time. From a count of 1 it becomes 2
  // and the time stays.
  if (AdClickCount() >= maxClickCount) {
    ResetAdClickCount();
    UpdateLastAdClickedTime();
  }
  if (ApplyReward(coinsCount)) return true;
  record.ShopAdClickCount = countBefore;
  record.LastTimeClickedShopAd = timeBefore;
  platform::Log::Warning("ShopWindowModel: the wallet refused the advertisement's {} coins", coinsCount);
  return false;
}

void ShopWindowModel::IncrementAdClicked() { ProgressData().ShopAdClickCount += 1; }
void ShopWindowModel::ResetAdClickCount() { ProgressData().ShopAdClickCount = 0; }
void ShopWindowModel::UpdateLastAdClickedTime() { ProgressData().LastTimeClickedShopAd = platform::DateTime::Now(); }

void ShopWindowModel::DisableNotify(ESkinType category) { ProgressData().NeedNotify.Set(category, false); }

// A category without an entry counts as having no badge.
bool ShopWindowModel::CheckNotify(ESkinType category) const {
  bool on = false;
  return ProgressData().NeedNotify.TryGetValue(category, on) && on;
}

// Overwrites reserved entries below 1 as well. The cells keep their old marks until UpdateData
// runs.
void ShopWindowModel::UnlockAllSkins() {
  auto& record = ProgressData();
  for (const auto& row : handsEntityData_.Entities()) record.HandsProgress.Set(row.Id(), 1.f);
  for (const auto& row : trailsEntityData_.Entities()) record.TrailsProgress.Set(row.Id(), 1.f);
  for (const auto& row : weaponsEntityData_.Entities()) record.WeaponsProgress.Set(row.Id(), 1.f);
}

const std::vector<ShopItem::ShopItemData>& ShopWindowModel::ItemsOf(ESkinType category) const {
  // Static, so the reference returned for an unknown category stays valid after the call.
  static const std::vector<ShopItemData> none;
  switch (category) {
    case ESkinType::Weapons:
      return weaponsItemsData;
    case ESkinType::Trails:
      return trailsItemData;
    case ESkinType::Hands:
      return handsItemData;
    default:
      return none;
  }
}

}  // namespace UI::Windows::ShopWindow

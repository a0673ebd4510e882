// SPDX-License-Identifier: MIT
#include "foundation/UI/Windows/InGameShopWindow/InGameShopModel.h"

#include <cstddef>
#include <utility>

#include "foundation/QuillonCommon/SaveSystem/SaveReporting.h"
#include "platform/Log.h"

namespace UI::Windows::InGameShopWindow {
namespace {

using Settings = DataEntities::Generated::InGameShopSettingsEntityData;

// Collects the catalog rows whose id has no progress entry, in table order; nameOf picks the name
// because each table calls that column differently. The lists built here feed UpdateData, which
// rolls three of them into itemsData_. TryGetAndEquipSkin and ApplyRewardSkin then look an offer
// up by id and unlock it through UnlockAndEquip. UpdateData must therefore have filled the offers
// before either is called. The progress entry written by an unlock keeps that skin out of the next
// roll.
template <class Table, class NameOf>
std::vector<InGameShopModel::LockedSkin> Locked(const Table& table,
                                                const UserProfile::UserProgressData::ProgressDictionary& progress,
                                                NameOf nameOf) {
  std::vector<InGameShopModel::LockedSkin> locked;
  for (const auto& row : table.Entities())
    if (!progress.ContainsKey(row.Id())) locked.push_back({row.Id(), nameOf(row)});
  return locked;
}

// Gives the word that CalculatePriceFor looks up in the settings table. A type without a word
// yields null, which ends as a price of 0.
const char* CategoryWord(InGameShopModel::ESkinType type) {
  switch (type) {
    case InGameShopModel::ESkinType::Weapons:
      return "Weapon";
    case InGameShopModel::ESkinType::Trails:
      return "Trail";
    case InGameShopModel::ESkinType::Hands:
      return "Hand";
    default:
      return nullptr;
  }
}

}  // namespace

// Only binds the references; the offers start with empty ids, so no purchase can match until
// UpdateData has run.
InGameShopModel::InGameShopModel(Game::Levels::LevelsDataController& levelsDataController,
                                 UserProfile::ProfileModel& profileModel,
                                 const DataEntities::Generated::WeaponsEntityData& weaponsEntityData,
                                 const DataEntities::Generated::WeaponsTrailsEntityData& weaponsTrailsEntityData,
                                 const DataEntities::Generated::WeaponsHandsEntityData& weaponsHandsEntityData,
                                 const DataEntities::Generated::InGameShopSettingsEntityData& settingsEntityData)
    : levelsDataController_(levelsDataController),
      profileModel_(profileModel),
      weaponsEntityData_(weaponsEntityData),
      weaponsTrailsEntityData_(weaponsTrailsEntityData),
      weaponsHandsEntityData_(weaponsHandsEntityData),
      settingsEntityData_(settingsEntityData) {}

// Makes the same index, category and stock checks as UpdateData, but on a count alone, so asking
// about a level neither changes the offers nor advances the random sequence.
bool InGameShopModel::CheckAvailable(int levelIndex) const {
  const auto& levels = levelsDataController_.GetLevelEntityData().Entities();
  if (levelIndex < 0 || static_cast<std::size_t>(levelIndex) >= levels.size()) {
    platform::Log::Error("The in-game shop was asked about level {}, but the level list in play has {} rows: no shop",
                         levelIndex, levels.size());
    return false;
  }
  const ESkinType category = ShopCategoryOf(levels[static_cast<std::size_t>(levelIndex)].ShopTypeAvailable());
  return category != ESkinType::Unknown && LockedCount(category) >= kOfferCount;
}

int InGameShopModel::GetIndex() const { return profileModel_.LevelIndex(); }

// Every check comes before the first write to itemsData_, so a refused roll leaves the previous
// three offers whole and never a mixture of old and new.
void InGameShopModel::UpdateData() {
  const int levelIndex = GetIndex();
  const auto& levels = levelsDataController_.GetLevelEntityData().Entities();
  if (levelIndex < 0 || static_cast<std::size_t>(levelIndex) >= levels.size()) {
    platform::Log::Warning("The in-game shop has no level row {} to roll offers for; the offers stay as they were",
                           levelIndex);
    return;
  }
  const ESkinType category = ShopCategoryOf(levels[static_cast<std::size_t>(levelIndex)].ShopTypeAvailable());
  if (category == ESkinType::Unknown) {
    platform::Log::Warning("Level {} names no in-game shop category; the offers stay as they were", levelIndex);
    return;
  }
  std::vector<LockedSkin> locked = LockedOf(category);
  // The category getters already return an empty list when they find fewer than three skins, so a
  // short stock arrives here as size 0.
  if (static_cast<int>(locked.size()) < kOfferCount) {
    platform::Log::Warning(
        "Level {} has fewer than {} skins for sale in its in-game shop; the offers stay as they were", levelIndex,
        kOfferCount);
    return;
  }
  // Drawing without replacement: each pick is erased before the next, so the slots differ. With 7
  // skins the index ranges are 0..6, 0..5 and 0..4. The stock check above keeps the list non-empty
  // in every pass, without which size() - 1 would wrap.
  for (int slot = 0; slot < kOfferCount; ++slot) {
    std::uniform_int_distribution<std::size_t> pick(0, locked.size() - 1);
    // Offers and prices draw from the same generator, which starts from a fixed seed, so an added,
    // removed or reordered draw changes every later result of the run.
    const std::size_t index = pick(random_);
    InGameShopItemData& offer = itemsData_[static_cast<std::size_t>(slot)];
    offer.Type = category;
    // The strings are moved out of the list, so the entry is an empty shell until the erase at the
    // end of the pass removes it.
    offer.Id = std::move(locked[index].id);
    offer.Name = std::move(locked[index].name);
    offer.AdItem = slot == kOfferCount - 1;
    // Slots count from 0 and price buttons from 1: slots 0 and 1 ask for buttons 1 and 2, and slot
    // 2 is the free one.
    offer.Price = offer.AdItem ? 0 : CalculatePriceFor(category, slot + 1);
    locked.erase(locked.begin() + static_cast<std::ptrdiff_t>(index));
  }
}

InGameShopModel::EShopWindowResultType InGameShopModel::TryGetAndEquipSkin(const std::string& id) {
  const InGameShopItemData* found = FindOffer(id);
  if (!found) {
    platform::Log::Warning("The in-game shop has no offer '{}' to buy", id);
    return EShopWindowResultType::NoAvailable;
  }
  // A copy, because the pointer leads into itemsData_, which UpdateData overwrites; the purchase
  // keeps one id and price throughout.
  const InGameShopItemData offer = *found;
  // With a price of 300, a balance of 299 stops here and 300 goes on.
  if (offer.Price > profileModel_.CurrencyCount()) return EShopWindowResultType::NoMoney;
  // The coins and the unlock go together: a refused debit unlocks nothing, and the one save of
  // the purchase writes the coins, the progress entry and the equipped skin.
  const bool bought = profileModel_.TryBuyItem(offer.Price, offer.Name, [this, &offer] {
    UnlockAndEquip(offer.Type, offer.Id);
    return true;
  });
  return bought ? EShopWindowResultType::Success : EShopWindowResultType::NoMoney;
}

void InGameShopModel::ApplyRewardSkin(const std::string& id) {
  const InGameShopItemData* found = FindOffer(id);
  if (!found) {
    platform::Log::Warning("The in-game shop has no offer '{}' to give for the advertisement", id);
    return;
  }
  const InGameShopItemData offer = *found;
  UnlockAndEquip(offer.Type, offer.Id);
  // No coins move on this path, so TryBuyItem and its save are not involved and the records are
  // saved here.
  QuillonCommon::SaveSystem::TrySave(profileModel_.DataContainer(), "the in-game shop's rewarded skin");
}

// For a range of 100 to 250 with step 40, the division gives 3 whole steps, so the price is 100,
// 140, 180 or 220, each equally likely; 250 is off the grid and is never drawn.
int InGameShopModel::CalculatePriceFor(ESkinType skinType, int buttonNum) {
  const char* word = CategoryWord(skinType);
  const Settings::InGameShopSettings* row = word ? settingsEntityData_.FindByItemType(word) : nullptr;
  if (!row) return 0;
  const bool first = buttonNum == 1;
  const std::int32_t min = first ? row->FirstSlotMin() : row->SecondSlotMin();
  const std::int32_t max = first ? row->FirstSlotMax() : row->SecondSlotMax();
  const std::int32_t step = first ? row->FirstSlotStep() : row->SecondSlotStep();
  // Must come before the division, which needs a step of at least 1, and before the draw, which
  // needs a non-negative upper bound.
  if (!Settings::InGameShopSettings::IsValidRange(min, max, step)) return min;
  // Widened to 64 bits before subtracting, since the difference of two 32-bit values may not fit
  // in 32 bits.
  const std::int64_t steps = (static_cast<std::int64_t>(max) - min) / step;
  std::uniform_int_distribution<std::int64_t> draw(0, steps);
  return static_cast<int>(min + step * draw(random_));
}

std::vector<InGameShopModel::LockedSkin> InGameShopModel::GetLockedWeapons() const {
  auto locked = Locked(weaponsEntityData_, profileModel_.ProgressData().WeaponsProgress,
                       [](const auto& row) { return row.WeaponName(); });
  // All or nothing: with two skins left the caller gets none, as three different offers could not
  // be filled. The trail and hand lists follow the same rule.
  if (static_cast<int>(locked.size()) < kOfferCount) locked.clear();
  return locked;
}

std::vector<InGameShopModel::LockedSkin> InGameShopModel::GetLockedTrails() const {
  auto locked = Locked(weaponsTrailsEntityData_, profileModel_.ProgressData().TrailsProgress,
                       [](const auto& row) { return row.TrailName(); });
  if (static_cast<int>(locked.size()) < kOfferCount) locked.clear();
  return locked;
}

std::vector<InGameShopModel::LockedSkin> InGameShopModel::GetLockedHands() const {
  auto locked = Locked(weaponsHandsEntityData_, profileModel_.ProgressData().HandsProgress,
                       [](const auto& row) { return row.HandName(); });
  if (static_cast<int>(locked.size()) < kOfferCount) locked.clear();
  return locked;
}

std::vector<InGameShopModel::LockedSkin> InGameShopModel::LockedOf(ESkinType category) const {
  switch (category) {
    case ESkinType::Weapons:
      return GetLockedWeapons();
    case ESkinType::Trails:
      return GetLockedTrails();
    case ESkinType::Hands:
      return GetLockedHands();
    default:
      return {};
  }
}

// The order of the tests is the priority: a text holding both "Trail" and "Weapon" gives Weapons,
// wherever the words stand in it.
InGameShopModel::ESkinType InGameShopModel::ShopCategoryOf(std::string_view shopTypeAvailable) {
  if (shopTypeAvailable.find("Weapon") != std::string_view::npos) return ESkinType::Weapons;
  if (shopTypeAvailable.find("Trail") != std::string_view::npos) return ESkinType::Trails;
  if (shopTypeAvailable.find("Hand") != std::string_view::npos) return ESkinType::Hands;
  return ESkinType::Unknown;
}

// Counts by the same rule as the lists but copies no ids or names, and applies no minimum: two
// skins for sale give 2 here, while the matching list comes back empty.
int InGameShopModel::LockedCount(ESkinType category) const {
  const UserProfile::UserProgressData& progress = profileModel_.ProgressData();
  const auto* dictionary = progress.ProgressOf(category);
  if (!dictionary) return 0;
  auto count = [dictionary](const auto& table) {
    int n = 0;
    for (const auto& row : table.Entities())
      if (!dictionary->ContainsKey(row.Id())) ++n;
    return n;
  };
  switch (category) {
    case ESkinType::Weapons:
      return count(weaponsEntityData_);
    case ESkinType::Trails:
      return count(weaponsTrailsEntityData_);
    case ESkinType::Hands:
      return count(weaponsHandsEntityData_);
    default:
      return 0;
  }
}

const InGameShopModel::InGameShopItemData* InGameShopModel::FindOffer(const std::string& id) const {
  // Slots that were never rolled have an empty id; without the first test, a request with an empty
  // id would match one of them.
  for (const InGameShopItemData& offer : itemsData_)
    if (!offer.Id.empty() && offer.Id == id) return &offer;
  return nullptr;
}

void InGameShopModel::UnlockAndEquip(ESkinType type, const std::string& id) {
  UserProfile::UserProgressData& progress = profileModel_.ProgressData();
  UserProfile::UserProgressData::ProgressDictionary* dictionary = progress.ProgressOf(type);
  // A type without a progress dictionary leaves everything untouched: no entry, no badge, no
  // equip.
  if (!dictionary) return;
  dictionary->Set(id, 1.f);
  progress.NeedNotify.Set(type, true);
  switch (type) {
    case ESkinType::Weapons:
      progress.SetEquippedWeaponId(id);
      break;
    case ESkinType::Trails:
      progress.SetEquippedTrailId(id);
      break;
    case ESkinType::Hands:
      progress.SetEquippedHandId(id);
      break;
    default:
      break;
  }
}

}  // namespace UI::Windows::InGameShopWindow

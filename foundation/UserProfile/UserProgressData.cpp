// SPDX-License-Identifier: MIT
#include "foundation/UserProfile/UserProgressData.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include <fmt/format.h>

#include "platform/Log.h"

namespace UserProfile {

using ESkinType = UserProgressData::ESkinType;

// Only the addresses of the tables are kept. Progress and equipped ids stay empty until
// InitDefaultData or a load fills them.
UserProgressData::UserProgressData(const DataEntities::Generated::WeaponsEntityData& weapons,
                                   const DataEntities::Generated::WeaponsTrailsEntityData& trails,
                                   const DataEntities::Generated::WeaponsHandsEntityData& hands,
                                   const DataEntities::Generated::LevelProgressionRewardEntityData& levelProgression)
    : weapons_(&weapons), trails_(&trails), hands_(&hands), levelProgression_(&levelProgression) {}

void UserProgressData::SetEquipped(std::string& stored, const std::string& id,
                                   const platform::Event<const std::string&>& changed) {
  // Equipping the same id again must not raise the event. Below, the id is stored before the
  // event, so a listener that reads the record already sees the new one.
  if (stored == id) return;
  stored = id;
  changed.Invoke(stored);
}

void UserProgressData::SetEquippedWeaponId(const std::string& id) {
  SetEquipped(equippedWeaponId_, id, WeaponIdChanged);
}
void UserProgressData::SetEquippedTrailId(const std::string& id) { SetEquipped(equippedTrailId_, id, TrailIdChanged); }
void UserProgressData::SetEquippedHandId(const std::string& id) { SetEquipped(equippedHandId_, id, HandIdChanged); }

ESkinType UserProgressData::GetSkinTypeBy(std::string_view id) {
  // The order of the tests decides for an id with two category words: "hand_trail" gives Trails,
  // because "trail" is tested before "hand".
  if (id.find("weapon") != std::string_view::npos) return ESkinType::Weapons;
  if (id.find("trail") != std::string_view::npos) return ESkinType::Trails;
  if (id.find("hand") != std::string_view::npos) return ESkinType::Hands;
  return ESkinType::Unknown;
}

UserProgressData::ProgressDictionary* UserProgressData::ProgressOf(ESkinType category) {
  // The cast is sound because this overload runs on a record that is not const; it keeps the
  // category switch in one place.
  return const_cast<ProgressDictionary*>(static_cast<const UserProgressData&>(*this).ProgressOf(category));
}

const UserProgressData::ProgressDictionary* UserProgressData::ProgressOf(ESkinType category) const {
  switch (category) {
    case ESkinType::Weapons:
      return &WeaponsProgress;
    case ESkinType::Trails:
      return &TrailsProgress;
    case ESkinType::Hands:
      return &HandsProgress;
    default:
      return nullptr;
  }
}

bool UserProgressData::IsOwned(std::string_view id) const {
  // Only the category the id's words name is asked: an id holding two category words must not
  // be looked up in the other one, where it has no entry.
  const ProgressDictionary* progress = ProgressOf(GetSkinTypeBy(id));
  // An id without an entry fails at TryGetValue. A bar at 0.99 is not owned yet, while one at 1 or
  // 1.05 is.
  float value = 0.f;
  return progress != nullptr && progress->TryGetValue(std::string(id), value) && value >= 1.f;
}

bool UserProgressData::CheckPremiumTrailBy(std::string_view id) const {
  const auto* row = trails_->FindById(id);
  return row != nullptr && row->IsPremium();
}

// An entry of 0 marks a rewarded skin as reserved. Existing entries are left alone, so running
// this again resets neither a partly filled bar nor an owned skin.
void UserProgressData::UpdateRewardSkins() {
  auto seed = [](const auto& table, ProgressDictionary& progress) {
    for (const auto& row : table.Entities())
      if (row.IsRewarded() && !progress.ContainsKey(row.Id())) progress.Set(row.Id(), 0.f);
  };
  seed(*weapons_, WeaponsProgress);
  seed(*hands_, HandsProgress);
  seed(*trails_, TrailsProgress);
}

void UserProgressData::UpdateProgressionSkins() {
  for (const auto& row : levelProgression_->Entities()) {
    // The level-progression table mixes categories, so each row's dictionary is picked by its id,
    // the same way IsOwned finds it later.
    ProgressDictionary* progress = ProgressOf(GetSkinTypeBy(row.Id()));
    if (progress != nullptr && !progress->ContainsKey(row.Id())) progress->Set(row.Id(), 0.f);
  }
}

// This is more than a query: missing entries are added to the record first. Rows whose id names no
// category are passed over, since IsOwned is false for them and the result could otherwise never
// be true.
bool UserProgressData::AllProgressionSkinUnlocked() {
  UpdateProgressionSkins();
  for (const auto& row : levelProgression_->Entities())
    if (GetSkinTypeBy(row.Id()) != ESkinType::Unknown && !IsOwned(row.Id())) return false;
  return true;
}

// With rows A, B, C, the cursor on B, B and C owned and A not, the search after B finds nothing, B
// itself is owned, and so the cursor goes back to A. Were B not owned, it would stay on B.
void UserProgressData::SetNextProgressionSkinId() {
  const auto& rows = levelProgression_->Entities();
  std::optional<std::size_t> current;
  if (!CurrentProgressionSkinId.empty())
    for (std::size_t i = 0; i < rows.size() && !current; ++i)
      if (rows[i].Id() == CurrentProgressionSkinId) current = i;

  // An empty cursor, or an id the table does not hold, starts at row 0. A cursor on the last row
  // wraps to 0 as well, and the first search then covers the whole table.
  std::size_t start = current ? *current + 1 : 0;
  if (start >= rows.size()) start = 0;
  auto firstNotOwned = [&](std::size_t from, std::size_t to) -> std::optional<std::size_t> {
    for (std::size_t i = from; i < to; ++i)
      if (!IsOwned(rows[i].Id())) return i;
    return std::nullopt;
  };
  std::optional<std::size_t> chosen = firstNotOwned(start, rows.size());
  // Nothing left after the cursor: rather than stay on a skin that is owned already, go back to
  // the first one before it that is not.
  if (!chosen && current && IsOwned(rows[*current].Id())) chosen = firstNotOwned(0, *current);
  if (!chosen) return;
  CurrentProgressionSkinId = rows[*chosen].Id();
  // The category is stored beside the id, so the two must change together.
  CurrentProgressionSkinCategory = GetSkinTypeBy(CurrentProgressionSkinId);
}

const std::string& UserProgressData::EquippedIdOf(ESkinType category) const {
  // The result is a reference, so the empty text must live on after the call.
  static const std::string kNone;
  switch (category) {
    case ESkinType::Weapons:
      return equippedWeaponId_;
    case ESkinType::Trails:
      return equippedTrailId_;
    case ESkinType::Hands:
      return equippedHandId_;
    default:
      return kNone;
  }
}

void UserProgressData::SetEquippedIdOf(ESkinType category, const std::string& id) {
  switch (category) {
    case ESkinType::Weapons:
      SetEquippedWeaponId(id);
      break;
    case ESkinType::Trails:
      SetEquippedTrailId(id);
      break;
    case ESkinType::Hands:
      SetEquippedHandId(id);
      break;
    default:
      break;
  }
}

// With w1 equipped, a trial of w2 remembers w1; a following trial of w3 still remembers w1, not
// w2. The trial holds its own copy of the id, because the equip at the end overwrites the stored
// one.
bool UserProgressData::PutOnTemporarySkin(ESkinType category, const std::string& id) {
  if (ProgressOf(category) == nullptr) {
    platform::Log::Error("A skin of no category cannot be worn for a trial ('{}')", id);
    return false;
  }
  ::UserProfile::TemporarySkinData trial{category, true, EquippedIdOf(category)};
  if (TemporarySkinData.Overriden && TemporarySkinData.SkinType == category) {
    // The equipped id is itself a trial skin here, so the id remembered by the running trial is
    // carried over.
    trial.LastId = TemporarySkinData.LastId;
  } else {
    // The category may have a trial under a newer one. After a weapon trial and then a trail
    // trial, another weapon trial takes the old weapon entry out of the list, keeps its LastId,
    // and moves the trail trial into the list. This keeps one trial per category.
    auto earlier = std::find_if(EarlierTemporarySkins.begin(), EarlierTemporarySkins.end(),
                                [&](const auto& t) { return t.SkinType == category; });
    if (earlier != EarlierTemporarySkins.end()) {
      trial.LastId = earlier->LastId;
      EarlierTemporarySkins.erase(earlier);
    }
    // This comes after the erase, since adding to the vector could invalidate the iterator found
    // above.
    if (TemporarySkinData.Overriden) EarlierTemporarySkins.push_back(TemporarySkinData);
  }
  TemporarySkinData = trial;
  SetEquippedIdOf(category, id);
  return true;
}

void UserProgressData::RevertTemporarySkinData() {
  // The trials are copied first because the record has to be empty before the equips below raise
  // their events. Each category occurs once at most, so the order of the equips does not affect
  // the final ids.
  std::vector<::UserProfile::TemporarySkinData> worn = EarlierTemporarySkins;
  worn.push_back(TemporarySkinData);
  TemporarySkinData = {};
  EarlierTemporarySkins.clear();
  for (auto it = worn.rbegin(); it != worn.rend(); ++it)
    if (it->Overriden) SetEquippedIdOf(it->SkinType, it->LastId);
}

void UserProgressData::ClearLatestTemporarySkin() {
  if (EarlierTemporarySkins.empty()) {
    TemporarySkinData = {};
    return;
  }
  // The list is oldest first, so its last element is the newest earlier trial.
  TemporarySkinData = EarlierTemporarySkins.back();
  EarlierTemporarySkins.pop_back();
}

void UserProgressData::RevertLatestTemporarySkin() {
  // A copy is needed, as ClearLatestTemporarySkin overwrites the member. Clearing before the equip
  // means listeners of the change event no longer find this trial in the record.
  const ::UserProfile::TemporarySkinData latest = TemporarySkinData;
  ClearLatestTemporarySkin();
  if (latest.Overriden) SetEquippedIdOf(latest.SkinType, latest.LastId);
}

// Rewarded rows start at 0, the first other row is owned, and further ones get no entry. For rows
// a (rewarded), b and c, the result is a = 0, b = 1, c absent, and b equipped.
template <class Table>
void UserProgressData::SetDefaultProgress(const Table& table, ProgressDictionary& progress, std::string& equipped,
                                          const char* what) {
  progress.Clear();
  bool ownedOne = false;
  for (const auto& row : table.Entities()) {
    if (row.IsRewarded()) {
      progress.Set(row.Id(), 0.f);
    } else if (!ownedOne) {
      progress.Set(row.Id(), 1.f);
      ownedOne = true;
    }
  }
  // Just one row was given 1 above, so the scan finds the starting skin whatever order the
  // dictionary iterates in.
  for (const auto& [id, value] : progress)
    if (value >= 1.f) {
      // Written straight to the stored id, so no change event is raised for default data.
      equipped = id;
      return;
    }
  // The exception leaves InitDefaultData as well, with the fields after the failing table not yet
  // reset.
  throw std::runtime_error(fmt::format("{} has no row with isRewarded false, so a new player has no {} to equip",
                                       platform::ClassOf<Table>().SimpleName(), what));
}

// Puts the whole record back to a new player's state, running trials included. The trials are
// dropped without going back to their LastId, as the equipped ids are replaced from the tables
// anyway.
void UserProgressData::InitDefaultData() {
  rateUsSuccess_ = false;
  RateUsLastShownOnLevel = 0;
  lastSessionTime_ = platform::DateTime::UtcNow().Ticks();
  sessionId_ = 0;
  TemporarySkinData = {};
  EarlierTemporarySkins.clear();
  NeedNotify.Clear();
  // Every category gets an explicit entry, Unknown included.
  for (ESkinType type : {ESkinType::Weapons, ESkinType::Trails, ESkinType::Hands, ESkinType::Unknown})
    NeedNotify.Set(type, false);
  SetDefaultProgress(*weapons_, WeaponsProgress, equippedWeaponId_, "weapon");
  SetDefaultProgress(*hands_, HandsProgress, equippedHandId_, "hand");
  SetDefaultProgress(*trails_, TrailsProgress, equippedTrailId_, "trail");
  ShopAdClickCount = 0;
  LastTimeClickedShopAd = platform::DateTime::MinValue();
  currentlevelIndex_ = 0;
  // The value -1 means no reward is claimed, which leaves index 0 distinct as a claimed one.
  LastLevelRewardIndex = -1;
  CurrentProgressionSkinId.clear();
  CurrentProgressionSkinCategory = ESkinType::Unknown;
}

// The texts are the registered names and can differ from the members, as "LastSessionTime" does
// from lastSessionTime_. The table pointers and change events are not registered. A new saved
// field has to be added here too.
void UserProgressData::Describe(platform::ClassBuilder<UserProgressData>& c) {
  c.Name("UserProfile.UserProgressData", "Game");
  c.Field("WeaponsProgress", &UserProgressData::WeaponsProgress);
  c.Field("TrailsProgress", &UserProgressData::TrailsProgress);
  c.Field("HandsProgress", &UserProgressData::HandsProgress);
  c.Field("currentlevelIndex", &UserProgressData::currentlevelIndex_);
  c.Field("rateUsSuccess", &UserProgressData::rateUsSuccess_);
  c.Field("equippedWeaponId", &UserProgressData::equippedWeaponId_);
  c.Field("equippedTrailId", &UserProgressData::equippedTrailId_);
  c.Field("equippedHandId", &UserProgressData::equippedHandId_);
  c.Field("LastLevelRewardIndex", &UserProgressData::LastLevelRewardIndex);
  c.Field("NeedNotify", &UserProgressData::NeedNotify);
  c.Field("CurrentProgressionSkinId", &UserProgressData::CurrentProgressionSkinId);
  c.Field("CurrentProgressionSkinCategory", &UserProgressData::CurrentProgressionSkinCategory);
  c.Field("LastTimeClickedShopAd", &UserProgressData::LastTimeClickedShopAd);
  c.Field("ShopAdClickCount", &UserProgressData::ShopAdClickCount);
  c.Field("RateUsLastShownOnLevel", &UserProgressData::RateUsLastShownOnLevel);
  c.Field("LastSessionTime", &UserProgressData::lastSessionTime_);
  c.Field("SessionId", &UserProgressData::sessionId_);
  c.Field("TemporarySkinData", &UserProgressData::TemporarySkinData);
  c.Field("EarlierTemporarySkins", &UserProgressData::EarlierTemporarySkins);
}

}  // namespace UserProfile

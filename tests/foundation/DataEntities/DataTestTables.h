// SPDX-License-Identifier: MIT
// Data tables made in code for the data tests.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "foundation/DataEntities/Generated/LevelEntityData.h"
#include "foundation/DataEntities/Generated/LevelProgressionRewardEntityData.h"
#include "foundation/DataEntities/Generated/WeaponsEntityData.h"
#include "foundation/DataEntities/Generated/WeaponsHandsEntityData.h"
#include "foundation/DataEntities/Generated/WeaponsTrailsEntityData.h"

namespace data_test {

using namespace DataEntities::Generated;

// Turns short literal lists into data tables for the tests. Each function builds its rows in a
// vector, hands them to SetEntities in one go and returns a shared table. Nothing is validated on
// the way, because some tests need tables that break the rules. A Skin holds what the three skin
// catalogs need, and its premium flag is used by Trails alone.
struct Skin {
  std::string id;
  bool rewarded = false;
  bool premium = false;
};

// The display name is made from the id, so "weapon_a" becomes "name of weapon_a", and the 100 is
// the same for each row. The premium flag is dropped.
inline std::shared_ptr<WeaponsEntityData> Weapons(std::initializer_list<Skin> skins) {
  auto table = std::make_shared<WeaponsEntityData>();
  std::vector<WeaponsEntityData::Weapons> rows;
  for (const Skin& s : skins) rows.emplace_back("name of " + s.id, 100, s.rewarded, s.id);
  table->SetEntities(std::move(rows));
  return table;
}

inline std::shared_ptr<WeaponsHandsEntityData> Hands(std::initializer_list<Skin> skins) {
  auto table = std::make_shared<WeaponsHandsEntityData>();
  std::vector<WeaponsHandsEntityData::WeaponsHands> rows;
  for (const Skin& s : skins) rows.emplace_back("name of " + s.id, 100, s.rewarded, s.id);
  table->SetEntities(std::move(rows));
  return table;
}

// Unlike the other two catalogs, this one passes the premium flag on, as the last argument of the
// row.
inline std::shared_ptr<WeaponsTrailsEntityData> Trails(std::initializer_list<Skin> skins) {
  auto table = std::make_shared<WeaponsTrailsEntityData>();
  std::vector<WeaponsTrailsEntityData::WeaponsTrails> rows;
  for (const Skin& s : skins) rows.emplace_back("name of " + s.id, 100, s.rewarded, s.id, s.premium);
  table->SetEntities(std::move(rows));
  return table;
}

// An empty list gives a table without rows, which is enough where a catalog is needed but not
// looked at.
inline std::shared_ptr<LevelProgressionRewardEntityData> Progression(std::initializer_list<std::string> ids) {
  auto table = std::make_shared<LevelProgressionRewardEntityData>();
  std::vector<LevelProgressionRewardEntityData::LevelProgressionReward> rows;
  for (const std::string& id : ids) rows.emplace_back(id, 3);
  table->SetEntities(std::move(rows));
  return table;
}

/// Levels "<prefix>1" to "<prefix>count".
inline std::shared_ptr<LevelEntityData> Levels(int count, const std::string& prefix = "Level_") {
  auto table = std::make_shared<LevelEntityData>();
  std::vector<LevelEntityData::Level> rows;
  // Counting starts at 1, so a count of 2 gives Level_1 with a first reward number of 10 and
  // Level_2 with 20. A count of 0 skips the loop and yields the empty list that the controller has
  // to refuse.
  for (int i = 1; i <= count; ++i)
    rows.emplace_back(prefix + std::to_string(i), LevelEntityData::RewardData(10 * i, "Money", "", 5), "Weapon", false,
                      "Default");
  table->SetEntities(std::move(rows));
  return table;
}

}  // namespace data_test

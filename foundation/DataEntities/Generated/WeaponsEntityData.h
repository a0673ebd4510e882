// SPDX-License-Identifier: MIT
// Data table of weapon skins.
#pragma once

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "foundation/Dependencies/DataEntities/DataEntitiesTable.h"
#include "foundation/Dependencies/DataEntities/IDataEntity.h"
#include "platform/TypeOf.h"
#include "platform/TypeTags.h"

namespace DataEntities::Generated {

/// The row type of WeaponsEntityData, reached as WeaponsEntityData::Weapons.
struct WeaponsEntityDataRows {
  class Weapons : public Dependencies::DataEntities::IDataEntity {
   public:
    Weapons() = default;
    Weapons(std::string weaponName, std::int32_t price, bool isRewarded, std::string id)
        : weaponName_(std::move(weaponName)), price_(price), isRewarded_(isRewarded), id_(std::move(id)) {}

    /// The skin's shown name, also the name of its icon.
    const std::string& WeaponName() const { return weaponName_; }
    std::int32_t Price() const { return price_; }
    /// Given only by an advertisement or by level progression, never sold.
    bool IsRewarded() const { return isRewarded_; }
    /// The skin id of the progress record.
    const std::string& Id() const { return id_; }

    static void Describe(platform::ClassBuilder<Weapons>& c) {
      c.Name(platform::TypeTags::Nested("DataEntities.Generated.WeaponsEntityData", "Weapons"), "Game");
      c.Field("weaponName", &Weapons::weaponName_);
      c.Field("price", &Weapons::price_);
      c.Field("isRewarded", &Weapons::isRewarded_);
      c.Field("id", &Weapons::id_);
    }

   private:
    std::string weaponName_;
    std::int32_t price_ = 0;
    bool isRewarded_ = false;
    std::string id_;
  };
};

class WeaponsEntityData
    : public WeaponsEntityDataRows,
      public Dependencies::DataEntities::DataEntitiesTable<WeaponsEntityData, WeaponsEntityDataRows::Weapons> {
 public:
  static constexpr std::string_view MenuName = "Data Entities/WeaponsEntityData";
  static constexpr std::string_view ResourcePath = "Data/WeaponsEntityData";

  /// The first row with this id; null when none has it.
  const Weapons* FindById(std::string_view id) const {
    const auto it = std::find_if(entities.begin(), entities.end(), [id](const Weapons& row) { return row.Id() == id; });
    return it == entities.end() ? nullptr : &*it;
  }

  /// A new player starts with the first row that is not rewarded, so there must be one.
  void Validate(std::string_view assetName) const {
    if (std::none_of(entities.begin(), entities.end(), [](const Weapons& row) { return !row.IsRewarded(); }))
      throw std::runtime_error(fmt::format(
          "Skin table '{}' has no row with isRewarded false, so a new player has nothing to equip", assetName));
  }

  static void Describe(platform::ClassBuilder<WeaponsEntityData>& c) {
    c.Name("DataEntities.Generated.WeaponsEntityData", "Game");
    DescribeTable(c);
  }
};

}  // namespace DataEntities::Generated

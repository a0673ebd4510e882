// SPDX-License-Identifier: MIT
// Data table of weapon-trail skins.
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

/// The row type of WeaponsTrailsEntityData, reached as WeaponsTrailsEntityData::WeaponsTrails.
struct WeaponsTrailsEntityDataRows {
  class WeaponsTrails : public Dependencies::DataEntities::IDataEntity {
   public:
    WeaponsTrails() = default;
    WeaponsTrails(std::string trailName, std::int32_t price, bool isRewarded, std::string id, bool isPremium)
        : trailName_(std::move(trailName)),
          price_(price),
          isRewarded_(isRewarded),
          id_(std::move(id)),
          isPremium_(isPremium) {}

    /// The skin's shown name, also the name of its icon.
    const std::string& TrailName() const { return trailName_; }
    std::int32_t Price() const { return price_; }
    /// Given only by an advertisement or by level progression, never sold.
    bool IsRewarded() const { return isRewarded_; }
    /// The skin id of the progress record.
    const std::string& Id() const { return id_; }
    bool IsPremium() const { return isPremium_; }

    static void Describe(platform::ClassBuilder<WeaponsTrails>& c) {
      c.Name(platform::TypeTags::Nested("DataEntities.Generated.WeaponsTrailsEntityData", "WeaponsTrails"), "Game");
      c.Field("trailName", &WeaponsTrails::trailName_);
      c.Field("price", &WeaponsTrails::price_);
      c.Field("isRewarded", &WeaponsTrails::isRewarded_);
      c.Field("id", &WeaponsTrails::id_);
      c.Field("isPremium", &WeaponsTrails::isPremium_);
    }

   private:
    std::string trailName_;
    std::int32_t price_ = 0;
    bool isRewarded_ = false;
    std::string id_;
    bool isPremium_ = false;
  };
};

class WeaponsTrailsEntityData
    : public WeaponsTrailsEntityDataRows,
      public Dependencies::DataEntities::DataEntitiesTable<WeaponsTrailsEntityData,
                                                           WeaponsTrailsEntityDataRows::WeaponsTrails> {
 public:
  static constexpr std::string_view MenuName = "Data Entities/WeaponsTrailsEntityData";
  static constexpr std::string_view ResourcePath = "Data/WeaponsTrailsEntityData";

  /// The first row with this id; null when none has it.
  const WeaponsTrails* FindById(std::string_view id) const {
    const auto it =
        std::find_if(entities.begin(), entities.end(), [id](const WeaponsTrails& row) { return row.Id() == id; });
    return it == entities.end() ? nullptr : &*it;
  }

  /// A new player starts with the first row that is not rewarded, so there must be one.
  void Validate(std::string_view assetName) const {
    if (std::none_of(entities.begin(), entities.end(), [](const WeaponsTrails& row) { return !row.IsRewarded(); }))
      throw std::runtime_error(fmt::format(
          "Skin table '{}' has no row with isRewarded false, so a new player has nothing to equip", assetName));
  }

  static void Describe(platform::ClassBuilder<WeaponsTrailsEntityData>& c) {
    c.Name("DataEntities.Generated.WeaponsTrailsEntityData", "Game");
    DescribeTable(c);
  }
};

}  // namespace DataEntities::Generated

// SPDX-License-Identifier: MIT
// Data table of hand skins.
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

/// The row type of WeaponsHandsEntityData, reached as WeaponsHandsEntityData::WeaponsHands.
struct WeaponsHandsEntityDataRows {
  class WeaponsHands : public Dependencies::DataEntities::IDataEntity {
   public:
    WeaponsHands() = default;
    WeaponsHands(std::string handName, std::int32_t price, bool isRewarded, std::string id)
        : handName_(std::move(handName)), price_(price), isRewarded_(isRewarded), id_(std::move(id)) {}

    /// The skin's shown name, also the name of its icon.
    const std::string& HandName() const { return handName_; }
    std::int32_t Price() const { return price_; }
    /// Given only by an advertisement or by level progression, never sold.
    bool IsRewarded() const { return isRewarded_; }
    /// The skin id of the progress record.
    const std::string& Id() const { return id_; }

    static void Describe(platform::ClassBuilder<WeaponsHands>& c) {
      c.Name(platform::TypeTags::Nested("DataEntities.Generated.WeaponsHandsEntityData", "WeaponsHands"), "Game");
      c.Field("handName", &WeaponsHands::handName_);
      c.Field("price", &WeaponsHands::price_);
      c.Field("isRewarded", &WeaponsHands::isRewarded_);
      c.Field("id", &WeaponsHands::id_);
    }

   private:
    std::string handName_;
    std::int32_t price_ = 0;
    bool isRewarded_ = false;
    std::string id_;
  };
};

class WeaponsHandsEntityData
    : public WeaponsHandsEntityDataRows,
      public Dependencies::DataEntities::DataEntitiesTable<WeaponsHandsEntityData,
                                                           WeaponsHandsEntityDataRows::WeaponsHands> {
 public:
  static constexpr std::string_view MenuName = "Data Entities/WeaponsHandsEntityData";
  static constexpr std::string_view ResourcePath = "Data/WeaponsHandsEntityData";

  /// The first row with this id; null when none has it.
  const WeaponsHands* FindById(std::string_view id) const {
    const auto it =
        std::find_if(entities.begin(), entities.end(), [id](const WeaponsHands& row) { return row.Id() == id; });
    return it == entities.end() ? nullptr : &*it;
  }

  /// A new player starts with the first row that is not rewarded, so there must be one.
  void Validate(std::string_view assetName) const {
    if (std::none_of(entities.begin(), entities.end(), [](const WeaponsHands& row) { return !row.IsRewarded(); }))
      throw std::runtime_error(fmt::format(
          "Skin table '{}' has no row with isRewarded false, so a new player has nothing to equip", assetName));
  }

  static void Describe(platform::ClassBuilder<WeaponsHandsEntityData>& c) {
    c.Name("DataEntities.Generated.WeaponsHandsEntityData", "Game");
    DescribeTable(c);
  }
};

}  // namespace DataEntities::Generated

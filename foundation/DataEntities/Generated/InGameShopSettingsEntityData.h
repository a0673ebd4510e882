// SPDX-License-Identifier: MIT
// Data table of the in-game shop's price ranges: per skin category, the range and step of the
// price in the first slot and in the second and third slots.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "foundation/Dependencies/DataEntities/DataEntitiesTable.h"
#include "foundation/Dependencies/DataEntities/IDataEntity.h"
#include "platform/Log.h"
#include "platform/TypeOf.h"
#include "platform/TypeTags.h"

namespace DataEntities::Generated {

/// The row type of InGameShopSettingsEntityData, reached as InGameShopSettingsEntityData::InGameShopSettings.
struct InGameShopSettingsEntityDataRows {
  class InGameShopSettings : public Dependencies::DataEntities::IDataEntity {
   public:
    InGameShopSettings() = default;
    InGameShopSettings(std::string itemType, std::int32_t firstSlotMin, std::int32_t firstSlotMax,
                       std::int32_t firstSlotStep, std::int32_t secondSlotMin, std::int32_t secondSlotMax,
                       std::int32_t secondSlotStep)
        : itemType_(std::move(itemType)),
          firstSlotMin_(firstSlotMin),
          firstSlotMax_(firstSlotMax),
          firstSlotStep_(firstSlotStep),
          secondSlotMin_(secondSlotMin),
          secondSlotMax_(secondSlotMax),
          secondSlotStep_(secondSlotStep) {}

    /// The skin category: contains "Weapon", "Trail" or "Hand".
    const std::string& ItemType() const { return itemType_; }
    std::int32_t FirstSlotMin() const { return firstSlotMin_; }
    std::int32_t FirstSlotMax() const { return firstSlotMax_; }
    std::int32_t FirstSlotStep() const { return firstSlotStep_; }
    /// The second and the third slot.
    std::int32_t SecondSlotMin() const { return secondSlotMin_; }
    std::int32_t SecondSlotMax() const { return secondSlotMax_; }
    std::int32_t SecondSlotStep() const { return secondSlotStep_; }

    /// A price range is usable with a step of at least 1 and max not below min; a shop prices
    /// a refused range at its minimum.
    static bool IsValidRange(std::int32_t min, std::int32_t max, std::int32_t step) { return step >= 1 && max >= min; }

    static void Describe(platform::ClassBuilder<InGameShopSettings>& c) {
      c.Name(platform::TypeTags::Nested("DataEntities.Generated.InGameShopSettingsEntityData", "InGameShopSettings"),
             "Game");
      c.Field("itemType", &InGameShopSettings::itemType_);
      c.Field("firstSlotMin", &InGameShopSettings::firstSlotMin_);
      c.Field("firstSlotMax", &InGameShopSettings::firstSlotMax_);
      c.Field("firstSlotStep", &InGameShopSettings::firstSlotStep_);
      c.Field("secondSlotMin", &InGameShopSettings::secondSlotMin_);
      c.Field("secondSlotMax", &InGameShopSettings::secondSlotMax_);
      c.Field("secondSlotStep", &InGameShopSettings::secondSlotStep_);
    }

   private:
    std::string itemType_;
    std::int32_t firstSlotMin_ = 0;
    std::int32_t firstSlotMax_ = 0;
    std::int32_t firstSlotStep_ = 0;
    std::int32_t secondSlotMin_ = 0;
    std::int32_t secondSlotMax_ = 0;
    std::int32_t secondSlotStep_ = 0;
  };
};

class InGameShopSettingsEntityData
    : public InGameShopSettingsEntityDataRows,
      public Dependencies::DataEntities::DataEntitiesTable<InGameShopSettingsEntityData,
                                                           InGameShopSettingsEntityDataRows::InGameShopSettings> {
 public:
  static constexpr std::string_view MenuName = "Data Entities/InGameShopSettingsEntityData";
  static constexpr std::string_view ResourcePath = "Data/InGameShopSettingsEntityData";

  /// The first row whose itemType contains `category` ("Weapon", "Trail", "Hand"); null when none does.
  const InGameShopSettings* FindByItemType(std::string_view category) const {
    const auto it = std::find_if(entities.begin(), entities.end(), [category](const InGameShopSettings& row) {
      return row.ItemType().find(category) != std::string::npos;
    });
    return it == entities.end() ? nullptr : &*it;
  }

  /// Logs every row whose first or second range is refused (IsValidRange); the table itself is
  /// kept, and those ranges are priced at their minimum.
  void Validate(std::string_view assetName) const {
    for (std::size_t i = 0; i < entities.size(); ++i) {
      const InGameShopSettings& row = entities[i];
      auto check = [&](const char* slot, std::int32_t min, std::int32_t max, std::int32_t step) {
        if (!InGameShopSettings::IsValidRange(min, max, step))
          platform::Log::Error(
              "Settings table '{}' row {} ('{}'): the {} slot's range min {}, max {}, step {} is refused (a step of at "
              "least 1 and max not below min are needed); its price is the minimum",
              assetName, i, row.ItemType(), slot, min, max, step);
      };
      check("first", row.FirstSlotMin(), row.FirstSlotMax(), row.FirstSlotStep());
      check("second", row.SecondSlotMin(), row.SecondSlotMax(), row.SecondSlotStep());
    }
  }

  static void Describe(platform::ClassBuilder<InGameShopSettingsEntityData>& c) {
    c.Name("DataEntities.Generated.InGameShopSettingsEntityData", "Game");
    DescribeTable(c);
  }
};

}  // namespace DataEntities::Generated

// SPDX-License-Identifier: MIT
// Saved common user data (file UserData.sav): a name, the equipped item id per item type and a level.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/QuillonCommon/Common/Types/SerializableDictionary.h"
#include "foundation/QuillonCommon/SaveSystem/SaveableBase.h"
#include "platform/TypeOf.h"

namespace QuillonCommon::UserProfile {

class UserData : public SaveSystem::SaveableBase {
 public:
  std::string Name = "Player";
  /// Item type to equipped item id.
  Common::Types::SerializableDictionary<std::string, std::string> EquippedItemIds;
  std::int32_t Level = 0;

  void InitDefaultData() override {
    Name = "Player";
    EquippedItemIds.Clear();
    Level = 0;
  }

  static void Describe(platform::ClassBuilder<UserData>& c) {
    c.Name("QuillonCommon.UserProfile.UserData", "QuillonCommon");
    c.Field("Name", &UserData::Name);
    c.Field("EquippedItemIds", &UserData::EquippedItemIds);
    c.Field("Level", &UserData::Level);
  }
};

}  // namespace QuillonCommon::UserProfile

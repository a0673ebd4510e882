// SPDX-License-Identifier: MIT
// A saved record with one number, "selectedWeaponIndex", that nothing reads.
#pragma once

#include <cstdint>

#include "foundation/QuillonCommon/SaveSystem/SaveableBase.h"
#include "platform/TypeOf.h"

namespace UserProfile {

class PlayerSettingsData : public QuillonCommon::SaveSystem::SaveableBase {
 public:
  std::int32_t selectedWeaponIndex = 0;

  void InitDefaultData() override { selectedWeaponIndex = 0; }

  static void Describe(platform::ClassBuilder<PlayerSettingsData>& c) {
    c.Name("UserProfile.PlayerSettingsData", "Game");
    c.Field("selectedWeaponIndex", &PlayerSettingsData::selectedWeaponIndex);
  }
};

}  // namespace UserProfile

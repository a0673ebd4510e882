// SPDX-License-Identifier: MIT
// A saved record of the common profile with a total score. No installer registers it.
#pragma once

#include <cstdint>

#include "foundation/QuillonCommon/SaveSystem/SaveableBase.h"
#include "platform/TypeOf.h"

namespace QuillonCommon::UserProfile {

class UserStats : public SaveSystem::SaveableBase {
 public:
  std::int64_t TotalScore = 0;

  void InitDefaultData() override { TotalScore = 0; }

  static void Describe(platform::ClassBuilder<UserStats>& c) {
    c.Name("QuillonCommon.UserProfile.UserStats", "QuillonCommon");
    c.Field("TotalScore", &UserStats::TotalScore);
  }
};

}  // namespace QuillonCommon::UserProfile

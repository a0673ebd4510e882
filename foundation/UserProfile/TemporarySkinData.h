// SPDX-License-Identifier: MIT
// A skin the player wears for a trial inside a level: its category and the id that was
// equipped before it. Saved with the progress record, so that a trial a crash interrupted is
// taken off at the next start.
#pragma once

#include <string>

#include "foundation/UI/Windows/ShopWindow/ShopCategory/ESkinType.h"
#include "platform/TypeOf.h"

namespace UserProfile {

struct TemporarySkinData {
  UI::Windows::ShopWindow::ShopCategory::ESkinType SkinType = UI::Windows::ShopWindow::ShopCategory::ESkinType::Unknown;
  bool Overriden = false;
  std::string LastId;

  static void Describe(platform::ClassBuilder<TemporarySkinData>& c) {
    c.Name("UserProfile.TemporarySkinData", "Game");
    c.Field("SkinType", &TemporarySkinData::SkinType);
    c.Field("Overriden", &TemporarySkinData::Overriden);
    c.Field("LastId", &TemporarySkinData::LastId);
  }
};

}  // namespace UserProfile

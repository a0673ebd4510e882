// SPDX-License-Identifier: MIT
// A skin the player wears for a trial inside a level: its category and the id that was
// equipped before it. Kept in memory only.
#pragma once

#include <string>

#include "foundation/UI/Windows/ShopWindow/ShopCategory/ESkinType.h"

namespace UserProfile {

struct TemporarySkinData {
  UI::Windows::ShopWindow::ShopCategory::ESkinType SkinType = UI::Windows::ShopWindow::ShopCategory::ESkinType::Unknown;
  bool Overriden = false;
  std::string LastId;
};

}  // namespace UserProfile

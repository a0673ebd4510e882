// SPDX-License-Identifier: MIT
#include "ui/UI/Windows/LevelSkinItemWindow/LevelSkinItemWindowController.h"

namespace UI::Windows::LevelSkinItemWindow {

void LevelSkinItemWindowController::BeforeReturn(UserProfile::ProfileModel& profileModel) {
  profileModel.ProgressData().RevertTemporarySkinData();
}

}  // namespace UI::Windows::LevelSkinItemWindow

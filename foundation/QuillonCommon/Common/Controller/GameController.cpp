// SPDX-License-Identifier: MIT
#include "foundation/QuillonCommon/Common/Controller/GameController.h"

#include "foundation/QuillonCommon/SaveSystem/DataContainer.h"
#include "foundation/QuillonCommon/SaveSystem/SaveReporting.h"

namespace QuillonCommon::Common::Controller {

// Turns loss of focus and destruction into a save of the bound container; gaining focus does
// nothing. Until Construct has supplied a container, both events pass without saving.
void GameController::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) Save("the loss of focus");
}

void GameController::OnDestroy() { Save("quitting"); }

void GameController::Save(std::string_view occasion) {
  if (dataContainer_ != nullptr) QuillonCommon::SaveSystem::TrySave(*dataContainer_, occasion);
}

}  // namespace QuillonCommon::Common::Controller

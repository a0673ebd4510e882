// SPDX-License-Identifier: MIT
#include "foundation/QuillonCommon/Common/Controller/GameController.h"

#include <exception>

#include "foundation/QuillonCommon/SaveSystem/DataContainer.h"
#include "platform/Log.h"

namespace QuillonCommon::Common::Controller {

void GameController::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) Save();
}

void GameController::OnDestroy() { Save(); }

void GameController::Save() {
  if (dataContainer_ == nullptr) return;
  try {
    dataContainer_->Save();
  } catch (const std::exception& e) {
    platform::Log::Error("Saving the records failed: {}", e.what());
  }
}

}  // namespace QuillonCommon::Common::Controller

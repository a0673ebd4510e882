// SPDX-License-Identifier: MIT
// Saving from a flow that must go on when the disk fails: a level's finish, a wallet change, a
// purchase, the save on focus loss and at quit.
#pragma once

#include <string>
#include <string_view>

#include "foundation/QuillonCommon/SaveSystem/DataContainer.h"
#include "foundation/QuillonCommon/SaveSystem/SaveError.h"
#include "platform/Application.h"
#include "platform/Log.h"

namespace QuillonCommon::SaveSystem {

/// DataContainer::Save, without throwing a SaveError: a pass in which some records could not be
/// written is logged once as an error, naming `occasion` ("the level's completion") and every
/// file that failed, and each failed record is reported as an application failure of kind
/// "save" ("UserProgressData: <cause>"), so that the run does not end quietly on it. The
/// records keep their values in memory and the next save writes them again. False when some
/// record could not be written.
inline bool TrySave(DataContainer& container, std::string_view occasion) {
  try {
    container.Save();
    return true;
  } catch (const SaveError& e) {
    platform::Log::Error("Saving the records after {} failed: {}", occasion, e.what());
    for (const SaveError::Failure& failure : e.Failures())
      platform::Application::ReportFailure("save", failure.file.stem().string() + ": " + failure.cause);
    return false;
  }
}

}  // namespace QuillonCommon::SaveSystem

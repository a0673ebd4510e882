// SPDX-License-Identifier: MIT
// Pays the reward of a level that was completed in an earlier run and not paid yet, once, when
// the project context starts. It does not save: the change reaches the disk with the next save
// of all records.
#pragma once

#include "foundation/QuillonCommon/UserProfile/BaseUserProfileModel.h"
#include "gameplay/Core/LevelSystem/Saves/ILevelProgressSaveable.h"
#include "platform/Ctor.h"
#include "platform/IInitializable.h"

namespace Core::LevelSystem {

class LevelCompletionChecker : public platform::IInitializable {
 public:
  using InjectCtor = platform::Ctor<QuillonCommon::UserProfile::BaseUserProfileModel&, Saves::ILevelProgressSaveable&>;
  LevelCompletionChecker(QuillonCommon::UserProfile::BaseUserProfileModel& profile,
                         Saves::ILevelProgressSaveable& levelProgress)
      : profile_(profile), levelProgress_(levelProgress) {}

  /// With the completed flag set and a reward: adds the reward's items to the inventory and
  /// moves on to the next level (which clears the flag).
  void Initialize() override;

 private:
  QuillonCommon::UserProfile::BaseUserProfileModel& profile_;
  Saves::ILevelProgressSaveable& levelProgress_;
};

}  // namespace Core::LevelSystem

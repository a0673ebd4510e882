// SPDX-License-Identifier: MIT
// The skin picked up in a level and still worn for a trial (the progress record's
// TemporarySkinData): which one it is, and what keeping or giving it back does. Main thread.
#pragma once

#include <string>

#include "foundation/UI/Windows/ShopWindow/ShopCategory/ESkinType.h"
#include "foundation/UserProfile/ProfileModel.h"
#include "platform/Ctor.h"
#include "services/analytics/Analytics/GameAnalytics.h"

namespace UI::Windows::LevelSkinItemWindow {

struct LevelSkinItemWindowData {
  std::string Id;
  ShopWindow::ShopCategory::ESkinType SkinType = ShopWindow::ShopCategory::ESkinType::Unknown;
};

class LevelSkinItemWindowModel {
 public:
  using ESkinType = ShopWindow::ShopCategory::ESkinType;
  static constexpr const char* kItemGetSource = "level_pick_up_item";

  using InjectCtor = platform::Ctor<UserProfile::ProfileModel&, Analytics::GameAnalytics&>;
  LevelSkinItemWindowModel(UserProfile::ProfileModel& profileModel, Analytics::GameAnalytics& gameAnalytics);

  const LevelSkinItemWindowData& Data() const { return data; }
  /// No skin is worn for a trial.
  bool IsEmptyData() const;
  bool AllProgressUnlocked() const;

  /// data := the trial's category and the equipped id of that category (the worn pick-up).
  void UpdateData();
  /// The keep, paid for with an advertisement: the skin equipped (when it is not), its entry
  /// := 1, its shop tab badged, the item-get event ("level_pick_up_item"), the trial ended
  /// (the skin stays on), and the records saved at once.
  void ApplyReward();
  /// Ends the trial of the skin on offer without touching the equipped ids.
  void CleanTemporaryData();
  /// Gives the skin on offer back: the id worn before it goes back on (the skin controller
  /// saves on the change).
  void RevertSkinData();
  /// Gives back every skin still worn for a trial.
  void RevertAllSkinData();

 private:
  UserProfile::ProfileModel& profileModel_;
  Analytics::GameAnalytics& gameAnalytics_;
  LevelSkinItemWindowData data;
};

}  // namespace UI::Windows::LevelSkinItemWindow

// SPDX-License-Identifier: MIT
// The debug level panel's logic: opens and closes the panel, makes one button per level of the
// level list in play (again whenever that list changes), and jumps to the chosen level: the
// level counter becomes its index, the level manager loads it, and the main screen is shown
// again for it.
#pragma once

#include "foundation/Game/Levels/LevelsDataController.h"
#include "foundation/UserProfile/ProfileModel.h"
#include "platform/Ctor.h"
#include "platform/Event.h"
#include "platform/IDisposable.h"
#include "platform/IInitializable.h"
#include "platform/Object.h"
#include "platform/SignalBus.h"
#include "platform/Task.h"
#include "ui/UI/Widget/DebugWindget/DebugWidgetView.h"
#include "ui/UI/Windows/WindowsController/Commands/WindowCommandProviders.h"

namespace UI::Widget::DebugWindget {

class DebugWidgetController : public platform::IInitializable, public platform::IDisposable {
 public:
  using ShowWindowCommandProvider = Windows::WindowsController::Commands::ShowWindowCommandProvider;
  using HideWindowCommandProvider = Windows::WindowsController::Commands::HideWindowCommandProvider;
  using InjectCtor =
      platform::Ctor<DebugWidgetView&, UserProfile::ProfileModel&, platform::SignalBus&,
                     Game::Levels::LevelsDataController&, ShowWindowCommandProvider&, HideWindowCommandProvider&>;
  DebugWidgetController(DebugWidgetView& view, UserProfile::ProfileModel& profileModel, platform::SignalBus& signalBus,
                        Game::Levels::LevelsDataController& levelsDataController,
                        ShowWindowCommandProvider& showWindowCommandProvider,
                        HideWindowCommandProvider& hideWindowCommandProvider);

  /// Subscribes to the view and to changes of the level list, and makes the level buttons.
  void Initialize() override;
  /// Ends the subscriptions.
  void Dispose() override;

  /// Shows or hides the panel's open button (hiding also closes the panel).
  void SetIsActive(bool value);
  /// Whether the view still exists.
  bool IsActive() const { return view_.IsValid(); }

  void ShowClicked();
  void HideClicked();
  /// Jumps to the level: counter, LoadLevelSignal, the main screen hidden and shown again.
  platform::Task<void> LevelClicked(int levelIndex);

 private:
  void GenerateButtons();

  platform::Ref<DebugWidgetView> view_;
  UserProfile::ProfileModel& profileModel_;
  platform::SignalBus& signalBus_;
  Game::Levels::LevelsDataController& levelsDataController_;
  ShowWindowCommandProvider& showWindowCommandProvider_;
  HideWindowCommandProvider& hideWindowCommandProvider_;
  platform::ScopedSubscription showClicked_;
  platform::ScopedSubscription hideClicked_;
  platform::ScopedSubscription levelClicked_;
  platform::ScopedSubscription levelListChanged_;
};

}  // namespace UI::Widget::DebugWindget

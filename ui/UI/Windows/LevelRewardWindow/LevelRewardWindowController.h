// SPDX-License-Identifier: MIT
// The level reward window: opened by the main screen when the reward of the level just won is
// due, it shows that reward (a skin on the 3D preview stage) and its one claim button grants it,
// records the claim and returns to the main screen. There is no other way out of it.
#pragma once

#include "foundation/Gameplay/IHapticService.h"
#include "gameplay/Game/Audio/AudioController.h"
#include "gameplay/Game/Skins/SkinPreviewController.h"
#include "platform/Ctor.h"
#include "platform/Event.h"
#include "platform/Task.h"
#include "ui/UI/Screens/Base/BaseWindowController.h"
#include "ui/UI/Windows/LevelRewardWindow/LevelRewardWindowModel.h"
#include "ui/UI/Windows/LevelRewardWindow/LevelRewardWindowView.h"
#include "ui/UI/Windows/WindowsController/Commands/WindowCommandProviders.h"

namespace UI::Windows::LevelRewardWindow {

class LevelRewardWindowController : public Screens::Base::BaseWindowController<LevelRewardWindowView> {
 public:
  using ShowWindowCommandProvider = WindowsController::Commands::ShowWindowCommandProvider;
  using HideWindowCommandProvider = WindowsController::Commands::HideWindowCommandProvider;

  /// The preview stage is the game scene's; a build without it shows skins without it.
  using InjectCtor =
      platform::Ctor<ShowWindowCommandProvider&, HideWindowCommandProvider&, LevelRewardWindowModel&,
                     Game::Skins::SkinPreviewController*, IHapticService&, Game::Audio::AudioController&>;
  LevelRewardWindowController(ShowWindowCommandProvider& showWindowCommandProvider,
                              HideWindowCommandProvider& hideWindowCommandProvider, LevelRewardWindowModel& model,
                              Game::Skins::SkinPreviewController* skinPreviewController,
                              IHapticService& hapticController, Game::Audio::AudioController& audioController);

  /// Fills the model's data, puts a skin reward on the preview stage (background 1), shows the
  /// reward and opens the view.
  platform::Task<void> ShowWindow() override;
  /// Hides the preview stage, then the view.
  platform::Task<void> HideWindow() override;

  const LevelRewardWindowModel& Model() const { return model; }

 protected:
  void DoInitialize() override;
  void DoDispose() override;

 private:
  /// Grants the reward once (the view is locked from the tap on), then the main screen.
  platform::Task<void> ClaimClicked();

  ShowWindowCommandProvider& showWindowCommandProvider;
  HideWindowCommandProvider& hideWindowCommandProvider;
  LevelRewardWindowModel& model;
  Game::Skins::SkinPreviewController* skinPreviewController;
  IHapticService& hapticController;
  Game::Audio::AudioController& audioController;
  platform::ScopedSubscription claimClicked_;
  /// A claim is under way: a second tap in the same frame finds it and does nothing.
  bool claiming_ = false;
};

}  // namespace UI::Windows::LevelRewardWindow

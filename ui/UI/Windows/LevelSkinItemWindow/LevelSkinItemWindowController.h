// SPDX-License-Identifier: MIT
// The level skin item window: after a won level in which a skin was picked up and is still worn
// for a trial, it presents that skin on the preview stage and offers it for good for a rewarded
// advertisement ("level_skin_item_reward"). Watched, the skin is owned, equipped, badged in the
// shop and saved at once; skipped, or the game quit with the window open, the skin worn before
// goes back on. With a trial worn in a second category (two pick-ups in one play), each is
// offered in turn. Leaving shows the skin progress window, or the main screen (the window
// system's home window) once every progression skin is owned; shown without a worn trial, the
// window passes straight on.
#pragma once

#include "foundation/Gameplay/IHapticService.h"
#include "foundation/UserProfile/ProfileModel.h"
#include "gameplay/Game/Audio/AudioController.h"
#include "gameplay/Game/Skins/SkinPreviewController.h"
#include "platform/Ctor.h"
#include "platform/Task.h"
#include "services/ads/Ads/Service/AdsPlayableController.h"
#include "services/analytics/Analytics/GameAnalytics.h"
#include "ui/UI/Windows/LevelSkinItemWindow/LevelSkinItemWindowModel.h"
#include "ui/UI/Windows/LevelSkinItemWindow/LevelSkinItemWindowView.h"
#include "ui/UI/Windows/SkinOffer/SkinOfferWindowController.h"
#include "ui/UI/Windows/WindowsController/Commands/WindowCommandProviders.h"
#include "ui/UI/Windows/WindowsController/WindowsController.h"

namespace UI::Windows::LevelSkinItemWindow {

class LevelSkinItemWindowController : public SkinOffer::SkinOfferWindowController<LevelSkinItemWindowView> {
 public:
  static constexpr const char* OFFER_NAME = "level_skin_item";
  static constexpr const char* kPlacement = "level_skin_item_reward";
  static constexpr const char* kRewardTweenId = "RewardTimeOut_level_skin_item_reward";

  using InjectCtor =
      platform::Ctor<Ads::Service::AdsPlayableController&, WindowsController::Commands::HideWindowCommandProvider&,
                     WindowsController::Commands::ShowWindowCommandProvider&, Game::Skins::SkinPreviewController*,
                     LevelSkinItemWindowModel&, IHapticService&, Analytics::GameAnalytics&, UserProfile::ProfileModel&,
                     Game::Audio::AudioController&, WindowsController::WindowsSystem&>;
  /// The preview stage lives in the game scene and may be missing (no preview then).
  LevelSkinItemWindowController(Ads::Service::AdsPlayableController& adsPlayableController,
                                WindowsController::Commands::HideWindowCommandProvider& hideWindowCommandProvider,
                                WindowsController::Commands::ShowWindowCommandProvider& showWindowCommandProvider,
                                Game::Skins::SkinPreviewController* skinPreviewController,
                                LevelSkinItemWindowModel& model, IHapticService& hapticService,
                                Analytics::GameAnalytics& gameAnalytics, UserProfile::ProfileModel& profileModel,
                                Game::Audio::AudioController& audioController,
                                WindowsController::WindowsSystem& windowsController);

  platform::Task<void> ShowWindow() override;

 private:
  void OnGetClicked() override;
  void OnSkipClicked() override;
  void OnAppQuit() override;
  /// The next worn trial's offer, the skin progress window, or the main screen once every
  /// progression skin is owned.
  platform::Task<void> ShowNext() override;

  LevelSkinItemWindowModel& model_;
};

}  // namespace UI::Windows::LevelSkinItemWindow

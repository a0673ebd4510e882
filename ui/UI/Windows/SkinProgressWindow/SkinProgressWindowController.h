// SPDX-License-Identifier: MIT
// The skin progress window: after a won level it adds one step to the skin that fills level by
// level and animates its bar. A full bar presents the skin on the preview stage and offers it for
// a rewarded advertisement ("skin_progress_reward"): watched, the skin is owned, equipped and
// saved; skipped, or the game quit with the offer open, its bar empties and the next skin comes.
// A bar that is not full offers only the continue button. Leaving always shows the main screen
// (the window system's home window). With every progression skin owned, or a current skin that
// cannot be shown, the window passes straight on.
//
// Each advertisement request is numbered and its answers count only while it is the pending
// one and the window has not left; a hide gives the request up.
#pragma once

#include "foundation/Gameplay/IHapticService.h"
#include "foundation/UserProfile/ProfileModel.h"
#include "gameplay/Game/Audio/AudioController.h"
#include "gameplay/Game/Skins/SkinPreviewController.h"
#include "platform/Ctor.h"
#include "platform/Task.h"
#include "services/ads/Ads/Service/AdsPlayableController.h"
#include "services/analytics/Analytics/GameAnalytics.h"
#include "ui/UI/Windows/SkinOffer/SkinOfferWindowController.h"
#include "ui/UI/Windows/SkinProgressWindow/SkinProgressData.h"
#include "ui/UI/Windows/SkinProgressWindow/SkinProgressWindowModel.h"
#include "ui/UI/Windows/SkinProgressWindow/SkinProgressWindowView.h"
#include "ui/UI/Windows/WindowsController/Commands/WindowCommandProviders.h"
#include "ui/UI/Windows/WindowsController/WindowsController.h"

namespace UI::Windows::SkinProgressWindow {

class SkinProgressWindowController : public SkinOffer::SkinOfferWindowController<SkinProgressWindowView> {
 public:
  static constexpr const char* OFFER_NAME = "get_progress_skin";
  static constexpr const char* kPlacement = "skin_progress_reward";
  static constexpr const char* kRewardTweenId = "RewardTimeOut_skin_progress_reward";
  static constexpr float kFillSeconds = 0.75f;

  using InjectCtor =
      platform::Ctor<SkinProgressWindowModel&, Ads::Service::AdsPlayableController&, Analytics::GameAnalytics&,
                     UserProfile::ProfileModel&, WindowsController::Commands::HideWindowCommandProvider&,
                     WindowsController::Commands::ShowWindowCommandProvider&, Game::Skins::SkinPreviewController*,
                     IHapticService&, Game::Audio::AudioController&, WindowsController::WindowsSystem&>;
  /// The preview stage lives in the game scene and may be missing (no preview then).
  SkinProgressWindowController(SkinProgressWindowModel& model,
                               Ads::Service::AdsPlayableController& adsPlayableController,
                               Analytics::GameAnalytics& gameAnalytics, UserProfile::ProfileModel& profileModel,
                               WindowsController::Commands::HideWindowCommandProvider& hideWindowCommandProvider,
                               WindowsController::Commands::ShowWindowCommandProvider& showWindowCommandProvider,
                               Game::Skins::SkinPreviewController* skinPreviewController, IHapticService& hapticService,
                               Game::Audio::AudioController& audioController,
                               WindowsController::WindowsSystem& windowsController);

  platform::Task<void> ShowWindow() override;

  /// This showing's skin, and whether it filled the bar and was claimed.
  const SkinProgressData& SkinData() const { return skinData; }
  bool Accumulated() const { return accumulated; }
  bool EquippedSkin() const { return equippedSkin; }

 private:
  void OnProgressUpdated();
  void OnGetClicked() override;
  void OnSkipClicked() override;
  void OnAppQuit() override;
  void UnlockAndSelectSkin();
  /// The main screen.
  platform::Task<void> ShowNext() override;

  SkinProgressWindowModel& model_;

  bool accumulated = false;
  bool equippedSkin = false;
  SkinProgressData skinData;
};

}  // namespace UI::Windows::SkinProgressWindow

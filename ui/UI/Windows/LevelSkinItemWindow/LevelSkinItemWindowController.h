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

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/Gameplay/IHapticService.h"
#include "foundation/UserProfile/ProfileModel.h"
#include "gameplay/Game/Audio/AudioController.h"
#include "gameplay/Game/Skins/SkinPreviewController.h"
#include "platform/Ctor.h"
#include "platform/Event.h"
#include "platform/Task.h"
#include "services/ads/Ads/Service/AdsPlayableController.h"
#include "services/analytics/Analytics/GameAnalytics.h"
#include "ui/UI/Screens/Base/BaseWindowController.h"
#include "ui/UI/Windows/LevelSkinItemWindow/LevelSkinItemWindowModel.h"
#include "ui/UI/Windows/LevelSkinItemWindow/LevelSkinItemWindowView.h"
#include "ui/UI/Windows/WindowsController/Commands/WindowCommandProviders.h"
#include "ui/UI/Windows/WindowsController/WindowsController.h"

namespace UI::Windows::LevelSkinItemWindow {

class LevelSkinItemWindowController : public Screens::Base::BaseWindowController<LevelSkinItemWindowView> {
 public:
  static constexpr const char* OFFER_NAME = "level_skin_item";
  static constexpr const char* kPlacement = "level_skin_item_reward";
  static constexpr const char* kRewardTweenId = "RewardTimeOut_level_skin_item_reward";
  static constexpr const char* kNoAdMessage = "NO AD AVAILABLE";
  static constexpr int kPreviewBackground = 1;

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
  ~LevelSkinItemWindowController() override;

  platform::Task<void> ShowWindow() override;
  /// Gives up a pending advertisement wait, then hides the view.
  platform::Task<void> HideWindow() override;

  bool InRewardTimeOut() const { return inRewardTimeOut; }

 protected:
  void DoInitialize() override;
  void DoDispose() override;

 private:
  void OnGetClicked();
  void OnSkipClicked();
  void OnContinueClicked();
  void AppQuit();
  void UnlockAndSelectSkin();
  void EndRewardWait();
  void PlayButtonClick();
  void ContinueAndForget();
  /// Once per showing: hides this window, ends the preview and shows what follows.
  platform::Task<void> Continue();

  Ads::Service::AdsPlayableController& adsPlayableController_;
  WindowsController::Commands::HideWindowCommandProvider& hideWindowCommandProvider_;
  WindowsController::Commands::ShowWindowCommandProvider& showWindowCommandProvider_;
  Game::Skins::SkinPreviewController* skinPreviewController_;
  LevelSkinItemWindowModel& model_;
  IHapticService& hapticService_;
  Analytics::GameAnalytics& gameAnalytics_;
  UserProfile::ProfileModel& profileModel_;
  Game::Audio::AudioController& audioController_;
  WindowsController::WindowsSystem& windowsController_;

  bool inRewardTimeOut = false;
  bool leaving_ = false;
  std::uint64_t rewardRequest_ = 0;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  std::vector<platform::ScopedSubscription> subscriptions_;
};

}  // namespace UI::Windows::LevelSkinItemWindow

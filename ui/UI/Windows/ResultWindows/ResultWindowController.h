// SPDX-License-Identifier: MIT
// What the success and death windows' controllers have in common, TView being the view (a
// ResultWindowView). The settings button opens the settings modal; the reward button waits for
// a rewarded advertisement (OnRewardWatched when it has been watched, the view unlocked again
// when it failed, the "NO AD AVAILABLE" toast when there was none); the leave button runs Leave.
// A skin tried in the level is taken off when the game quits, also while the view is hidden.
//
// One way out per show (TakeWayOut): once one is taken the reward button starts nothing more.
// Each advertisement request is numbered and its answers count only while it is the pending
// one: a request given up (CancelRewardWait: by the other way out, or by a hide) or already
// answered changes nothing, and is never reported. The wait runs in real time.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/Gameplay/EAudioType.h"
#include "foundation/Gameplay/IHapticService.h"
#include "foundation/UserProfile/ProfileModel.h"
#include "gameplay/Game/Audio/AudioController.h"
#include "platform/Application.h"
#include "platform/Event.h"
#include "platform/Forget.h"
#include "platform/SignalBus.h"
#include "platform/Task.h"
#include "platform/Tween.h"
#include "services/ads/Ads/Service/AdsPlayableController.h"
#include "services/analytics/Analytics/GameAnalytics.h"
#include "ui/UI/Screens/Base/BaseWindowController.h"
#include "ui/UI/Windows/ResultWindows/ResultScreenWindowModel.h"
#include "ui/UI/Windows/ResultWindows/ResultWindowRoutes.h"
#include "ui/UI/Windows/WindowsController/Commands/WindowCommandProviders.h"
#include "ui/UI/Windows/WindowsController/WindowsController.h"

namespace UI::Windows::ResultWindows {

/// The services both result windows use.
struct ResultWindowServices {
  UserProfile::ProfileModel& profileModel;
  Analytics::GameAnalytics& gameAnalytics;
  ResultScreenWindowModel& model;
  WindowsController::Commands::ShowWindowCommandProvider& showWindowCommandProvider;
  WindowsController::Commands::HideWindowCommandProvider& hideWindowCommandProvider;
  WindowsController::Commands::ShowModalWindowCommandProvider& showModalWindowCommandProvider;
  platform::SignalBus& signalBus;
  Ads::Service::AdsPlayableController& adsPlayableController;
  IHapticService& hapticService;
  Game::Audio::AudioController& audioController;
  WindowsController::WindowsSystem& windowsController;
};

template <class TView>
class ResultWindowController : public Screens::Base::BaseWindowController<TView> {
 public:
  using ShowWindowCommandProvider = WindowsController::Commands::ShowWindowCommandProvider;
  using HideWindowCommandProvider = WindowsController::Commands::HideWindowCommandProvider;
  using ShowModalWindowCommandProvider = WindowsController::Commands::ShowModalWindowCommandProvider;

  static constexpr const char* kNoAdMessage = "NO AD AVAILABLE";

  ~ResultWindowController() override { platform::Tween::KillById(rewardTweenId_); }

  /// Gives up a pending advertisement wait, then hides the view.
  platform::Task<void> HideWindow() override {
    CancelRewardWait();
    return Screens::Base::BaseWindowController<TView>::HideWindow();
  }

  /// True while a rewarded advertisement is being waited for.
  bool InRewardTimeOut() const { return inRewardTimeOut; }

 protected:
  /// `placement` names the rewarded advertisement; `rewardTweenId` is its wait's tween.
  ResultWindowController(const ResultWindowServices& services, const char* placement, const char* rewardTweenId)
      : profileModel_(services.profileModel),
        gameAnalytics_(services.gameAnalytics),
        model_(services.model),
        showWindowCommandProvider_(services.showWindowCommandProvider),
        hideWindowCommandProvider_(services.hideWindowCommandProvider),
        showModalWindowCommandProvider_(services.showModalWindowCommandProvider),
        signalBus_(services.signalBus),
        adsPlayableController_(services.adsPlayableController),
        hapticService_(services.hapticService),
        audioController_(services.audioController),
        windowsController_(services.windowsController),
        placement_(placement),
        rewardTweenId_(rewardTweenId) {}

  void DoInitialize() override {
    TView* view = this->WindowView.Get();
    if (!view) return;
    subscriptions_.push_back(view->OnSettingsButtonClick.SubscribeScoped(
        [this] { platform::RunAndForget([this] { return OpenSettings(); }); }));
    subscriptions_.push_back(view->OnRewardButtonClick.SubscribeScoped([this] { RequestReward(); }));
    subscriptions_.push_back(
        view->OnLeaveButtonClick.SubscribeScoped([this] { platform::RunAndForget([this] { return Leave(); }); }));
    subscriptions_.push_back(view->OnAppQuit.SubscribeScoped([this] { OnAppQuit(); }));
    // Also while the view is hidden (a hidden view hears nothing of the quit), before the last save.
    subscriptions_.push_back(platform::Application::Quitting().SubscribeScoped([this] { OnAppQuit(); }));
  }
  void DoDispose() override { subscriptions_.clear(); }

  /// A show's start: no wait, no way out taken, the level on the view.
  void ResetForShow() {
    inRewardTimeOut = false;
    leaving_ = false;
    if (TView* view = this->WindowView.Get()) {
      view->EnableLoadReward(false);
      view->SetLevel(model_.GlobalLevelIndex);
    }
  }

  /// Takes this show's one way out; false when one has been taken already.
  bool TakeWayOut() {
    if (leaving_) return false;
    leaving_ = true;
    return true;
  }

  /// Gives up a pending advertisement wait without reporting it.
  void CancelRewardWait() {
    ++rewardRequest_;
    platform::Tween::KillById(rewardTweenId_);
    EndRewardWait();
  }
  void EndRewardWait() {
    inRewardTimeOut = false;
    if (TView* view = this->WindowView.Get()) view->EnableLoadReward(false);
  }

  void PlayButtonClick() {
    audioController_.PlaySFX(EAudioType::ButtonClick);
    hapticService_.ButtonClickHaptic();
  }

  /// An interstitial at `placement` where the advertising rules allow one.
  platform::Task<void> ShowInterstitialIfAllowed(const char* placement) {
    if (!profileModel_.CanShowInter()) co_return;
    const bool shown = co_await adsPlayableController_.ShowInterstitial(placement);
    if (shown) gameAnalytics_.UaAnalytics.TryTrackAdShown();
  }

  /// The reward button was tapped and a request is about to start.
  virtual void OnRewardRequested() {}
  /// The advertisement of the pending request has been watched (the request is answered).
  virtual void OnRewardWatched() = 0;
  /// The leave button was tapped.
  virtual platform::Task<void> Leave() = 0;

  UserProfile::ProfileModel& profileModel_;
  Analytics::GameAnalytics& gameAnalytics_;
  ResultScreenWindowModel& model_;
  ShowWindowCommandProvider& showWindowCommandProvider_;
  HideWindowCommandProvider& hideWindowCommandProvider_;
  ShowModalWindowCommandProvider& showModalWindowCommandProvider_;
  platform::SignalBus& signalBus_;
  Ads::Service::AdsPlayableController& adsPlayableController_;
  IHapticService& hapticService_;
  Game::Audio::AudioController& audioController_;
  WindowsController::WindowsSystem& windowsController_;
  /// Expires with the controller: late callbacks check it.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);

 private:
  void RequestReward() {
    if (inRewardTimeOut || leaving_) return;
    PlayButtonClick();
    OnRewardRequested();
    inRewardTimeOut = true;
    if (TView* view = this->WindowView.Get()) view->EnableLoadReward(true);
    const std::uint64_t request = ++rewardRequest_;
    const std::weak_ptr<int> alive = alive_;
    // Each answer counts only for the request still pending: one given up by the other way out
    // or a hide, or one already answered, changes nothing.
    auto current = [this, alive, request] { return !alive.expired() && request == rewardRequest_ && !leaving_; };
    adsPlayableController_.TryShowReward(
        placement_, rewardTweenId_,
        [this, current] {
          if (!current()) return;
          if (TView* view = this->WindowView.Get()) view->SetViewInteractable(false);
        },
        [this, current] {
          if (!current()) return;
          ++rewardRequest_;
          OnRewardWatched();
        },
        [this, current] {
          if (!current()) return;
          ++rewardRequest_;
          if (TView* view = this->WindowView.Get()) view->SetViewInteractable(true);
          EndRewardWait();
        },
        [this, current] {
          if (!current()) return;
          ++rewardRequest_;
          if (TView* view = this->WindowView.Get()) view->ShowError(kNoAdMessage);
          EndRewardWait();
        });
  }

  platform::Task<void> OpenSettings() {
    PlayButtonClick();
    co_await ShowSettingsModal(showModalWindowCommandProvider_);
  }

  void OnAppQuit() { profileModel_.ProgressData().RevertTemporarySkinData(); }

  const char* placement_;
  const char* rewardTweenId_;
  bool inRewardTimeOut = false;
  /// This show's way out has been taken.
  bool leaving_ = false;
  /// Numbers the advertisement requests: answers of a request given up are ignored.
  std::uint64_t rewardRequest_ = 0;
  std::vector<platform::ScopedSubscription> subscriptions_;
};

}  // namespace UI::Windows::ResultWindows

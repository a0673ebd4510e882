// SPDX-License-Identifier: MIT
// What the two windows that offer a skin for a rewarded advertisement (the skin progress window
// and the level skin item window) do alike: the four buttons' events, the advertisement request
// with its waiting indicator, the leaving sequence that hides the window and ends the preview
// stage, and passing straight on when there is nothing to offer.
//
// Each advertisement request is numbered and its answers count only while it is the pending
// one, the controller still exists and the window has not left; a hide or a leave gives the
// request up, so a late answer never claims after the window has gone.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Gameplay/EAudioType.h"
#include "foundation/Gameplay/IHapticService.h"
#include "foundation/UserProfile/ProfileModel.h"
#include "gameplay/Game/Audio/AudioController.h"
#include "gameplay/Game/Skins/SkinPreviewController.h"
#include "platform/Delay.h"
#include "platform/Event.h"
#include "platform/Forget.h"
#include "platform/Task.h"
#include "platform/Tween.h"
#include "services/ads/Ads/Service/AdsPlayableController.h"
#include "services/analytics/Analytics/GameAnalytics.h"
#include "ui/UI/Screens/Base/BaseWindowController.h"
#include "ui/UI/Windows/WindowsController/Commands/WindowCommandProviders.h"
#include "ui/UI/Windows/WindowsController/WindowsController.h"

namespace UI::Windows::SkinOffer {

/// The collaborators both offer windows are made with.
struct SkinOfferServices {
  Ads::Service::AdsPlayableController& adsPlayableController;
  Analytics::GameAnalytics& gameAnalytics;
  UserProfile::ProfileModel& profileModel;
  WindowsController::Commands::HideWindowCommandProvider& hideWindowCommandProvider;
  WindowsController::Commands::ShowWindowCommandProvider& showWindowCommandProvider;
  /// The preview stage lives in the game scene and may be missing (no preview then).
  Game::Skins::SkinPreviewController* skinPreviewController;
  IHapticService& hapticService;
  Game::Audio::AudioController& audioController;
  WindowsController::WindowsSystem& windowsController;
};

/// The names one offer window uses for its analytics and its advertisement.
struct SkinOfferNames {
  const char* offerName;
  const char* placement;
  const char* rewardTweenId;
};

template <class View>
class SkinOfferWindowController : public Screens::Base::BaseWindowController<View> {
 public:
  static constexpr const char* kNoAdMessage = "NO AD AVAILABLE";
  static constexpr int kPreviewBackground = 1;

  ~SkinOfferWindowController() override { platform::Tween::KillById(names_.rewardTweenId); }

  /// Gives up a pending advertisement wait, then hides the view.
  platform::Task<void> HideWindow() override {
    ++rewardRequest_;
    platform::Tween::KillById(names_.rewardTweenId);
    inRewardTimeOut = false;
    return Screens::Base::BaseWindowController<View>::HideWindow();
  }

  bool InRewardTimeOut() const { return inRewardTimeOut; }

 protected:
  SkinOfferWindowController(const SkinOfferServices& services, const SkinOfferNames& names)
      : services_(services), names_(names) {}

  void DoInitialize() override {
    if (View* view = this->WindowView.Get()) {
      subscriptions_.push_back(view->AdsButtonClick.SubscribeScoped([this] { OnGetClicked(); }));
      subscriptions_.push_back(view->ContinueClick.SubscribeScoped([this] { OnContinueClicked(); }));
      subscriptions_.push_back(view->SkipBtnClick.SubscribeScoped([this] { OnSkipClicked(); }));
      subscriptions_.push_back(view->OnAppQuit.SubscribeScoped([this] { OnAppQuit(); }));
    }
    Screens::Base::BaseWindowController<View>::DoInitialize();
  }
  void DoDispose() override {
    subscriptions_.clear();
    Screens::Base::BaseWindowController<View>::DoDispose();
  }

  virtual void OnGetClicked() = 0;
  virtual void OnSkipClicked() = 0;
  virtual void OnAppQuit() = 0;
  virtual void OnContinueClicked() {
    if (leaving_) return;
    PlayButtonClick();
    ContinueAndForget();
  }
  /// What follows this window once it is hidden and the preview has ended.
  virtual platform::Task<void> ShowNext() = 0;

  /// The start of every showing: the view locked, no request pending, the indicator off. The
  /// view, or nullptr when the window has none.
  View* BeginShowing() {
    View* view = this->WindowView.Get();
    if (!view) return nullptr;
    view->SetViewInteractable(false);
    inRewardTimeOut = false;
    leaving_ = false;
    view->EnableLoadReward(false);
    return view;
  }

  /// Nothing to offer: the view is shown locked and left at once (on the next frame, once the
  /// window system has it on top).
  platform::Task<void> PassOn(View& view) {
    co_await view.Show();
    const std::weak_ptr<int> alive = alive_;
    platform::RunAndForget([this, alive]() -> platform::Task<void> {
      co_await platform::NextFrame();
      if (!alive.expired()) co_await Continue();
    });
  }

  void TrackOffer(const char* eventName) {
    services_.gameAnalytics.TrackOfferPopupEvent(eventName, names_.offerName, services_.profileModel);
  }
  void PlayButtonClick() {
    services_.audioController.PlaySFX(EAudioType::ButtonClick);
    services_.hapticService.ButtonClickHaptic();
  }

  /// The advertisement button's request: the click's sound and haptic, the accept event, the
  /// indicator on, then the rewarded show. `onReward` grants the skin once it is watched; a
  /// failed show unlocks the view, an unavailable one shows the "NO AD AVAILABLE" toast.
  void RequestReward(std::function<void()> onReward) {
    PlayButtonClick();
    TrackOffer("offer_accept_popup");
    inRewardTimeOut = true;
    if (View* view = this->WindowView.Get()) view->EnableLoadReward(true);
    const std::uint64_t request = ++rewardRequest_;
    const std::weak_ptr<int> alive = alive_;
    auto current = [this, alive, request] { return !alive.expired() && request == rewardRequest_ && !leaving_; };
    services_.adsPlayableController.TryShowReward(
        names_.placement, names_.rewardTweenId,
        [this, current] {
          if (!current()) return;
          if (View* view = this->WindowView.Get()) view->SetViewInteractable(false);
        },
        [this, current, onReward = std::move(onReward)] {
          if (!current()) return;
          ++rewardRequest_;
          if (View* view = this->WindowView.Get()) {
            view->SuccessAdsClicked();
            view->ShowConfety();
          }
          onReward();
          if (View* view = this->WindowView.Get()) view->SetViewInteractable(true);
          EndRewardWait();
        },
        [this, current] {
          if (!current()) return;
          ++rewardRequest_;
          if (View* view = this->WindowView.Get()) view->SetViewInteractable(true);
          EndRewardWait();
        },
        [this, current] {
          if (!current()) return;
          ++rewardRequest_;
          if (View* view = this->WindowView.Get()) view->ShowError(kNoAdMessage);
          EndRewardWait();
        });
  }

  /// Locks the view and leaves.
  void ContinueAndForget() {
    if (View* view = this->WindowView.Get()) view->SetViewInteractable(false);
    platform::RunAndForget([this] { return Continue(); });
  }

  /// Once per showing: gives up a request still waiting, hides this window, ends the preview
  /// and shows what follows.
  platform::Task<void> Continue() {
    if (leaving_) co_return;
    leaving_ = true;
    ++rewardRequest_;
    co_await services_.hideWindowCommandProvider.Create()->Execute();
    if (services_.skinPreviewController) services_.skinPreviewController->Hide();
    co_await ShowNext();
  }

  SkinOfferServices services_;
  bool inRewardTimeOut = false;
  /// This showing has left (or is leaving).
  bool leaving_ = false;
  /// A handle that dies with the controller, for work that resumes later.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);

 private:
  void EndRewardWait() {
    inRewardTimeOut = false;
    if (View* view = this->WindowView.Get()) view->EnableLoadReward(false);
  }

  SkinOfferNames names_;
  std::uint64_t rewardRequest_ = 0;
  std::vector<platform::ScopedSubscription> subscriptions_;
};

}  // namespace UI::Windows::SkinOffer

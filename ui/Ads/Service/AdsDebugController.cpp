// SPDX-License-Identifier: MIT
#include "ui/Ads/Service/AdsDebugController.h"

#include "platform/Forget.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "ui/Ads/Service/AdsDebugView.h"

namespace Ads::Service {
namespace {

// Wires the ad check buttons to the ads framework. Construct has to run before Awake, which
// subscribes the handlers to the events of the view beside it and then starts the SDK. A handler
// first asks the availability service about kPlacement and only then calls the display service.
// The subscriptions last until OnDestroy.
const char* BoolText(bool value) { return value ? "True" : "False"; }

}  // namespace

void AdsDebugController::Construct(Display::IAdsDisplayService& displayService,
                                   Accessibility::IAdsAvailableService& availableService) {
  adsDisplayService_ = &displayService;
  adsAvailableService_ = &availableService;
}

void AdsDebugController::Awake() {
  // The handlers use both services without a null check. That holds because they are subscribed
  // only after this test has passed.
  if (!adsDisplayService_ || !adsAvailableService_) {
    platform::Log::Error("AdsDebugController on '{}' was not injected: the buttons do nothing", GetGameObject().Name());
    return;
  }
  if (auto* view = GetGameObject().GetComponent<AdsDebugView>()) {
    banner_ = view->OnBannerClick.SubscribeScoped([this] { OnBannerHandler(); });
    // The event expects a plain callback, so the task is started here and not awaited; the same
    // goes for the interstitial.
    rewarded_ = view->OnRewardedClick.SubscribeScoped([this] { platform::Forget(OnRewardedHandler()); });
    inter_ = view->OnInterClick.SubscribeScoped([this] { platform::Forget(OnInterHandler()); });
  } else {
    platform::Log::Error("AdsDebugController on '{}' has no AdsDebugView beside it", GetGameObject().Name());
  }
  // Runs even when the view is missing: the SDK start does not depend on the buttons.
  adsDisplayService_->Initialize();
  adsDisplayService_->ShareData(true);
  adsDisplayService_->RunSDK();
}

void AdsDebugController::OnDestroy() {
  // The handlers capture this, so they must be unsubscribed before the controller goes.
  banner_.Reset();
  inter_.Reset();
  rewarded_.Reset();
}

void AdsDebugController::OnBannerHandler() {
  if (!adsAvailableService_->IsBannerAvailable(kPlacement)) return;
  adsDisplayService_->ShowBanner();
  platform::Log::Info("Banner is available --- show");
}

platform::Task<void> AdsDebugController::OnInterHandler() {
  if (!adsAvailableService_->IsInterstitialAvailable(kPlacement)) {
    platform::Log::Info("Inter is unavailable");
    co_return;
  }
  // After the show only the log is written: nothing of the screen is touched, so a scene that
  // closed meanwhile is safe.
  const bool result = co_await adsDisplayService_->ShowInterstitialAsync(kPlacement);
  platform::Log::Info("Inter result : {}", BoolText(result));
}

platform::Task<void> AdsDebugController::OnRewardedHandler() {
  if (!adsAvailableService_->IsRewardedAvailable(kPlacement)) {
    platform::Log::Info("Rewarded is unavailable");
    co_return;
  }
  // After the wait only the local result is read. A later line that uses a member would need the
  // controller to be still alive.
  const bool result = co_await adsDisplayService_->ShowRewardedAsync(kPlacement);
  platform::Log::Info("Rewarded result : {}", BoolText(result));
}

}  // namespace Ads::Service

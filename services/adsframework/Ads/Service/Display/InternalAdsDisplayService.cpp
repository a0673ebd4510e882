// SPDX-License-Identifier: MIT
#include "services/adsframework/Ads/Service/Display/InternalAdsDisplayService.h"

#include <chrono>
#include <vector>

#include "platform/Clock.h"
#include "platform/Delay.h"
#include "platform/Forget.h"
#include "platform/Log.h"
#include "platform/TaskCompletionSource.h"
#include "services/adsframework/Ads/Service/Model/InternalAdsServiceModel.h"
#include "services/adsframework/Ads/Service/Utils/AdsPerformTracker.h"
#include "services/adsframework/Ads/Service/Utils/AdsPermissionTracker.h"
#include "services/adsframework/Ads/Service/Utils/AdsTimeTracker.h"
#include "services/adsframework/Ads/Service/Web/NetworkConnectionTracker.h"

namespace Ads::Service::Display {
namespace {

using Analytics::IAdsCommonAnalyticsTrackable;
using Utils::AdsPerformTracker;
using Utils::AdsTimeTracker;

// Drives one adapter and turns its events into a single result per show. A show call checks
// readiness, makes a record, subscribes handlers that share it and only then asks the adapter to
// show; the handlers report events, stamp the ad history and set the result. A finished flag in
// the record lets the first final event win. Rewarded shows wait after the close for a late
// reward, while interstitials end on the close itself. Adapter, sink and connectivity
// subscriptions stay in one process-wide state until Reset, so the model must be filled first.
struct DisplayState {
  std::shared_ptr<IAdsAdapter> adapter;
  std::shared_ptr<IAdsCommonAnalyticsTrackable> analytics;
  std::vector<platform::SubscriptionId> connectivitySubscriptions;
};

// Even a query such as IsInitialized fixes the adapter, since it goes through here; one installed
// in the model afterwards is not seen until Reset empties the state.
DisplayState& State() {
  static DisplayState state;
  if (!state.adapter) {
    // First use: the adapter and the sink of this moment are kept for the rest of the process.
    state.adapter = Model::InternalAdsServiceModel::Adapter();
    state.analytics =
        std::make_shared<Analytics::CommonAdsAnalyticsService>(Model::InternalAdsServiceModel::Analytics());
  }
  return state;
}

// One rewarded show, from the show call until its one result is set. The handlers hold the
// record; it ends when they are unsubscribed and the result is set.
struct RewardedShow {
  std::string placement;
  platform::TaskCompletionSource<bool> result;
  // May be set before the close or during the wait after it; the final result is read from it.
  bool isRewarded = false;
  // The close arrived and its wait for a late reward runs: from here only a reward can still
  // change the outcome.
  bool closing = false;
  bool finished = false;
  // Weak: the adapter holds the handlers, which hold this record.
  std::weak_ptr<IAdsAdapter> adapter;
  std::shared_ptr<IAdsCommonAnalyticsTrackable> analytics;
  platform::SubscriptionId failId = 0;
  platform::SubscriptionId closeId = 0;
  platform::SubscriptionId successId = 0;

  void Unsubscribe() {
    if (auto a = adapter.lock()) {
      a->RewardedFailEvent().Unsubscribe(failId);
      a->RewardedCloseEvent().Unsubscribe(closeId);
      a->RewardedSuccessEvent().Unsubscribe(successId);
    }
  }
};

void OnRewardedSuccess(const std::shared_ptr<RewardedShow>& show) {
  // A reward counts once per show, and not after the show has its result.
  if (show->finished || show->isRewarded) return;
  show->isRewarded = true;
  AdsTimeTracker::TrackRewardShow();
  AdsPerformTracker::TrackRewardedShow();
  show->analytics->TrackRewardedShow(show->placement);
}

// Takes the record by value so that the coroutine keeps it alive across the wait. With a close at
// 0 ms, a reward at 400 ms makes the task yield true at about 1000 ms; a reward at 1200 ms finds
// no handler, and the show has already been reported as cancelled and has yielded false.
platform::Task<void> FinishAfterClose(std::shared_ptr<RewardedShow> show) {
  co_await platform::Delay(std::chrono::milliseconds(1000), platform::Clock::Real);
  // The next load starts while the handlers are still attached; a failure raised inside this call
  // is dropped because closing is set.
  if (auto adapter = show->adapter.lock()) adapter->LoadRewarded();
  show->Unsubscribe();
  if (!show->isRewarded) show->analytics->TrackRewardedCancel(show->placement);
  show->finished = true;
  show->result.TrySetResult(show->isRewarded);
}

void OnRewardedClose(const std::shared_ptr<RewardedShow>& show) {
  // A second close must not start a second wait, which would load and report twice.
  if (show->finished || show->closing) return;
  show->closing = true;
  platform::Forget(FinishAfterClose(show));
}

void OnRewardedFail(const std::shared_ptr<RewardedShow>& show, const std::string& error) {
  if (show->finished) return;
  if (show->closing) {
    // The advertisement has already closed; its outcome is decided by the close (and a reward
    // that may still come), so a late failure neither reports nor stamps anything.
    platform::Log::Info("Rewarded fail after close ignored for '{}': {}", show->placement, error);
    return;
  }
  // Set before the calls below, so an event raised from within them finds the show over.
  show->finished = true;
  show->Unsubscribe();
  show->analytics->TrackRewardedFail(show->placement, error);
  // A reward the adapter already granted stays granted: it was counted and reported, and the
  // player is owed it. Only a show that failed without one holds rewarded advertisements back.
  if (!show->isRewarded) AdsTimeTracker::TrackRewardFail();
  show->result.TrySetResult(show->isRewarded);
}

struct InterstitialShow {
  std::string placement;
  platform::TaskCompletionSource<bool> result;
  bool opened = false;
  bool finished = false;
  // Weak for the same reason as in RewardedShow: the adapter's events hold the handlers, which
  // hold this record.
  std::weak_ptr<IAdsAdapter> adapter;
  std::shared_ptr<IAdsCommonAnalyticsTrackable> analytics;
  platform::SubscriptionId openId = 0;
  platform::SubscriptionId closeId = 0;
  platform::SubscriptionId failId = 0;

  void Unsubscribe() {
    if (auto a = adapter.lock()) {
      a->InterstitialAdOpenEvent().Unsubscribe(openId);
      a->InterstitialAdCloseEvent().Unsubscribe(closeId);
      a->InterstitialAdFailEvent().Unsubscribe(failId);
    }
  }
};

// The adapter may skip the open event. The show is then not counted in AdsPerformTracker and has
// no start report, yet its close still yields true.
void OnInterstitialOpen(const std::shared_ptr<InterstitialShow>& show) {
  if (show->finished || show->opened) return;
  show->opened = true;
  AdsPerformTracker::TrackInterstitialShow();
  show->analytics->TrackInterstitialStart(show->placement);
}

void OnInterstitialClose(const std::shared_ptr<InterstitialShow>& show) {
  if (show->finished) return;
  show->finished = true;
  // Detached before the next load, so an event raised by that load is not taken for one of this
  // show.
  show->Unsubscribe();
  if (auto adapter = show->adapter.lock()) adapter->LoadInterstitial();
  show->analytics->TrackInterstitialShow(show->placement);
  AdsTimeTracker::TrackInterstitialShow();
  // Set last, so whoever awaits the task finds the show already reported and stamped.
  show->result.TrySetResult(true);
}

// No new load is requested here; a later show call that finds nothing ready does that.
void OnInterstitialFail(const std::shared_ptr<InterstitialShow>& show, const std::string& error) {
  if (show->finished) return;
  show->finished = true;
  show->Unsubscribe();
  show->analytics->TrackInterstitialFail(show->placement, error);
  AdsTimeTracker::TrackInterstitialFail();
  show->result.TrySetResult(false);
}

}  // namespace

std::shared_ptr<IAdsAdapter> InternalAdsDisplayService::AdsAdapter() { return State().adapter; }

std::shared_ptr<Analytics::IAdsCommonAnalyticsTrackable> InternalAdsDisplayService::AdsCommonAnalyticsService() {
  return State().analytics;
}

bool InternalAdsDisplayService::IsInitialized() { return State().adapter->IsAdapterInitialized(); }

void InternalAdsDisplayService::Initialize() {
  auto& state = State();
  state.adapter->Initialize();
  // The ids are collected because each call adds a subscription: after two calls the handler runs
  // twice per change, and Reset has to remove both.
  state.connectivitySubscriptions.push_back(
      Web::NetworkConnectionTracker::OnConnectivityChangedEvent().Subscribe(&OnConnectivityChangedHandler));
}

platform::Task<bool> InternalAdsDisplayService::ShowRewardedAwaitable(const std::string& placement) {
  auto& state = State();
  if (!state.adapter->IsRewardedReady()) {
    // The caller gets false now and does not wait for this load, which only prepares a later
    // attempt.
    state.adapter->LoadRewarded();
    return platform::FromResult(false);
  }
  auto show = std::make_shared<RewardedShow>();
  show->placement = placement;
  show->adapter = state.adapter;
  show->analytics = state.analytics;
  // The handlers are attached before ShowRewarded, so an event raised inside that call is not
  // missed.
  show->failId =
      state.adapter->RewardedFailEvent().Subscribe([show](const std::string& error) { OnRewardedFail(show, error); });
  show->closeId = state.adapter->RewardedCloseEvent().Subscribe([show] { OnRewardedClose(show); });
  show->successId = state.adapter->RewardedSuccessEvent().Subscribe([show] { OnRewardedSuccess(show); });
  auto result = show->result.GetTask();
  state.adapter->ShowRewarded();
  state.analytics->TrackRewardedStart(placement);
  return result;
}

platform::Task<bool> InternalAdsDisplayService::ShowInterstitialAwaitable(const std::string& placement) {
  auto& state = State();
  if (!state.adapter->IsInterstitialReady()) {
    state.adapter->LoadInterstitial();
    return platform::FromResult(false);
  }
  auto show = std::make_shared<InterstitialShow>();
  show->placement = placement;
  show->adapter = state.adapter;
  show->analytics = state.analytics;
  show->openId = state.adapter->InterstitialAdOpenEvent().Subscribe([show] { OnInterstitialOpen(show); });
  show->closeId = state.adapter->InterstitialAdCloseEvent().Subscribe([show] { OnInterstitialClose(show); });
  show->failId = state.adapter->InterstitialAdFailEvent().Subscribe(
      [show](const std::string& error) { OnInterstitialFail(show, error); });
  auto result = show->result.GetTask();
  // The start is reported by the open handler, unlike a rewarded show, which reports it right
  // after the show call.
  state.adapter->ShowInterstitial();
  return result;
}

void InternalAdsDisplayService::ShowBanner() {
  State().adapter->ShowBanner();
  // Stamped and counted without asking IsBannerReady, so these record requests, not banners seen
  // on screen.
  AdsTimeTracker::TrackBannerShow();
  AdsPerformTracker::TrackBannerShow();
}

void InternalAdsDisplayService::HideBanner() { State().adapter->HideBanner(); }

void InternalAdsDisplayService::LoadInterstitial() {
  auto& adapter = *State().adapter;
  if (!adapter.IsInterstitialReady()) adapter.LoadInterstitial();
}

void InternalAdsDisplayService::LoadRewarded() {
  auto& adapter = *State().adapter;
  if (!adapter.IsRewardedReady()) adapter.LoadRewarded();
}

void InternalAdsDisplayService::LoadBanner() {
  auto& adapter = *State().adapter;
  if (!adapter.IsBannerReady()) adapter.LoadBanner();
}

void InternalAdsDisplayService::ShareData(bool status) {
  Utils::AdsPermissionTracker::SetServiceConsentStatus(status);
  State().adapter->ShareData(status);
}

void InternalAdsDisplayService::RunSDK() {
  // The flag also unlocks the connectivity handler, which ignores a regained connection while it
  // is unset.
  Utils::AdsPermissionTracker::SetServiceRunnableStatus(true);
  State().adapter->RunAdapter();
}

void InternalAdsDisplayService::OnConnectivityChangedHandler(bool connected) {
  if (!connected || !Utils::AdsPermissionTracker::IsServiceRunnable()) return;
  auto& adapter = *State().adapter;
  // The SDK is started before anything is requested from it. Both loads go out without a readiness
  // check, and the banner is left alone.
  adapter.RunAdapter();
  adapter.LoadInterstitial();
  adapter.LoadRewarded();
}

void InternalAdsDisplayService::Reset() {
  auto& state = State();
  for (const auto id : state.connectivitySubscriptions)
    Web::NetworkConnectionTracker::OnConnectivityChangedEvent().Unsubscribe(id);
  // The emptied adapter makes the next State call read the model again, so a new adapter must be
  // installed before that call.
  state = DisplayState{};
}

}  // namespace Ads::Service::Display

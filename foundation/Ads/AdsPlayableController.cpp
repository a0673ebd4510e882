// SPDX-License-Identifier: MIT
#include "foundation/Ads/AdsPlayableController.h"

#include <exception>
#include <memory>
#include <typeinfo>

#include "platform/Log.h"
#include "platform/Sdk.h"
#include "platform/Tween.h"
#include "services/analytics/Analytics/GameAnalytics.h"

namespace Ads {
namespace {

// Callbacks are optional: an empty one is skipped.
void Run(const AdsPlayableController::Action& action) {
  if (action) action();
}

// The message of a failed show, and where it came from (the exception's type stands in for a
// stack trace).
void LogShowFailure(const char* operation, const std::exception_ptr& failure) {
  // An exception_ptr can only be inspected by rethrowing it, so failure must hold an exception.
  // The second handler takes whatever does not derive from std::exception.
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    platform::Log::Error("{} Exception: '{}':\n{}", operation, e.what(), typeid(e).name());
  } catch (...) {
    platform::Log::Error("{} Exception: 'unknown failure':\n", operation);
  }
}

}  // namespace

AdsPlayableController::AdsPlayableController(RemoteConfig::GameAdsRemoteConfig& config,
                                             Analytics::GameAnalytics* gameAnalytics)
    : config_(config), gameAnalytics_(gameAnalytics) {}

void AdsPlayableController::ShowRewarded(const std::string& placement, Action onStartShow, Action onSuccess,
                                         Action onFail) {
  // Runs before the SDK is asked, so a caller may see onStartShow followed by onFail even when no
  // ad appeared.
  Run(onStartShow);
  platform::Task<bool> show;
  try {
    show = platform::Sdk::Ads().ShowRewarded(placement);
  } catch (...) {
    // A throw from the call itself leaves no task to wait on, so it is reported here and not in
    // the completion handler.
    LogShowFailure("ShowRewarded", std::current_exception());
    Run(onFail);
    return;
  }
  // The controller dies with its scene; a show that ends after it reports nothing.
  const std::weak_ptr<int> alive = alive_;
  show.OnCompleted(
      [this, alive, onSuccess = std::move(onSuccess), onFail = std::move(onFail)](const platform::Task<bool>& ended) {
        // Checked before any member is touched, because this may dangle by now; neither callback
        // runs in that case.
        if (alive.expired()) return;
        if (!ended.IsCompletedSuccessfully()) {
          LogShowFailure("ShowRewarded", ended.Exception());
          Run(onFail);
        } else if (ended.Result()) {
          // Only a show that ended with true is counted, and it is counted before the caller's
          // onSuccess runs.
          if (gameAnalytics_ != nullptr) gameAnalytics_->UaAnalytics.TryTrackAdShown();
          Run(onSuccess);
        } else {
          // The show ended without an exception but with false: the caller is told, and nothing is
          // logged.
          Run(onFail);
        }
      });
}

void AdsPlayableController::TryShowReward(const std::string& placement, std::string tweenId, Action onStartShow,
                                          Action onSuccess, Action onFail, Action onUnavailable) {
  // Recorded before the availability check, so calls_ also holds requests that lead to no show.
  calls_.push_back({"TryShowReward", placement});
  // An empty id gets one from the placement: "Shop" becomes "RewardTimeOut_Shop".
  if (tweenId.empty()) tweenId = "RewardTimeOut_" + placement;
  if (platform::Sdk::Ads().IsRewardedAvailable(placement)) {
    ShowRewarded(placement, std::move(onStartShow), std::move(onSuccess), std::move(onFail));
    return;
  }
  // Shared by the two tween callbacks below, which run after this function has returned.
  auto showStarted = std::make_shared<bool>(false);
  const std::weak_ptr<int> alive = alive_;
  // The tween serves as a timer, its values being ignored. Availability is looked at again only
  // when it completes: with a duration of 3, an ad that is ready after 1 second is shown at 3.
  platform::Tween::Value(0.f, 1.f, config_.rewardTimeoutDuration, [](float) {})
      .SetId(tweenId)
      .SetUpdate(platform::Clock::Real)
      .OnComplete([this, alive, placement, showStarted, onStartShow, onSuccess, onFail] {
        // Returning with the flag still false leaves it to OnKill to report onUnavailable.
        if (alive.expired() || !platform::Sdk::Ads().IsRewardedAvailable(placement)) return;
        *showStarted = true;
        // The flag is already set, so if this show fails the caller gets onFail and not
        // onUnavailable as well.
        ShowRewarded(placement, onStartShow, onSuccess, onFail);
      })
      // Runs after OnComplete too, so a time-out without a show ends here as well.
      .OnKill([alive, showStarted, onUnavailable] {
        if (!alive.expired() && !*showStarted) Run(onUnavailable);
      });
}

platform::Task<bool> AdsPlayableController::ShowInterstitial(const std::string& placement) {
  calls_.push_back({"ShowInterstitial", placement});
  try {
    auto& ads = platform::Sdk::Ads();
    if (!ads.IsInterstitialAvailable(placement)) co_return false;
    if (gameAnalytics_ != nullptr) gameAnalytics_->TrackAdInterstitialStartWorkaround(placement);
    // Awaited inside the try, so that an exception from the show itself is also logged and turned
    // into false instead of reaching the caller.
    co_return co_await ads.ShowInterstitial(placement);
  } catch (...) {
    LogShowFailure("ShowInterstitial", std::current_exception());
  }
  co_return false;
}

}  // namespace Ads

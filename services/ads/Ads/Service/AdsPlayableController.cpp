// SPDX-License-Identifier: MIT
#include "services/ads/Ads/Service/AdsPlayableController.h"

#include <cmath>
#include <exception>
#include <typeinfo>
#include <utility>

#include "platform/Clock.h"
#include "platform/Ease.h"
#include "platform/Forget.h"
#include "platform/Log.h"
#include "platform/Sdk.h"
#include "platform/Tween.h"

namespace Ads::Service {
namespace {

// A failure's message, and where it came from (the exception's type stands in for a stack trace).
void LogFailure(const char* operation, const std::exception_ptr& failure) {
  // Rethrowing gives access to the exception behind the pointer; typeid on the reference then
  // names the type actually thrown, not std::exception.
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    platform::Log::Error("{} Exception: '{}':\n{}", operation, e.what(), typeid(e).name());
  } catch (...) {
    platform::Log::Error("{} Exception: 'unknown failure':\n", operation);
  }
}

// Runs a caller's callback; one that throws is logged and ends there: the request has its
// outcome already, so no other callback follows.
void Run(const AdsPlayableController::Action& action, const char* operation = "ShowRewarded") {
  if (!action) return;
  try {
    action();
  } catch (...) {
    LogFailure(operation, std::current_exception());
  }
}

// The state of one rewarded wait.
struct RewardWait {
  float time = 0.f;
  float lastCheckTime = 0.f;
  // Set when a show is started, not when the ad has been watched; from then on the wait's other
  // callbacks do nothing.
  bool success = false;
};

}  // namespace

AdsPlayableController::AdsPlayableController(Display::IAdsDisplayService& adsService,
                                             Analytics::IAdsAnalyticsService& adsAnalyticsService,
                                             Accessibility::IAdsAvailableService& adsAvailableService,
                                             ::Analytics::GameAnalytics& gameAnalytics,
                                             RemoteConfig::GameAdsRemoteConfig& remoteConfig, AdsSettings* settings,
                                             IAdsDataSharingConsent* consent)
    : adsService_(adsService),
      adsAnalyticsService_(adsAnalyticsService),
      adsAvailableService_(adsAvailableService),
      gameAnalytics_(gameAnalytics),
      remoteConfig_(remoteConfig),
      settings_(settings),
      consent_(consent) {}

AdsPlayableController::~AdsPlayableController() = default;

bool AdsPlayableController::DataSharingAllowed() const {
  // The player's answer wins even when it is a refusal: an answer of false gives false although
  // shareDataWithoutConsent is true. Without an answer the setting decides, and without settings
  // the result is false.
  if (consent_ != nullptr)
    if (const auto answer = consent_->DataSharingAllowed()) return *answer;
  return settings_ != nullptr && settings_->shareDataWithoutConsent;
}

void AdsPlayableController::Initialize() {
  adsService_.Initialize();
  // The choice is passed on before RunSDK so that it is in place when the SDK starts. It is read
  // once here; this method does not forward a later answer.
  adsService_.ShareData(DataSharingAllowed());
  adsService_.RunSDK();
  auto& sdk = platform::Sdk::Mediation();
  // A load without fill is an everyday answer of the SDK, not a failure of the game.
  sdkSubscriptions_.push_back(
      sdk.RewardedFailedToLoad.SubscribeScoped([](const std::string& unit, const std::string& error) {
        platform::Log::Warning("Rewarded failed to load with adUnit {} => error: {}", unit, error);
      }));
  sdkSubscriptions_.push_back(
      sdk.ImpressionTracked.SubscribeScoped([](const std::string&, const platform::MediationImpressionData&) {}));
}

// Drops the subscriptions taken in Initialize. Reward waits and running shows are not stopped
// here; they watch alive_ instead.
void AdsPlayableController::Dispose() { sdkSubscriptions_.clear(); }

bool AdsPlayableController::RewardedAvailable(const std::string& placement) {
  return adsAvailableService_.IsRewardedAvailable(placement);
}

bool AdsPlayableController::InterstitialAvailable(const std::string& placement) {
  return adsAvailableService_.IsInterstitialAvailable(placement);
}

// Shows at once when an ad is ready; otherwise a tween serves as a timer that asks again about
// once a second for up to rewardTimeoutDuration seconds. Either a show starts and ShowReward takes
// over the other three callbacks, or onUnavailable is called, but not both.
void AdsPlayableController::TryShowReward(const std::string& placement, std::string tweenId, Action onStartShow,
                                          Action onSuccess, Action onFail, Action onUnavailable) {
  calls_.push_back({"TryShowReward", placement});
  if (tweenId.empty()) tweenId = "RewardTimeOut_" + placement;
  if (RewardedAvailable(placement)) {
    ShowReward(placement, std::move(onStartShow), std::move(onSuccess), std::move(onFail));
    return;
  }
  auto wait = std::make_shared<RewardWait>();
  float timeout = remoteConfig_.rewardTimeoutDuration;
  // A negative, infinite or NaN remote value becomes a wait of zero seconds.
  if (!std::isfinite(timeout) || timeout < 0.f) timeout = 0.f;
  const std::weak_ptr<int> alive = alive_;
  // Real time and linear: the wait's value is the seconds waited, whatever the game's time scale.
  platform::Tween::Value(0.f, timeout, timeout, [wait](float value) { wait->time = value; })
      .SetId(tweenId)
      .SetEase(platform::Ease::Linear)
      .SetUpdate(platform::Clock::Real)
      .OnUpdate([this, alive, wait, placement, tweenId, onStartShow, onSuccess, onFail] {
        if (alive.expired() || wait->success) return;
        // With updates at 0.6, 1.1, 2.0 and 2.2 seconds the checks fall at 1.1 and 2.2, since 2.0
        // is only 0.9 after the previous check.
        if (wait->time - wait->lastCheckTime < 1.f) return;
        wait->lastCheckTime = wait->time;
        if (!RewardedAvailable(placement)) return;
        // Must be set before KillById, whose OnKill would otherwise report the ad as unavailable
        // although its show has started.
        wait->success = true;
        ShowReward(placement, onStartShow, onSuccess, onFail);
        platform::Tween::KillById(tweenId);
      })
      .OnComplete([this, alive, wait, placement, onStartShow, onSuccess, onFail] {
        // One final check catches an ad that arrived after the last periodic one, such as at 2.3
        // seconds of a 2.5 second wait.
        if (alive.expired() || wait->success || !RewardedAvailable(placement)) return;
        wait->success = true;
        ShowReward(placement, onStartShow, onSuccess, onFail);
      })
      // Runs after OnComplete too, so a wait that ends without a show ends here as well.
      .OnKill([alive, wait, onUnavailable] {
        if (!alive.expired() && !wait->success) Run(onUnavailable);
      });
}

void AdsPlayableController::ShowReward(const std::string& placement, Action onStartShow, Action onSuccess,
                                       Action onFail) {
  platform::Forget(RunShowReward(placement, std::move(onStartShow), std::move(onSuccess), std::move(onFail)));
}

// Parameters are taken by value because the coroutine can outlive the caller's arguments.
// onStartShow runs first, then one of onSuccess and onFail, unless the controller is gone by the
// time the show ends.
platform::Task<void> AdsPlayableController::RunShowReward(std::string placement, Action onStartShow, Action onSuccess,
                                                          Action onFail) {
  const std::weak_ptr<int> alive = alive_;
  Run(onStartShow);
  bool shown = false;
  try {
    shown = co_await ShowRewarded(placement);
  } catch (...) {
    if (alive.expired()) co_return;
    LogFailure("ShowRewarded", std::current_exception());
    Run(onFail);
    co_return;
  }
  // The controller ends with its scene; a show that ends after it reports nothing.
  if (alive.expired()) co_return;
  if (!shown) {
    Run(onFail);
    co_return;
  }
  try {
    // A tracking failure is only logged: the ad has been shown, so onSuccess must still run.
    gameAnalytics_.UaAnalytics.TryTrackAdShown();
  } catch (...) {
    LogFailure("ShowRewarded", std::current_exception());
  }
  Run(onSuccess);
}

// Not a coroutine, so an exception from either call leaves at once; RunShowReward catches it
// because it makes this call inside its try.
platform::Task<bool> AdsPlayableController::ShowRewarded(const std::string& placement) {
  if (!RewardedAvailable(placement)) return platform::FromResult(false);
  return adsService_.ShowRewardedAsync(placement);
}

platform::Task<bool> AdsPlayableController::ShowInterstitial(const std::string& placement) {
  calls_.push_back({"ShowInterstitial", placement});
  try {
    if (!InterstitialAvailable(placement)) co_return false;
    gameAnalytics_.TrackAdInterstitialStartWorkaround(placement);
    // Awaiting inside the try turns a failure during the show into a log line and false; handing
    // the task back unawaited would let the failure escape to the caller.
    co_return co_await adsService_.ShowInterstitialAsync(placement);
  } catch (...) {
    LogFailure("ShowInterstitial", std::current_exception());
  }
  co_return false;
}

}  // namespace Ads::Service

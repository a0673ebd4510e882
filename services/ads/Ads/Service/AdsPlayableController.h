// SPDX-License-Identifier: MIT
// The game's one entry for advertisements, over the ads framework: rewarded advertisements with
// a placement and four callbacks (with a bounded wait for one that is not ready yet), and
// interstitials as awaitable shows. It starts the ad SDK when the game scene starts.
//
// Rewarded, TryShowReward: one of onSuccess, onFail, onUnavailable ends each request (onFail
// also when the show or onSuccess throws; the failure is logged). When none is ready the
// request waits up to the remote reward time-out in a tween registered under its id (real time,
// linear: a paused game or slow motion does not stretch it), asking again each second of it;
// killing that id cancels the wait with onUnavailable, unless a show had started. Nothing is
// called once the controller is gone.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/RemoteConfig/GameAdsRemoteConfig.h"
#include "platform/Ctor.h"
#include "platform/Event.h"
#include "platform/IDisposable.h"
#include "platform/IInitializable.h"
#include "services/ads/Ads/Service/AdsSettings.h"
#include "services/ads/Ads/Service/IAdsDataSharingConsent.h"
#include "services/ads/Ads/Service/IInterstialProvider.h"
#include "services/adsframework/Ads/Service/Accessibility/IAdsAvailableService.h"
#include "services/adsframework/Ads/Service/Analytics/IAdsAnalyticsService.h"
#include "services/adsframework/Ads/Service/Display/IAdsDisplayService.h"
#include "services/analytics/Analytics/GameAnalytics.h"

namespace Ads::Service {

class AdsPlayableController : public IInterstialProvider,
                              public platform::IInitializable,
                              public platform::IDisposable {
 public:
  using Action = std::function<void()>;
  /// One request as asked: "TryShowReward" or "ShowInterstitial" with its placement.
  struct Call {
    std::string operation;
    std::string placement;
  };

  using InjectCtor = platform::Ctor<Display::IAdsDisplayService&, Analytics::IAdsAnalyticsService&,
                                    Accessibility::IAdsAvailableService&, ::Analytics::GameAnalytics&,
                                    RemoteConfig::GameAdsRemoteConfig&, AdsSettings*, IAdsDataSharingConsent*>;
  AdsPlayableController(Display::IAdsDisplayService& adsService, Analytics::IAdsAnalyticsService& adsAnalyticsService,
                        Accessibility::IAdsAvailableService& adsAvailableService,
                        ::Analytics::GameAnalytics& gameAnalytics, RemoteConfig::GameAdsRemoteConfig& remoteConfig,
                        AdsSettings* settings = nullptr, IAdsDataSharingConsent* consent = nullptr);
  ~AdsPlayableController() override;
  AdsPlayableController(const AdsPlayableController&) = delete;
  AdsPlayableController& operator=(const AdsPlayableController&) = delete;

  /// Initializes the display service, hands the ad SDK the data-sharing choice (the stored
  /// consent answer, else the ads settings' shareDataWithoutConsent), lets it run, and listens
  /// to its rewarded load failures (logged) and impressions.
  void Initialize() override;
  /// Stops listening to the ad SDK.
  void Dispose() override;

  bool RewardedAvailable(const std::string& placement);
  bool InterstitialAvailable(const std::string& placement);

  /// Not awaited; see the header comment. An empty tweenId becomes "RewardTimeOut_" + placement.
  void TryShowReward(const std::string& placement, std::string tweenId, Action onStartShow, Action onSuccess,
                     Action onFail, Action onUnavailable);
  /// Not awaited: onStartShow, then the show, then onSuccess (after the milestone count) or onFail.
  void ShowReward(const std::string& placement, Action onStartShow, Action onSuccess, Action onFail);
  /// The display service's show when one is available for the placement (true only with the
  /// reward); otherwise false at once, without touching the display service.
  platform::Task<bool> ShowRewarded(const std::string& placement);
  /// False at once when none is available (no start event); otherwise sends
  /// "ad_interstitial_start" {"placement"} and answers how the show ended. The level gate is the
  /// caller's, and so is the milestone count of a shown interstitial.
  platform::Task<bool> ShowInterstitial(const std::string& placement) override;

  /// The data-sharing choice Initialize hands the SDK.
  bool DataSharingAllowed() const;
  const RemoteConfig::GameAdsRemoteConfig& Config() const { return remoteConfig_; }
  /// The requests made so far, oldest first.
  const std::vector<Call>& Calls() const { return calls_; }

 private:
  platform::Task<void> RunShowReward(std::string placement, Action onStartShow, Action onSuccess, Action onFail);

  Display::IAdsDisplayService& adsService_;
  Analytics::IAdsAnalyticsService& adsAnalyticsService_;
  Accessibility::IAdsAvailableService& adsAvailableService_;
  ::Analytics::GameAnalytics& gameAnalytics_;
  RemoteConfig::GameAdsRemoteConfig& remoteConfig_;
  AdsSettings* settings_;
  IAdsDataSharingConsent* consent_;
  std::vector<Call> calls_;
  std::vector<platform::ScopedSubscription> sdkSubscriptions_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Ads::Service

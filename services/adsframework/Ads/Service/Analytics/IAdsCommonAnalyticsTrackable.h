// SPDX-License-Identifier: MIT
// The ads lifecycle events the display logic sends, and their builder over a sink.
#pragma once

#include <memory>
#include <string>

#include "services/adsframework/Ads/Service/Analytics/IAdsAnalytics.h"
#include "services/adsframework/Ads/Service/IAdsService.h"

namespace Ads::Service::Analytics {

class IAdsCommonAnalyticsTrackable : public IAdsService {
 public:
  virtual void TrackInterstitialStart(const std::string& placement) = 0;
  virtual void TrackInterstitialShow(const std::string& placement) = 0;
  virtual void TrackInterstitialFail(const std::string& placement, const std::string& error) = 0;
  virtual void TrackRewardedStart(const std::string& placement) = 0;
  virtual void TrackRewardedCancel(const std::string& placement) = 0;
  virtual void TrackRewardedFail(const std::string& placement, const std::string& error) = 0;
  virtual void TrackRewardedShow(const std::string& placement) = 0;
};

/// Builds each lifecycle event ("placement", and "fail_reason" for failures, all texts) and
/// sends it to the sink given at construction. The interstitial start is followed by the
/// milestone event "ad_performed_inter_<count>" (no parameters) when the configuration's
/// interPerformSteps holds the current interstitial count.
class CommonAdsAnalyticsService : public IAdsCommonAnalyticsTrackable {
 public:
  explicit CommonAdsAnalyticsService(std::shared_ptr<IAdsAnalytics> analyticsService);

  void TrackInterstitialStart(const std::string& placement) override;
  void TrackInterstitialShow(const std::string& placement) override;
  void TrackInterstitialFail(const std::string& placement, const std::string& error) override;
  void TrackRewardedStart(const std::string& placement) override;
  void TrackRewardedCancel(const std::string& placement) override;
  void TrackRewardedFail(const std::string& placement, const std::string& error) override;
  void TrackRewardedShow(const std::string& placement) override;

  /// True when the configuration's steps hold the current interstitial count.
  static bool ShouldSendInterPerformEvent();

 private:
  std::shared_ptr<IAdsAnalytics> analyticsService_;
};

}  // namespace Ads::Service::Analytics

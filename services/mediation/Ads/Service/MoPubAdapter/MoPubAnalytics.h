// SPDX-License-Identifier: MIT
// Reports every impression the adapter hears of as "ad_impression_show_mopub" with its JSON
// text, at most once per ad unit within 2 seconds of real time.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/Event.h"
#include "platform/IDisposable.h"
#include "platform/IMediationSdk.h"
#include "services/adsframework/Ads/Service/Analytics/IAdsAnalytics.h"
#include "services/mediation/Ads/Service/MoPubAdapter/IMoPubAdsAdapter.h"

namespace Ads::Service::MoPubAdapter {

class MoPubAnalytics : public platform::IDisposable {
 public:
  static constexpr float waitTime = 2.f;
  static constexpr const char* kEventName = "ad_impression_show_mopub";
  static constexpr const char* kJsonParameter = "mopub_json";

  MoPubAnalytics(std::shared_ptr<IMoPubAdsAdapter> adapter, std::shared_ptr<Analytics::IAdsAnalytics> analytics);
  ~MoPubAnalytics() override;
  MoPubAnalytics(const MoPubAnalytics&) = delete;
  MoPubAnalytics& operator=(const MoPubAnalytics&) = delete;

  void Dispose() override;

 private:
  void OnImpressionEventHandler(const std::string& adUnitId, const platform::MediationImpressionData& data);

  std::map<std::string, double> impressionSendTimes;
  std::shared_ptr<Analytics::IAdsAnalytics> adsAnalytics;
  std::shared_ptr<IMoPubAdsAdapter> moPubAdsAdapter;
  platform::SubscriptionId subscription_ = 0;
};

}  // namespace Ads::Service::MoPubAdapter

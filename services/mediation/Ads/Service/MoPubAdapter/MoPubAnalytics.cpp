// SPDX-License-Identifier: MIT
#include "services/mediation/Ads/Service/MoPubAdapter/MoPubAnalytics.h"

#include <utility>

#include "platform/Log.h"
#include "platform/Time.h"
#include "services/mediation/Ads/Service/MoPubAdapter/MoPubImpressionObject.h"

namespace Ads::Service::MoPubAdapter {

// Listens to the adapter's impression event and turns each impression that passes the per-unit
// time limit into JSON, which is logged and then tracked. The subscription made here captures this
// object, so it must end before the object does; the destructor sees to that through Dispose. The
// adapter is used at once and must not be null, while analytics may be.
MoPubAnalytics::MoPubAnalytics(std::shared_ptr<IMoPubAdsAdapter> adapter,
                               std::shared_ptr<Analytics::IAdsAnalytics> analytics)
    : adsAnalytics(std::move(analytics)), moPubAdsAdapter(std::move(adapter)) {
  // The member is used because the adapter parameter has already been moved from.
  subscription_ = moPubAdsAdapter->OnImpressionEvent().Subscribe(
      [this](const std::string& unit, const platform::MediationImpressionData& data) {
        OnImpressionEventHandler(unit, data);
      });
}

MoPubAnalytics::~MoPubAnalytics() { Dispose(); }

void MoPubAnalytics::Dispose() {
  if (subscription_ != 0 && moPubAdsAdapter) moPubAdsAdapter->OnImpressionEvent().Unsubscribe(subscription_);
  // Zero marks "not subscribed", so a second Dispose, such as the destructor's after an explicit
  // one, does nothing.
  subscription_ = 0;
}

void MoPubAnalytics::OnImpressionEventHandler(const std::string& adUnitId,
                                              const platform::MediationImpressionData& data) {
  const double now = platform::Time::UnscaledTime();
  // Only a unit reported before is held back; its first impression always goes out, also in
  // the first seconds after start-up.
  if (const auto last = impressionSendTimes.find(adUnitId);
      last != impressionSendTimes.end() && now - last->second < waitTime)
    return;
  // Stamped only when a report goes out: with impressions at 10, 11 and 12 s, the one at 11 is
  // dropped without moving the stamp and the one at 12 is sent.
  impressionSendTimes[adUnitId] = now;
  const std::string json = MoPubImpressionObject::GetJsonImpression(data);
  platform::Log::Info(json);
  if (adsAnalytics) adsAnalytics->Track(kEventName, Analytics::AdsEventParameters{{kJsonParameter, json}});
}

}  // namespace Ads::Service::MoPubAdapter

// SPDX-License-Identifier: MIT
// The default sink, the forwarding event service and the lifecycle event builder.
#include <algorithm>

#include "platform/Log.h"
#include "services/adsframework/Ads/Service/Analytics/CommonAdsEvents.h"
#include "services/adsframework/Ads/Service/Analytics/DefaultAdsAnalytics.h"
#include "services/adsframework/Ads/Service/Analytics/IAdsAnalyticsService.h"
#include "services/adsframework/Ads/Service/Analytics/IAdsCommonAnalyticsTrackable.h"
#include "services/adsframework/Ads/Service/Model/InternalAdsServiceModel.h"
#include "services/adsframework/Ads/Service/Utils/AdsPerformTracker.h"

namespace Ads::Service::Analytics {

// Carries advertising events from the code that raises them to a sink. CommonAdsAnalyticsService
// builds the named lifecycle events and passes them to the sink it was given, while
// AdsAnalyticsService passes events unchanged to whichever sink the ads model holds at that
// moment. Giving the former an AdsAnalyticsService joins the two, so its events follow a change of
// the model's sink. The default sink ends the path with a log line.
void DefaultAdsAnalytics::Track(const std::string& eventName, const std::optional<AdsEventParameters>&) {
  platform::Log::Info("Default analytics event track without send : {}", eventName);
}

void InternalAdsAnalyticsService::Track(const std::string& eventName,
                                        const std::optional<AdsEventParameters>& parameters) {
  // The model's sink must not itself be an AdsAnalyticsService, since that would forward back to
  // here without end.
  Model::InternalAdsServiceModel::Analytics()->Track(eventName, parameters);
}

void AdsAnalyticsService::Track(const std::string& eventName, const std::optional<AdsEventParameters>& parameters) {
  InternalAdsAnalyticsService::Track(eventName, parameters);
}

// The sink is shared and fixed for this object's life. It is used without a null test, so it must
// not be null.
CommonAdsAnalyticsService::CommonAdsAnalyticsService(std::shared_ptr<IAdsAnalytics> analyticsService)
    : analyticsService_(std::move(analyticsService)) {}

namespace {

AdsEventParameters Placement(const std::string& placement) {
  return {platform::AnalyticsParameter(CommonAdsParameters::PLACEMENT, placement)};
}

AdsEventParameters PlacementAndReason(const std::string& placement, const std::string& error) {
  return {platform::AnalyticsParameter(CommonAdsParameters::PLACEMENT, placement),
          platform::AnalyticsParameter(CommonAdsParameters::FAIL_REASON, error)};
}

}  // namespace

// Matches the exact count, not a threshold: with steps 5 and 10, a count of 10 answers true, but 9
// and 11 answer false. An empty list never matches. Nothing is remembered, so asking twice at the
// same count gives the same answer.
bool CommonAdsAnalyticsService::ShouldSendInterPerformEvent() {
  const auto& steps = Model::InternalAdsServiceModel::Config()->interPerformSteps;
  return std::find(steps.begin(), steps.end(), Utils::AdsPerformTracker::InterstitialCounter()) != steps.end();
}

// Reads the interstitial count but does not advance it, so the milestone reflects whatever was
// counted before this call. With a step of 10 and a count of 10, the sink gets
// "ad_interstitial_start" and then "ad_performed_inter_10". A second start at the same count sends
// both again.
void CommonAdsAnalyticsService::TrackInterstitialStart(const std::string& placement) {
  analyticsService_->Track(CommonAdsEvents::AD_INTERSTITIAL_START, Placement(placement));
  if (ShouldSendInterPerformEvent())
    analyticsService_->Track(std::string(CommonAdsEvents::AD_PERFORMED_INTER) +
                                 std::to_string(Utils::AdsPerformTracker::InterstitialCounter()),
                             std::nullopt);
}

void CommonAdsAnalyticsService::TrackInterstitialShow(const std::string& placement) {
  analyticsService_->Track(CommonAdsEvents::AD_INTERSTITIAL_SHOW, Placement(placement));
}

void CommonAdsAnalyticsService::TrackInterstitialFail(const std::string& placement, const std::string& error) {
  analyticsService_->Track(CommonAdsEvents::AD_INTERSTITIAL_FAIL, PlacementAndReason(placement, error));
}

void CommonAdsAnalyticsService::TrackRewardedStart(const std::string& placement) {
  analyticsService_->Track(CommonAdsEvents::AD_REWARDED_START, Placement(placement));
}

// Carries no reason, unlike a failure: the cancel event itself says how the request ended.
void CommonAdsAnalyticsService::TrackRewardedCancel(const std::string& placement) {
  analyticsService_->Track(CommonAdsEvents::AD_REWARDED_CANCEL, Placement(placement));
}

// The error text is passed on as given, even when empty, so the reason parameter is present in
// every rewarded failure.
void CommonAdsAnalyticsService::TrackRewardedFail(const std::string& placement, const std::string& error) {
  analyticsService_->Track(CommonAdsEvents::AD_REWARDED_FAIL, PlacementAndReason(placement, error));
}

void CommonAdsAnalyticsService::TrackRewardedShow(const std::string& placement) {
  analyticsService_->Track(CommonAdsEvents::AD_REWARDED_SHOW, Placement(placement));
}

}  // namespace Ads::Service::Analytics

// SPDX-License-Identifier: MIT
#include "services/mediation/Ads/Service/MoPubAdapter/MoPubAdsAdapter.h"

#include <utility>

#include "platform/Delay.h"
#include "platform/Sdk.h"
#include "services/mediation/Ads/Service/Utils/DeviceChecker.h"

namespace Ads::Service::MoPubAdapter {

// Drives the SDK through Sdk(), which subscribes and registers the units anew when the instance
// has changed, and passes the SDK's events on through the lambdas set in Subscribe. Loads and
// shows return silently until the SDK is initialized. For the banner, bannerLoaded tells what the
// SDK holds and bannerShown what the game asked for, so a show that comes before the load is
// remembered. Initialize has to run before RunAdapter: without the subscriptions, the SDK's
// initialized event would apply no consent and start no loads.
MoPubAdsAdapter::MoPubAdsAdapter(const std::string& /*appKey*/, const std::string& bannerPhoneUnit,
                                 const std::string& bannerTabletUnit, const std::string& rewardedUnitId,
                                 const std::string& interUnitId, std::optional<MoPubManagerSettings> manager)
    : bannerUnit(Utils::DeviceChecker::IsTablet() ? bannerTabletUnit : bannerPhoneUnit),
      rewardedUnit(rewardedUnitId),
      interUnit(interUnitId),
      manager_(std::move(manager)) {}

platform::IMediationSdk& MoPubAdsAdapter::Sdk() const {
  auto& sdk = platform::Sdk::Mediation();
  // The address alone is not enough, as a new SDK may sit where the old one was; the first
  // subscription's state stands for all of them, since they are made together.
  const bool stale = &sdk != subscribedSdk_ || subscriptions_.empty() || !subscriptions_.front().Active();
  if (isInit && stale) Subscribe(sdk);
  return sdk;
}

void MoPubAdsAdapter::Subscribe(platform::IMediationSdk& sdk) const {
  auto* self = const_cast<MoPubAdsAdapter*>(this);
  subscriptions_.clear();
  subscribedSdk_ = &sdk;
  // A replaced SDK holds no banner, so the next LoadBanner must request one. bannerShown is kept,
  // and the new banner then appears or stays hidden as the game last asked.
  self->bannerLoaded = false;
  auto& s = subscriptions_;
  s.push_back(sdk.SdkInitialized.SubscribeScoped([self] { self->OnSdkInitialized(); }));
  s.push_back(sdk.RewardedLoaded.SubscribeScoped(
      [self](const std::string&) { self->rewardedVideoAvailabilityChangedEvent_(true); }));
  s.push_back(sdk.RewardedFailedToLoad.SubscribeScoped([self](const std::string&, const std::string& error) {
    self->rewardedFailEvent_(error);
    self->ReloadLater(true);
  }));
  s.push_back(sdk.RewardedFailedToPlay.SubscribeScoped([self](const std::string&, const std::string& error) {
    self->rewardedFailEvent_(error);
    self->ReloadLater(true);
  }));
  // Closing only passes the event on; the delayed retry is for failures, so the next load after a
  // finished show is the caller's to request.
  s.push_back(sdk.RewardedClosed.SubscribeScoped([self](const std::string&) { self->rewardedCloseEvent_(); }));
  s.push_back(sdk.RewardedShown.SubscribeScoped([](const std::string&) {}));
  s.push_back(sdk.RewardedReceived.SubscribeScoped(
      [self](const std::string&, const std::string&, float) { self->rewardedSuccessEvent_(); }));
  s.push_back(
      sdk.InterstitialLoaded.SubscribeScoped([self](const std::string&) { self->interstitialAdReadyEvent_(); }));
  s.push_back(sdk.InterstitialFailed.SubscribeScoped([self](const std::string&, const std::string& error) {
    self->interstitialAdFailEvent_(error);
    self->ReloadLater(false);
  }));
  s.push_back(
      sdk.InterstitialDismissed.SubscribeScoped([self](const std::string&) { self->interstitialAdCloseEvent_(); }));
  s.push_back(sdk.BannerLoaded.SubscribeScoped([self](const std::string&, float) { self->OnBannerLoaded(); }));
  // A failed banner gets no timed retry. bannerLoaded stays false, so a later ShowBanner or
  // LoadBanner requests it again.
  s.push_back(sdk.BannerFailed.SubscribeScoped(
      [self](const std::string&, const std::string& error) { self->bannerLoadFailEvent_(error); }));
  s.push_back(sdk.ImpressionTracked.SubscribeScoped(
      [self](const std::string& unit, const platform::MediationImpressionData& data) {
        self->onImpressionEvent_(unit, data);
      }));
  s.push_back(sdk.ConsentStatusChanged.SubscribeScoped(
      [](platform::MediationConsentStatus, platform::MediationConsentStatus) {}));

  sdk.RegisterRewardedUnits({rewardedUnit});
  sdk.RegisterInterstitialUnits({interUnit});
  sdk.RegisterBannerUnits({bannerUnit});
}

void MoPubAdsAdapter::Initialize() {
  if (isInit) return;
  // Set before the call below, because Sdk() subscribes only when isInit is true.
  isInit = true;
  Sdk();  // subscribes and registers the units
  // The attribution service's ad-revenue connector has no counterpart in this build: the
  // impressions reach analytics through the impression reporter.
}

bool MoPubAdsAdapter::HasManager() const { return manager_.has_value() && Sdk().HasManager(); }

void MoPubAdsAdapter::RunAdapter() {
  if (SdkInitialized() || !HasManager()) return;
  auto& sdk = Sdk();
  sdk.InitializeSdk({manager_->initAdUnitId, manager_->logLevel});
  sdk.ReportApplicationOpen(manager_->storeAppId);
  sdk.EnableLocationSupport(manager_->locationSupport);
}

bool MoPubAdsAdapter::IsAdapterInitialized() const { return SdkInitialized() && isInit; }

void MoPubAdsAdapter::ApplyConsent(platform::IMediationSdk& sdk) const {
  if (shareData)
    sdk.GrantConsent();
  else
    sdk.RevokeConsent();
}

void MoPubAdsAdapter::ShareData(bool status) {
  // Stored even when the SDK is not running yet; OnSdkInitialized then applies it. Until the first
  // call the value is false, which revokes consent.
  shareData = status;
  auto& sdk = Sdk();
  if (HasManager() && sdk.IsSdkInitialized()) ApplyConsent(sdk);
}

void MoPubAdsAdapter::OnSdkInitialized() {
  // The choice goes first: the first requests already carry it.
  ApplyConsent(Sdk());
  LoadRewarded();
  LoadInterstitial();
}

void MoPubAdsAdapter::OnBannerLoaded() {
  // Passes the wish of the moment: if HideBanner came while the banner was loading, bannerShown is
  // false and the banner arrives hidden.
  Sdk().ShowBanner(bannerUnit, bannerShown);
  bannerLoaded = true;
  bannerLoadSuccessEvent_();
}

void MoPubAdsAdapter::ReloadLater(bool rewarded) {
  bool& pending = rewarded ? rewardedReloadPending_ : interReloadPending_;
  // Failures during the pause fold into the pending retry: with failures at 0 s and 3 s, one
  // request follows at about 5 s.
  if (pending) return;
  pending = true;
  platform::Task<void> wait = platform::DelaySeconds(kReloadAfterFailSeconds, {}, platform::Clock::Real);
  wait.OnCompleted([this, rewarded, alive = std::weak_ptr<int>(alive_)](const platform::Task<void>& ended) {
    // The delay can outlast the adapter. alive_ dies with it, so a failed lock means `this` must
    // not be touched.
    if (!alive.lock()) return;
    (rewarded ? rewardedReloadPending_ : interReloadPending_) = false;
    // The pending flag is already cleared by now, so a wait that ended without success does not
    // block later retries.
    if (!ended.IsCompletedSuccessfully()) return;
    if (rewarded && !IsRewardedReady()) LoadRewarded();
    if (!rewarded && !IsInterstitialReady()) LoadInterstitial();
  });
}

void MoPubAdsAdapter::LoadRewarded() {
  if (!SdkInitialized()) return;
  Sdk().RequestRewarded(rewardedUnit, platform::MediationRewardedRequest{});
}

void MoPubAdsAdapter::LoadInterstitial() {
  if (!SdkInitialized()) return;
  Sdk().RequestInterstitial(interUnit, "", "");
}

bool MoPubAdsAdapter::IsRewardedReady() const { return SdkInitialized() && Sdk().HasRewarded(rewardedUnit); }

bool MoPubAdsAdapter::IsInterstitialReady() const { return SdkInitialized() && Sdk().IsInterstitialReady(interUnit); }

void MoPubAdsAdapter::ShowRewarded() {
  if (!IsRewardedReady()) return;
  auto& sdk = Sdk();
  const auto rewards = sdk.AvailableRewards(rewardedUnit);
  if (!rewards.empty()) sdk.SelectReward(rewardedUnit, rewards.front());
  sdk.ShowRewarded(rewardedUnit, "");
}

void MoPubAdsAdapter::ShowInterstitial() {
  if (!IsInterstitialReady()) return;
  Sdk().ShowInterstitial(interUnit);
}

// True once the SDK runs, whether or not a banner has been loaded.
bool MoPubAdsAdapter::IsBannerReady() const { return SdkInitialized(); }

void MoPubAdsAdapter::LoadBanner() {
  if (!SdkInitialized() || bannerLoaded) return;
  Sdk().RequestBanner(bannerUnit, platform::MediationBannerRequest{});
}

void MoPubAdsAdapter::ShowBanner() {
  if (!SdkInitialized()) return;
  if (bannerLoaded) {
    if (bannerShown) return;
    bannerShown = true;
    Sdk().ShowBanner(bannerUnit, true);
    return;
  }
  // Recorded before the request, so OnBannerLoaded shows the banner on arrival.
  bannerShown = true;
  LoadBanner();
}

void MoPubAdsAdapter::HideBanner() {
  if (!SdkInitialized() || !bannerShown) return;
  Sdk().ShowBanner(bannerUnit, false);
  bannerShown = false;
}

}  // namespace Ads::Service::MoPubAdapter

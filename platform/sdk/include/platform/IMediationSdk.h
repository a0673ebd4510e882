// SPDX-License-Identifier: MIT
// The ad-mediation SDK as its adapter sees it: a started-once SDK with ad units registered per
// kind, per-unit loads and shows of interstitial, rewarded and banner advertisements, consent
// grant and revocation, and events for every outcome (each carrying the unit it concerns).
//
// Every answer is an event raised on the main thread, never inside the call that asked for it
// (at the next drain of the main-thread queue, or after a scripted real-time delay), in the
// order the SDK produced them. Before the SDK reports itself initialized, loads and shows are
// refused (recorded, nothing answers). Main thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Event.h"

namespace platform {

/// What the SDK is started with. The ad-unit id identifies the publisher's account: it is
/// never written to a log or to the calls file.
struct MediationSdkConfiguration {
  std::string adUnitId;
  /// "debug", "info" or "none".
  std::string logLevel = "info";
};

/// The revenue record of one impression. Absent texts are empty; priority and revenue are
/// absent when the network gives none.
struct MediationImpressionData {
  std::string impressionId;
  std::string adGroupName;
  std::string adGroupId;
  std::optional<int> adGroupPriority;
  std::string adGroupType;
  std::string adUnitFormat;
  std::string adUnitId;
  std::string adUnitName;
  std::string networkName;
  std::string networkPlacementId;
  std::string appVersion;
  std::string country;
  std::string currency;
  std::string precision;
  std::optional<double> publisherRevenue;
};

/// One reward a rewarded unit can grant.
struct MediationReward {
  std::string label;
  int amount = 0;
};

/// The SDK's value for "no location given".
inline constexpr double kMediationNoLocation = 99999.0;

struct MediationRewardedRequest {
  std::string mediationSettings;
  std::string keywords;
  std::string userDataKeywords;
  std::string customerId;
  double latitude = kMediationNoLocation;
  double longitude = kMediationNoLocation;
};

enum class MediationBannerPosition { TopCenter, BottomCenter };

struct MediationBannerRequest {
  MediationBannerPosition position = MediationBannerPosition::BottomCenter;
  float maxWidth = 320.f;
  float maxHeight = 50.f;
  std::string keywords;
  std::string userDataKeywords;
};

enum class MediationConsentStatus { Unknown, Granted, Revoked };

class IMediationSdk {
 public:
  virtual ~IMediationSdk() = default;

  /// True when the publisher's SDK manager is set up in the game (the adapter starts the SDK
  /// only then).
  virtual bool HasManager() const = 0;
  virtual bool IsSdkInitialized() const = 0;
  /// Starts the SDK; SdkInitialized follows. Repeated calls while starting or started do nothing.
  virtual void InitializeSdk(const MediationSdkConfiguration& configuration) = 0;
  /// The store's application id; it is not written to the calls file.
  virtual void ReportApplicationOpen(const std::string& storeAppId) = 0;
  virtual void EnableLocationSupport(bool enabled) = 0;
  virtual void GrantConsent() = 0;
  virtual void RevokeConsent() = 0;
  virtual MediationConsentStatus ConsentStatus() const = 0;

  virtual void RegisterRewardedUnits(const std::vector<std::string>& units) = 0;
  virtual void RegisterInterstitialUnits(const std::vector<std::string>& units) = 0;
  virtual void RegisterBannerUnits(const std::vector<std::string>& units) = 0;

  virtual void RequestRewarded(const std::string& unit, const MediationRewardedRequest& request) = 0;
  virtual bool HasRewarded(const std::string& unit) const = 0;
  virtual std::vector<MediationReward> AvailableRewards(const std::string& unit) const = 0;
  virtual void SelectReward(const std::string& unit, const MediationReward& reward) = 0;
  virtual void ShowRewarded(const std::string& unit, const std::string& customData) = 0;

  virtual void RequestInterstitial(const std::string& unit, const std::string& keywords,
                                   const std::string& userDataKeywords) = 0;
  virtual bool IsInterstitialReady(const std::string& unit) const = 0;
  virtual void ShowInterstitial(const std::string& unit) = 0;

  virtual void RequestBanner(const std::string& unit, const MediationBannerRequest& request) = 0;
  virtual void ShowBanner(const std::string& unit, bool shown) = 0;

  Event<> SdkInitialized;
  Event<std::string> RewardedLoaded;
  /// unit, error
  Event<std::string, std::string> RewardedFailedToLoad;
  /// unit, error
  Event<std::string, std::string> RewardedFailedToPlay;
  Event<std::string> RewardedClosed;
  Event<std::string> RewardedShown;
  /// unit, reward label, amount
  Event<std::string, std::string, float> RewardedReceived;
  Event<std::string> InterstitialLoaded;
  /// unit, error (loading or showing)
  Event<std::string, std::string> InterstitialFailed;
  Event<std::string> InterstitialShown;
  Event<std::string> InterstitialDismissed;
  /// unit, banner height
  Event<std::string, float> BannerLoaded;
  /// unit, error
  Event<std::string, std::string> BannerFailed;
  /// unit, impression
  Event<std::string, MediationImpressionData> ImpressionTracked;
  /// old status, new status
  Event<MediationConsentStatus, MediationConsentStatus> ConsentStatusChanged;
};

}  // namespace platform

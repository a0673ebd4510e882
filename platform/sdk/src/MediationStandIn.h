// SPDX-License-Identifier: MIT
// The ad-mediation SDK stand-in: starts after the scripted time, loads and shows each kind as
// scripted, tracks an impression per shown advertisement, and records every call (never the
// start-up ad-unit id or the store application id).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "SdkCallLog.h"
#include "platform/IMediationSdk.h"
#include "platform/SdkSettings.h"

namespace platform::detail {

class MediationStandIn final : public IMediationSdk {
 public:
  MediationStandIn(SdkSettings::Mediation settings, std::shared_ptr<SdkCallLog> log);
  ~MediationStandIn() override;

  /// Takes a new script in place: subscribers, registered units and the started state stay; a
  /// kind that no longer loads drops what it had loaded; loads still in flight answer by the new
  /// script; a kind that now loads does so at its next request.
  void Rescript(SdkSettings::Mediation settings);

  bool HasManager() const override { return settings_.manager; }
  bool IsSdkInitialized() const override { return initialized_; }
  void InitializeSdk(const MediationSdkConfiguration& configuration) override;
  void ReportApplicationOpen(const std::string& storeAppId) override;
  void EnableLocationSupport(bool enabled) override;
  void GrantConsent() override;
  void RevokeConsent() override;
  MediationConsentStatus ConsentStatus() const override { return consent_; }

  void RegisterRewardedUnits(const std::vector<std::string>& units) override;
  void RegisterInterstitialUnits(const std::vector<std::string>& units) override;
  void RegisterBannerUnits(const std::vector<std::string>& units) override;

  void RequestRewarded(const std::string& unit, const MediationRewardedRequest& request) override;
  bool HasRewarded(const std::string& unit) const override;
  std::vector<MediationReward> AvailableRewards(const std::string& unit) const override;
  void SelectReward(const std::string& unit, const MediationReward& reward) override;
  void ShowRewarded(const std::string& unit, const std::string& customData) override;

  void RequestInterstitial(const std::string& unit, const std::string& keywords,
                           const std::string& userDataKeywords) override;
  bool IsInterstitialReady(const std::string& unit) const override;
  void ShowInterstitial(const std::string& unit) override;

  void RequestBanner(const std::string& unit, const MediationBannerRequest& request) override;
  void ShowBanner(const std::string& unit, bool shown) override;

 private:
  enum class Kind { Interstitial, Rewarded, Banner };
  // Per unit: whether it is registered, loading, loaded, and showing.
  struct Unit {
    bool loading = false;
    bool loaded = false;
    bool showing = false;
    MediationReward selected{"coins", 1};
  };

  // Runs `answer` on the main thread after `afterMs` (0: next drain; -1: never), unless this
  // stand-in is gone by then.
  void Later(int afterMs, std::function<void()> answer);
  // Records a call the SDK refuses and says why; false when the call may go on.
  bool Refused(const char* call, const std::string& unit, Kind kind, nlohmann::json args);
  void Load(Kind kind, const std::string& unit);
  const SdkSettings::Mediation::Kind& Script(Kind kind) const;
  void Track(Kind kind, const std::string& unit);
  std::map<std::string, Unit>& Units(Kind kind) { return units_[static_cast<int>(kind)]; }
  const std::map<std::string, Unit>* FindUnits(Kind kind) const { return &units_[static_cast<int>(kind)]; }
  void Register(const char* call, Kind kind, const std::vector<std::string>& units);
  void SetConsent(MediationConsentStatus status);

  SdkSettings::Mediation settings_;
  std::shared_ptr<SdkCallLog> log_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  bool starting_ = false;
  bool initialized_ = false;
  MediationConsentStatus consent_ = MediationConsentStatus::Unknown;
  std::map<std::string, Unit> units_[3];
  int impressions_ = 0;
};

}  // namespace platform::detail

// SPDX-License-Identifier: MIT
// Shared pieces of the ads framework tests: a scripted adapter (the framework's seam to an ad
// SDK), a sink that records every event, and an engine fixture that starts each test from a
// fresh framework with the connectivity probe pointed at a loopback server.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Sdk.h"
#include "services/adsframework/Ads/Service/Analytics/IAdsAnalytics.h"
#include "services/adsframework/Ads/Service/Config/AdsConfig.h"
#include "services/adsframework/Ads/Service/Display/IAdsAdapter.h"
#include "services/adsframework/Ads/Service/Display/InternalAdsDisplayService.h"
#include "services/adsframework/Ads/Service/Model/AdsModelInstaller.h"
#include "services/adsframework/Ads/Service/Utils/AdsPermissionTracker.h"
#include "services/adsframework/Ads/Service/Utils/AdsTimeTracker.h"
#include "services/adsframework/Ads/Service/Web/NetworkConnectionTracker.h"
#include "test_support/LoopbackHttpServer.h"
#include "test_support/PrefsFixture.h"

namespace ads_test {

/// An adapter whose readiness the test sets and whose events the test raises; it records the
/// calls it receives by name ("LoadRewarded", "ShareData(true)", ...).
class ScriptedAdapter : public Ads::Service::Display::IAdsAdapter {
 public:
  bool interstitialReady = false;
  bool rewardedReady = false;
  bool bannerReady = false;
  bool initialized = false;
  std::vector<std::string> calls;
  int readinessQueries = 0;

  platform::Event<> interstitialReadyEvent, interstitialOpen, interstitialClose;
  platform::Event<const std::string&> interstitialFail;
  platform::Event<bool> rewardedAvailability;
  platform::Event<> rewardedClose, rewardedSuccess;
  platform::Event<const std::string&> rewardedFail;
  platform::Event<> bannerLoaded;
  platform::Event<const std::string&> bannerFailed;

  int Count(const std::string& call) const {
    int n = 0;
    for (const auto& c : calls) n += c == call ? 1 : 0;
    return n;
  }

  void Initialize() override { calls.push_back("Initialize"); }
  void RunAdapter() override { calls.push_back("RunAdapter"); }
  bool IsAdapterInitialized() const override { return initialized; }
  bool IsInterstitialReady() const override {
    ++const_cast<ScriptedAdapter*>(this)->readinessQueries;
    return interstitialReady;
  }
  void LoadInterstitial() override { calls.push_back("LoadInterstitial"); }
  void ShowInterstitial() override { calls.push_back("ShowInterstitial"); }
  platform::Event<>& InterstitialAdReadyEvent() override { return interstitialReadyEvent; }
  platform::Event<>& InterstitialAdOpenEvent() override { return interstitialOpen; }
  platform::Event<>& InterstitialAdCloseEvent() override { return interstitialClose; }
  platform::Event<const std::string&>& InterstitialAdFailEvent() override { return interstitialFail; }
  bool IsRewardedReady() const override {
    ++const_cast<ScriptedAdapter*>(this)->readinessQueries;
    return rewardedReady;
  }
  void ShowRewarded() override { calls.push_back("ShowRewarded"); }
  void LoadRewarded() override { calls.push_back("LoadRewarded"); }
  platform::Event<bool>& RewardedVideoAvailabilityChangedEvent() override { return rewardedAvailability; }
  platform::Event<>& RewardedCloseEvent() override { return rewardedClose; }
  platform::Event<const std::string&>& RewardedFailEvent() override { return rewardedFail; }
  platform::Event<>& RewardedSuccessEvent() override { return rewardedSuccess; }
  bool IsBannerReady() const override {
    ++const_cast<ScriptedAdapter*>(this)->readinessQueries;
    return bannerReady;
  }
  void HideBanner() override { calls.push_back("HideBanner"); }
  void ShowBanner() override { calls.push_back("ShowBanner"); }
  void LoadBanner() override { calls.push_back("LoadBanner"); }
  platform::Event<>& BannerLoadSuccessEvent() override { return bannerLoaded; }
  platform::Event<const std::string&>& BannerLoadFailEvent() override { return bannerFailed; }
  void ShareData(bool status) override { calls.push_back(status ? "ShareData(true)" : "ShareData(false)"); }
};

/// One event as the sink received it: the name and its parameters as "name=value" texts, or
/// absent parameters.
struct RecordedEvent {
  std::string name;
  std::optional<std::vector<std::string>> parameters;
  bool operator==(const RecordedEvent&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const RecordedEvent& e) {
  out << e.name;
  if (!e.parameters) return out << " (no parameters)";
  out << " {";
  for (const auto& p : *e.parameters) out << " " << p;
  return out << " }";
}

class RecordingSink : public Ads::Service::Analytics::IAdsAnalytics {
 public:
  std::vector<RecordedEvent> events;

  void Track(const std::string& eventName,
             const std::optional<Ads::Service::Analytics::AdsEventParameters>& parameters) override {
    RecordedEvent e{eventName, std::nullopt};
    if (parameters) {
      e.parameters.emplace();
      for (const auto& p : *parameters) {
        const auto* text = std::get_if<std::string>(&p.value);
        e.parameters->push_back(p.name + "=" + (text ? *text : std::string("<not a text>")));
      }
    }
    events.push_back(std::move(e));
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : events) names.push_back(e.name);
    return names;
  }
};

/// Returns every process-wide piece of the framework to its fresh state.
inline void ResetFramework() {
  Ads::Service::Display::InternalAdsDisplayService::Reset();
  Ads::Service::Web::NetworkConnectionTracker::Reset();
  Ads::Service::Model::InternalAdsServiceModel::Reset();
  Ads::Service::Utils::AdsTimeTracker::Reset();
  Ads::Service::Utils::AdsPermissionTracker::SetServiceRunnableStatus(false);
  Ads::Service::Utils::AdsPermissionTracker::SetServiceConsentStatus(false);
}

/// A fresh engine and framework per test, the scripted adapter and recording sink installed,
/// and a loopback server for the connectivity probe whose answer the test can change.
class AdsFrameworkTest : public test_support::PrefsEngineTest {
 protected:
  void SetUp() override {
    PrefsEngineTest::SetUp();
    ResetFramework();
    Ads::Service::Model::AdsModelInstaller::InstallAdapter(adapter_);
    Ads::Service::Model::AdsModelInstaller::InstallAnalytics(sink_);
  }
  void TearDown() override {
    ResetFramework();
    platform::Sdk::ConfigureNetwork({});
    server_.reset();
    PrefsEngineTest::TearDown();
  }

  /// Starts the loopback server (status 200 unless changed through status_) and points the
  /// probe at it with a short time-out.
  void ServeProbe() {
    server_ = std::make_unique<web_test::LoopbackHttpServer>([this](const web_test::HttpRequest&) {
      web_test::HttpAnswer answer;
      answer.status = status_.load();
      answer.never = hang_.load();
      return answer;
    });
    ProbeAt(server_->Url("/"));
  }
  void ProbeAt(const std::string& url, double timeoutSeconds = 1.0) {
    // The probe goes out for real, to the test's address.
    platform::SdkSettings::Network network;
    network.probe = platform::SdkSettings::Network::Probe::Real;
    platform::Sdk::ConfigureNetwork(network);
    auto settings = std::make_shared<Ads::Service::Web::NetworkConnectionSettings>();
    settings->url = url;
    settings->timeoutSeconds = timeoutSeconds;
    Ads::Service::Web::NetworkConnectionTracker::UseSettings(std::move(settings));
  }
  /// Serves the probe and steps frames until the tracker reports a connection.
  void Connect() {
    ServeProbe();
    ASSERT_TRUE(StepUntil([] { return Ads::Service::Web::NetworkConnectionTracker::HasConnection(); }));
  }
  bool StepUntil(const std::function<bool()>& done) { return web_test::StepUntilRealTime(engine(), done); }

  /// A configuration allowing every kind for the placement "revive", all time-outs 0.
  std::shared_ptr<Ads::Service::Config::AdsConfig> InstallOpenConfig() {
    auto config = std::make_shared<Ads::Service::Config::AdsConfig>();
    config->isRewardedEnable = config->isInterEnabled = config->isBannerEnabled = true;
    config->rewardPlacements = config->interPlacements = config->bannerPlacements = R"({"value":["revive"]})";
    config->OnEnable();
    Ads::Service::Model::AdsModelInstaller::InstallConfig(config);
    return config;
  }

  std::shared_ptr<ScriptedAdapter> adapter_ = std::make_shared<ScriptedAdapter>();
  std::shared_ptr<RecordingSink> sink_ = std::make_shared<RecordingSink>();
  std::unique_ptr<web_test::LoopbackHttpServer> server_;
  std::atomic<int> status_{200};
  std::atomic<bool> hang_{false};
};

}  // namespace ads_test

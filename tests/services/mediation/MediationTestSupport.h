// SPDX-License-Identifier: MIT
// The mediation tests' fixture: a fresh engine, data folder, preferences and SDK stand-in per
// test, and an adapter over the stand-in whose contract events are written down in order.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/PlayerPrefs.h"
#include "platform/Screen.h"
#include "platform/Sdk.h"
#include "platform/SdkSettings.h"
#include "services/adsframework/Ads/Service/Display/InternalAdsDisplayService.h"
#include "services/adsframework/Ads/Service/Model/InternalAdsServiceModel.h"
#include "services/mediation/Ads/Service/MoPubAdapter/MoPubAdapterFactory.h"
#include "services/mediation/Ads/Service/MoPubAdapter/MoPubAdsAdapter.h"
#include "test_support/EngineFixture.h"
#include "test_support/TempDir.h"

namespace mediation_test {

using Ads::Service::MoPubAdapter::MoPubAdsAdapter;
using Ads::Service::MoPubAdapter::MoPubManagerSettings;

inline const std::string kAppKey = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";
inline const std::string kBannerPhone = "b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0";
inline const std::string kBannerTablet = "7a7a7a7a7a7a7a7a7a7a7a7a7a7a7a7a";
inline const std::string kRewarded = "2e2e2e2e2e2e2e2e2e2e2e2e2e2e2e2e";
inline const std::string kInter = "1f1f1f1f1f1f1f1f1f1f1f1f1f1f1f1f";
inline const std::string kInitUnit = "c0ffeec0ffeec0ffeec0ffeec0ffee00";
inline const std::string kStoreAppId = "9876543210";

using Events = std::vector<std::string>;

class MediationTest : public test_support::EngineTest {
 protected:
  // The factory and the two ads services keep process-wide state, which would carry over from the
  // test before. The screen is put back too, because its size and density decide which banner unit
  // an adapter uses.
  void SetUp() override {
    EngineTest::SetUp();
    platform::Sdk::Reset();
    platform::PlayerPrefs::Reset();
    platform::PlayerPrefs::DeleteAll();
    Ads::Service::MoPubAdapter::MoPubAdapterFactory::Reset();
    Ads::Service::Display::InternalAdsDisplayService::Reset();
    Ads::Service::Model::InternalAdsServiceModel::Reset();
    platform::Screen::SetResolution(platform::Screen::kDefaultWidth, platform::Screen::kDefaultHeight);
    platform::Screen::SetDpi(platform::Screen::kDefaultDpi);
  }
  // The services that may have been given the adapter are reset before the fixture lets go of it,
  // and the SDK it talks to is reset after that.
  void TearDown() override {
    Ads::Service::Display::InternalAdsDisplayService::Reset();
    Ads::Service::Model::InternalAdsServiceModel::Reset();
    Ads::Service::MoPubAdapter::MoPubAdapterFactory::Reset();
    adapter_.reset();
    platform::Sdk::Reset();
    platform::PlayerPrefs::Reset();
    EngineTest::TearDown();
  }

  void Configure(const std::string& json) { platform::Sdk::Configure(platform::SdkSettings::Parse(json, "test")); }

  static MoPubManagerSettings Manager() {
    MoPubManagerSettings manager;
    manager.initAdUnitId = kInitUnit;
    manager.storeAppId = kStoreAppId;
    manager.logLevel = "debug";
    return manager;
  }

  /// An adapter over the stand-in scripted by `settings`, initialized, with every contract
  /// event written to `events`.
  MoPubAdsAdapter& MakeAdapter(const std::string& settings, bool withManager = true) {
    Configure(settings);
    // Replaces the fixture's hold on the previous adapter, so a loop must take the newly returned
    // reference in each round and not keep an old one.
    adapter_ = std::make_shared<MoPubAdsAdapter>(kAppKey, kBannerPhone, kBannerTablet, kRewarded, kInter,
                                                 withManager ? std::optional(Manager()) : std::nullopt);
    // Subscribing comes before Initialize, so an event raised during initialization would be
    // recorded too.
    Listen(*adapter_);
    adapter_->Initialize();
    return *adapter_;
  }

  // The handlers capture the fixture, so it must outlive every adapter passed in. An event with an
  // error carries its text after a colon: error E42 becomes "interFail:E42".
  void Listen(MoPubAdsAdapter& a) {
    a.InterstitialAdReadyEvent().Subscribe([this] { events.push_back("interReady"); });
    a.InterstitialAdOpenEvent().Subscribe([this] { events.push_back("interOpen"); });
    a.InterstitialAdCloseEvent().Subscribe([this] { events.push_back("interClose"); });
    a.InterstitialAdFailEvent().Subscribe([this](const std::string& e) { events.push_back("interFail:" + e); });
    a.RewardedVideoAvailabilityChangedEvent().Subscribe(
        [this](bool available) { events.push_back(available ? "rewardedAvailable" : "rewardedUnavailable"); });
    a.RewardedCloseEvent().Subscribe([this] { events.push_back("rewardedClose"); });
    a.RewardedFailEvent().Subscribe([this](const std::string& e) { events.push_back("rewardedFail:" + e); });
    a.RewardedSuccessEvent().Subscribe([this] { events.push_back("rewardedSuccess"); });
    a.BannerLoadSuccessEvent().Subscribe([this] { events.push_back("bannerLoaded"); });
    a.BannerLoadFailEvent().Subscribe([this](const std::string& e) { events.push_back("bannerFail:" + e); });
  }

  /// Every line of the calls file, parsed.
  static std::vector<nlohmann::json> Calls() {
    std::vector<nlohmann::json> calls;
    // The file is read afresh on each call, so a result is a snapshot and later calls need a new
    // read. A malformed line throws from the parser.
    std::istringstream lines(test_support::ReadFile(platform::Sdk::CallsFilePath()));
    for (std::string line; std::getline(lines, line);) calls.push_back(nlohmann::json::parse(line));
    return calls;
  }

  /// The names of the "mediation" calls, in order.
  static std::vector<std::string> CallNames() {
    std::vector<std::string> names;
    // Lines of other services are skipped. Each line must have a "service" key, since reading a
    // missing key of a const JSON object is undefined.
    for (const auto& call : Calls())
      if (call["service"] == "mediation") names.push_back(call["call"].get<std::string>());
    return names;
  }

  std::shared_ptr<MoPubAdsAdapter> adapter_;
  // MakeAdapter does not empty this list; tests clear it before the step they want to look at.
  Events events;
};

}  // namespace mediation_test

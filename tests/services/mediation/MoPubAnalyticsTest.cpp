// SPDX-License-Identifier: MIT
// The impression reporter: impressions the SDK stand-in tracks for shown advertisements reach
// the ads model's sink as "ad_impression_show_mopub" with their JSON text, at most once per unit
// within 2 seconds of real time.
#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <string>
#include <variant>

#include "platform/Log.h"
#include "platform/Time.h"
#include "services/adsframework/Ads/Service/Analytics/IAdsAnalytics.h"
#include "services/mediation/Ads/Service/MoPubAdapter/MoPubAdsAnalyticsService.h"
#include "services/mediation/Ads/Service/MoPubAdapter/MoPubImpressionObject.h"
#include "tests/services/mediation/MediationTestSupport.h"

using namespace mediation_test;
using Ads::Service::Analytics::AdsEventParameters;
using Ads::Service::MoPubAdapter::MoPubImpressionObject;

namespace {

struct RecordingSink : Ads::Service::Analytics::IAdsAnalytics {
  struct Sent {
    std::string name;
    std::string json;
  };
  void Track(const std::string& eventName, const std::optional<AdsEventParameters>& parameters) override {
    std::string json;
    if (parameters && parameters->size() == 1 && (*parameters)[0].name == "mopub_json")
      json = std::get<std::string>((*parameters)[0].value);
    sent.push_back({eventName, json});
  }
  std::vector<Sent> sent;
};

class ImpressionTest : public MediationTest {
 protected:
  // The mediation build's event service over an adapter from the factory, sending to `sink`.
  void Build(const std::string& settings) {
    Configure(settings);
    sink = std::make_shared<RecordingSink>();
    Ads::Service::Model::InternalAdsServiceModel::InstallAdsAnalytics(sink);
    Ads::Service::MoPubAdapter::MoPubAdsAnalyticsService service;
    adapter = Ads::Service::MoPubAdapter::MoPubAdapterFactory::ResolveMoPubAdapter();
    adapter->Initialize();
    adapter->RunAdapter();
    Frames(2);
  }

  // Shows one interstitial (and loads the next); the impression comes on the frame after.
  void ShowInterstitial() {
    ASSERT_TRUE(adapter->IsInterstitialReady());
    adapter->ShowInterstitial();
    Frames(2);
    adapter->LoadInterstitial();
  }

  std::shared_ptr<RecordingSink> sink;
  std::shared_ptr<Ads::Service::MoPubAdapter::MoPubAdsAdapter> adapter;
};

// 60 frames a second: 90 frames are 1.5 s, 120 frames 2.0 s (a frame more for the answers).
TEST_F(ImpressionTest, ImpressionsOfOneUnitAreReportedAtMostOnceInTwoSeconds) {
  struct Case {
    int framesBetween;
    size_t events;
  };
  for (const auto c : {Case{86, 1}, Case{118, 2}, Case{200, 2}}) {
    SCOPED_TRACE(c.framesBetween);
    Build("{}");
    ShowInterstitial();
    Frames(c.framesBetween);
    ShowInterstitial();
    ASSERT_EQ(sink->sent.size(), c.events);
    EXPECT_EQ(sink->sent[0].name, "ad_impression_show_mopub");
    Ads::Service::MoPubAdapter::MoPubAdapterFactory::Reset();
  }
}

// Also the first impressions in the first seconds after start-up: a unit not reported before
// always goes out.
TEST_F(ImpressionTest, ImpressionsOfTwoUnitsAtOnceAreBothReported) {
  platform::PlayerPrefs::SetString("INTER_UNITS", kInter);
  platform::PlayerPrefs::SetString("REWARDED_UNITS", kRewarded);
  Build("{}");
  ASSERT_TRUE(adapter->IsInterstitialReady());
  ASSERT_TRUE(adapter->IsRewardedReady());
  adapter->ShowInterstitial();
  adapter->ShowRewarded();
  Frames(1);
  EXPECT_LT(platform::Time::UnscaledTime(), 2.0);
  ASSERT_EQ(sink->sent.size(), 2u);
  EXPECT_NE(sink->sent[0].json.find(kInter), std::string::npos);
  EXPECT_NE(sink->sent[1].json.find(kRewarded), std::string::npos);
}

TEST_F(ImpressionTest, TheJsonTextHoldsEveryFieldInOrderWithMissingNumbersAsZero) {
  platform::PlayerPrefs::SetString("INTER_UNITS", kInter);
  platform::ScopedLogCapture log(true);
  Build(R"({"mediation": {"impression": {"impressionId": "imp-7", "networkName": "Net \"Q\"\\x",
      "revenue": null, "priority": null, "adGroupName": "", "country": "DE"}}})");
  ShowInterstitial();
  ASSERT_EQ(sink->sent.size(), 1u);
  const std::string expected =
      R"({"id":"imp-7","adgroup_name":"","adgroup_id":"stand-in-group","adgroup_priority":0,)"
      R"("adgroup_type":"network","adunit_format":"Fullscreen","adunit_id":")" +
      kInter +
      R"(","adunit_name":"Stand-in Unit","network_name":"Net \"Q\"\\x","network_placement_id":"stand-in-placement",)"
      R"("app_version":"1.0","country":"DE","currency":"USD","precision":"estimated","publisher_revenue":0.0})";
  EXPECT_EQ(sink->sent[0].json, expected);
  EXPECT_EQ(log.Count(expected), 1) << "the text is logged as an information line";
}

// A decimal comma of the process's locale never reaches the text.
TEST_F(ImpressionTest, RevenueIsWrittenWithADecimalPointWhateverTheLocale) {
  struct Comma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
  };
  const std::locale before = std::locale::global(std::locale(std::locale::classic(), new Comma));
  const std::string cBefore = std::setlocale(LC_NUMERIC, nullptr);
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"})
    if (std::setlocale(LC_NUMERIC, name) != nullptr) break;

  platform::MediationImpressionData data;
  data.publisherRevenue = 1234.5678;
  data.adGroupPriority = 3;
  const std::string json = MoPubImpressionObject::GetJsonImpression(data);

  std::setlocale(LC_NUMERIC, cBefore.c_str());
  std::locale::global(before);
  EXPECT_NE(json.find(R"("publisher_revenue":1234.5678)"), std::string::npos) << json;
  EXPECT_NE(json.find(R"("adgroup_priority":3,)"), std::string::npos) << json;
}

}  // namespace

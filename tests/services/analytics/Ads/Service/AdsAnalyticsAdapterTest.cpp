// SPDX-License-Identifier: MIT
// The ads framework's events through the game's sink: installed in the ads model by the
// analytics installer, they reach the networks with the game's parameters added.
#include <gtest/gtest.h>

#include <optional>

#include <nlohmann/json.hpp>

#include "services/adsframework/Ads/Service/Analytics/DefaultAdsAnalytics.h"
#include "services/adsframework/Ads/Service/Model/InternalAdsServiceModel.h"
#include "services/analytics/Analytics/IAnalytics.h"
#include "tests/services/analytics/Analytics/GameAnalyticsFixture.h"

namespace {

using namespace analytics_test;
using Ads::Service::Analytics::AdsEventParameters;
using Ads::Service::Model::InternalAdsServiceModel;
using Json = nlohmann::json;

class AdsAnalyticsAdapterTest : public GameAnalyticsTest {
 protected:
  void SetUp() override {
    GameAnalyticsTest::SetUp();
    SetProfile(120, 4, 7);
    Analytics().Init(Profile());  // the fan-out and its networks start, as at the game's start-up
    Frames(2);
  }
  Json Sent(const char* name) {
    const auto calls = CallsOf(kEventLog, name);
    EXPECT_EQ(calls.size(), 1u) << name;
    return calls.empty() ? Json() : calls[0]["parameters"];
  }
};

TEST_F(AdsAnalyticsAdapterTest, AdEventsCarryTheGamesCoinsLevelAndSession) {
  const struct {
    const char* event;
    std::optional<AdsEventParameters> parameters;
    Json expected;
  } cases[] = {
      {"ad_rewarded_start", std::nullopt, Json{{"coins", 120.0}, {"level_number", 5}, {"session_id", 7}}},
      {"ad_rewarded_fail", AdsEventParameters{{"placement", "revive"}, {"fail_reason", "no_fill"}},
       Json{{"placement", "revive"},
            {"fail_reason", "no_fill"},
            {"coins", 120.0},
            {"level_number", 5},
            {"session_id", 7}}},
      // A parameter the framework set already keeps its value, and the event is not lost.
      {"ad_interstitial_show", AdsEventParameters{{"placement", "level_complete"}, {"coins", 3}},
       Json{{"placement", "level_complete"}, {"coins", 3}, {"level_number", 5}, {"session_id", 7}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.event);
    InternalAdsServiceModel::Analytics()->Track(c.event, c.parameters);
    const Json sent = Sent(c.event);
    EXPECT_EQ(sent, c.expected);
    if (c.expected["coins"].is_number_float()) {
      EXPECT_TRUE(sent["coins"].is_number_float()) << "coins as a double";
    }
    EXPECT_EQ(Count(kAppEvents, c.event), 1);
    EXPECT_EQ(Count(kCollection, c.event), 1);
  }
}

TEST_F(AdsAnalyticsAdapterTest, TheSinkGoesBackToTheFrameworksDefaultWhenTheRunEnds) {
  auto sink = InternalAdsServiceModel::Analytics();
  EXPECT_EQ(dynamic_cast<Ads::Service::Analytics::DefaultAdsAnalytics*>(sink.get()), nullptr);
  project_ = nullptr;
  engine_.reset();  // the run ends: the project context and its fan-out go
  EXPECT_NE(dynamic_cast<Ads::Service::Analytics::DefaultAdsAnalytics*>(InternalAdsServiceModel::Analytics().get()),
            nullptr);
  sink->Track("ad_rewarded_start", std::nullopt);  // a sink kept past its run sends nothing
}

}  // namespace

// SPDX-License-Identifier: MIT
// The advertising and analytics entries as their callers use them.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/Ads/AdsPlayableController.h"
#include "foundation/RemoteConfig/GameAdsRemoteConfig.h"
#include "foundation/RemoteConfig/GameRemoteConfig.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Sdk.h"
#include "platform/SdkSettings.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "services/ads/Ads/Service/DummyInterstitialProvider.h"
#include "services/analytics/Analytics/GameAnalytics.h"
#include "test_support/PrefsFixture.h"
#include "tests/foundation/RemoteConfig/ScriptedRemoteConfigProvider.h"

using Analytics::GameAnalytics;

namespace {

class StandInsTest : public test_support::PrefsEngineTest {
 protected:
  void TearDown() override {
    platform::Sdk::Reset();
    PrefsEngineTest::TearDown();
  }
  /// Scripts the ad-mediation stand-in with the "ads" section `ads`.
  void ScriptAds(const std::string& ads) {
    platform::Sdk::Configure(platform::SdkSettings::Parse(R"({"ads": )" + ads + "}", "test"));
  }
  /// Every line of the SDK calls file, parsed.
  std::vector<nlohmann::json> SdkCalls() const {
    std::vector<nlohmann::json> calls;
    std::istringstream lines(test_support::ReadFile(platform::Sdk::CallsFilePath()));
    for (std::string line; std::getline(lines, line);) calls.push_back(nlohmann::json::parse(line));
    return calls;
  }
  std::vector<std::string> EventNames(const GameAnalytics& analytics) {
    std::vector<std::string> names;
    for (const auto& e : analytics.SentEvents()) names.push_back(e.eventName);
    return names;
  }
};

// Init and TrackInstall take the profile for their events; the A/B steps need none.
class WatchedAnalytics : public GameAnalytics {
 public:
  using GameAnalytics::GameAnalytics;
  using GameAnalytics::MarkInitialized;
  using GameAnalytics::TrackAbGroup;
};

}  // namespace

TEST_F(StandInsTest, WalletChangesAreReportedAsIncreaseOrDecrease) {
  GameAnalytics analytics;
  analytics.TrackWalletChange(-300, false, "none", "coins");
  analytics.TrackWalletChange(50, true, "none", "coins");
  ASSERT_EQ(analytics.SentEvents().size(), 2u);
  EXPECT_EQ(analytics.SentEvents()[0].eventName, "game_decrease_currency");
  EXPECT_EQ(analytics.SentEvents()[0].parameters,
            (nlohmann::ordered_json{{"currency_minus", -300}, {"item_type", "none"}, {"currency_type", "coins"}}));
  EXPECT_EQ(analytics.SentEvents()[1].parameters.at("currency_plus"), 50);
}

TEST_F(StandInsTest, TheAbGroupIsSentOnceWhenTheRemoteConfigAsksForIt) {
  test_remote::ScriptedRemoteConfigProvider provider;
  provider.values = {{"group_id", "group_b"}};
  provider.delaySeconds = 1.0;
  RemoteConfig::GameRemoteConfig config;
  config.Construct(provider);
  WatchedAnalytics analytics(&config, nullptr);
  analytics.MarkInitialized();
  analytics.TrackAbGroup();  // before the update: waits for the hook
  EXPECT_TRUE(analytics.SentEvents().empty());

  Frames(70);
  ASSERT_EQ(EventNames(analytics), std::vector<std::string>{"ab_segment"});
  EXPECT_EQ(analytics.SentEvents()[0].parameters.at("name"), "group_b");
  EXPECT_FALSE(config.ShouldTrackAbTestGroupId);
  config.UpdateFields(true);  // a later update raises the hook again, but nobody listens any more
  EXPECT_EQ(analytics.SentEvents().size(), 1u);
  EXPECT_EQ(config.OnNeedToTrackAbTestGroupId.Count(), 0u);

  // A facade still waiting for the hook may outlive the remote config it waits on.
  auto gone = std::make_unique<RemoteConfig::GameRemoteConfig>();
  auto waiting = std::make_unique<WatchedAnalytics>(gone.get(), nullptr);
  waiting->TrackAbGroup();
  EXPECT_EQ(gone->OnNeedToTrackAbTestGroupId.Count(), 1u);
  gone.reset();
  waiting.reset();
}

TEST_F(StandInsTest, ARewardedRequestWaitsInRealTimeThenShowsOrReportsUnavailable) {
  RemoteConfig::GameAdsRemoteConfig config;
  config.rewardTimeoutDuration = 1.f;
  GameAnalytics analytics;
  Ads::AdsPlayableController ads(config, &analytics);
  platform::Time::SetTimeScale(0.f);
  ScriptAds(R"({"rewarded": "unavailable"})");

  std::vector<std::string> seen;
  auto request = [&](const std::string& placement) {
    ads.TryShowReward(
        placement, "", [&] { seen.push_back("start"); }, [&] { seen.push_back("success"); },
        [&] { seen.push_back("fail"); }, [&] { seen.push_back("unavailable"); });
  };

  request("revive");
  Frames(61);
  EXPECT_EQ(seen, std::vector<std::string>{"unavailable"});

  seen.clear();
  request("revive");
  Frames(30);
  ScriptAds(R"({"rewarded": "shown"})");  // an advertisement arrives during the wait
  Frames(31);
  EXPECT_EQ(seen, (std::vector<std::string>{"start", "success"}));

  seen.clear();
  ScriptAds(R"({"rewarded": "unavailable"})");
  request("result_claim_x2");
  EXPECT_EQ(platform::Tween::KillById("RewardTimeOut_result_claim_x2"), 1);  // the caller gives up
  EXPECT_EQ(seen, std::vector<std::string>{"unavailable"});
  platform::Time::SetTimeScale(1.f);
}

// The show of an available advertisement ends as the mediation answers: after its answer time
// (real time, also at time scale 0), shown or failed; each show is in the calls file.
TEST_F(StandInsTest, ARewardedShowEndsAsTheMediationAnswers) {
  RemoteConfig::GameAdsRemoteConfig config;
  GameAnalytics analytics;
  Ads::AdsPlayableController ads(config, &analytics);
  platform::Time::SetTimeScale(0.f);
  struct Case {
    const char* script;
    std::vector<std::string> seen;
    int adsShownCount;
  };
  const Case cases[] = {
      {R"({"rewarded": "shown", "answerAfterMs": 500})", {"start", "success"}, 1},
      {R"({"rewarded": "failed", "answerAfterMs": 500})", {"start", "fail"}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    platform::PlayerPrefs::DeleteAll();
    ScriptAds(c.script);
    std::vector<std::string> seen;
    ads.TryShowReward(
        "revive", "", [&] { seen.push_back("start"); }, [&] { seen.push_back("success"); },
        [&] { seen.push_back("fail"); }, [&] { seen.push_back("unavailable"); });
    EXPECT_EQ(seen, std::vector<std::string>{"start"}) << "shown at once";
    Frames(29);
    EXPECT_EQ(seen.size(), 1u) << "still showing";
    Frames(2);
    EXPECT_EQ(seen, c.seen);
    EXPECT_EQ(platform::PlayerPrefs::GetInt("AdsShownCount", 0), c.adsShownCount);
    const auto calls = SdkCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0]["service"], "ads");
    EXPECT_EQ(calls[0]["call"], "ShowRewarded");
    EXPECT_EQ(calls[0]["args"]["placement"], "revive");
  }
  // A controller gone before the show ends hears nothing of it.
  ScriptAds(R"({"rewarded": "shown", "answerAfterMs": 100})");
  bool heard = false;
  {
    Ads::AdsPlayableController gone(config, &analytics);
    gone.TryShowReward(
        "revive", "", {}, [&] { heard = true; }, [&] { heard = true; }, {});
  }
  Frames(10);
  EXPECT_FALSE(heard);
  platform::Time::SetTimeScale(1.f);
}

TEST_F(StandInsTest, InterstitialsAnswerAsScripted) {
  RemoteConfig::GameAdsRemoteConfig config;
  GameAnalytics analytics;
  Ads::AdsPlayableController ads(config, &analytics);
  ScriptAds(R"({"interstitial": "unavailable"})");
  EXPECT_FALSE(ads.ShowInterstitial("level_fail").Result());
  EXPECT_TRUE(analytics.SentEvents().empty());
  EXPECT_TRUE(SdkCalls().empty()) << "nothing to show";

  ScriptAds(R"({"interstitial": "shown"})");
  EXPECT_TRUE(ads.ShowInterstitial("level_complete").Result());
  EXPECT_EQ(EventNames(analytics), std::vector<std::string>{"ad_interstitial_start"});

  ScriptAds(R"({"interstitial": "failed", "answerAfterMs": 200})");
  auto failed = ads.ShowInterstitial("level_restart");
  Frames(11);
  EXPECT_FALSE(failed.IsCompleted());
  Frames(2);
  ASSERT_TRUE(failed.IsCompletedSuccessfully());
  EXPECT_FALSE(failed.Result());
  const auto calls = SdkCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0]["call"], "ShowInterstitial");
  EXPECT_EQ(calls[0]["args"]["placement"], "level_restart");
  EXPECT_EQ(calls[0]["args"]["answer"], "failed");
  EXPECT_EQ(ads.Calls().size(), 3u);

  platform::ScopedLogCapture log(true);
  Ads::Service::DummyInterstitialProvider dummy;
  EXPECT_FALSE(dummy.ShowInterstitial("inside_level").Result());
  EXPECT_EQ(log.Count("Shown dummy interstitial for placement: inside_level"), 1);
}

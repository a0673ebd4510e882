// SPDX-License-Identifier: MIT
// The advertising and analytics entries as their callers use them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/Ads/AdsPlayableController.h"
#include "foundation/Ads/DummyInterstitialProvider.h"
#include "foundation/Analytics/GameAnalytics.h"
#include "foundation/RemoteConfig/GameAdsRemoteConfig.h"
#include "foundation/RemoteConfig/GameRemoteConfig.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "test_support/PrefsFixture.h"
#include "tests/foundation/RemoteConfig/ScriptedRemoteConfigProvider.h"

using Analytics::GameAnalytics;

namespace {

class StandInsTest : public test_support::PrefsEngineTest {
 protected:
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
  ads.RewardedAvailable = true;  // an advertisement arrives during the wait
  Frames(31);
  EXPECT_EQ(seen, (std::vector<std::string>{"start", "success"}));

  seen.clear();
  ads.RewardedAvailable = false;
  request("result_claim_x2");
  EXPECT_EQ(platform::Tween::KillById("RewardTimeOut_result_claim_x2"), 1);  // the caller gives up
  EXPECT_EQ(seen, std::vector<std::string>{"unavailable"});
  platform::Time::SetTimeScale(1.f);
}

TEST_F(StandInsTest, InterstitialsAnswerAtOnce) {
  RemoteConfig::GameAdsRemoteConfig config;
  GameAnalytics analytics;
  Ads::AdsPlayableController ads(config, &analytics);
  EXPECT_FALSE(ads.ShowInterstitial("level_fail").Result());
  EXPECT_TRUE(analytics.SentEvents().empty());
  ads.InterstitialAvailable = true;
  EXPECT_TRUE(ads.ShowInterstitial("level_complete").Result());
  EXPECT_EQ(EventNames(analytics), std::vector<std::string>{"ad_interstitial_start"});

  platform::ScopedLogCapture log(true);
  Ads::DummyInterstitialProvider dummy;
  EXPECT_FALSE(dummy.ShowInterstitial("inside_level").Result());
  EXPECT_EQ(log.Count("Shown dummy interstitial for placement: inside_level"), 1);
}

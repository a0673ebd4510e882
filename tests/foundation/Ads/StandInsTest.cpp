// SPDX-License-Identifier: MIT
// The analytics entry as its callers use it.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/RemoteConfig/GameRemoteConfig.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Sdk.h"
#include "platform/SdkSettings.h"
#include "platform/Time.h"
#include "platform/Tween.h"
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

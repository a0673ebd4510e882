// SPDX-License-Identifier: MIT
// The ad-mediation stand-in: each kind ready or not, shows ending shown or failed after the
// scripted answer time, and every show in the calls file.
#include <gtest/gtest.h>

#include <string>

#include "platform/SdkSettingsError.h"
#include "platform/Time.h"
#include "tests/platform/sdk/SdkTestSupport.h"

using namespace platform;
using sdk_test::SdkTest;

namespace {

TEST_F(SdkTest, AdsAreReadyAndShowAsScripted) {
  struct Case {
    const char* settings;
    bool interstitialReady;
    bool interstitialShown;
    bool rewardedReady;
    bool rewardedShown;
  };
  const Case cases[] = {
      {R"({})", true, true, true, true},
      {R"({"ads": {"interstitial": "failed"}})", true, false, true, true},
      {R"({"ads": {"rewarded": "failed"}})", true, true, true, false},
      {R"({"ads": {"interstitial": "unavailable", "rewarded": "unavailable"}})", false, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.settings);
    Configure(c.settings);
    auto& ads = Sdk::Ads();
    EXPECT_EQ(ads.IsInterstitialAvailable("level_complete"), c.interstitialReady);
    EXPECT_EQ(ads.IsRewardedAvailable("revive"), c.rewardedReady);
    auto interstitial = ads.ShowInterstitial("level_complete");
    auto rewarded = ads.ShowRewarded("revive");
    ASSERT_TRUE(interstitial.IsCompletedSuccessfully()) << "answers at once by default";
    ASSERT_TRUE(rewarded.IsCompletedSuccessfully());
    EXPECT_EQ(interstitial.Result(), c.interstitialShown);
    EXPECT_EQ(rewarded.Result(), c.rewardedShown);

    const auto calls = Calls();
    ASSERT_EQ(calls.size(), 2u) << "readiness is a read, the shows are recorded";
    EXPECT_EQ(calls[0],
              (nlohmann::json{
                  {"service", "ads"},
                  {"call", "ShowInterstitial"},
                  {"args",
                   {{"placement", "level_complete"},
                    {"answer", c.interstitialReady ? (c.interstitialShown ? "shown" : "failed") : "unavailable"}}}}));
    EXPECT_EQ(calls[1]["call"], "ShowRewarded");
    EXPECT_EQ(calls[1]["args"]["placement"], "revive");
  }
}

// The answer time is real time: a show ends after it also while the game is paused; -1 never
// ends.
TEST_F(SdkTest, AdShowsEndAfterTheAnswerTimeInRealTime) {
  Time::SetTimeScale(0.f);
  Configure(R"({"ads": {"answerAfterMs": 500}})");
  auto rewarded = Sdk::Ads().ShowRewarded("result_claim_x2");
  Frames(29);
  EXPECT_FALSE(rewarded.IsCompleted());
  Frames(2);
  ASSERT_TRUE(rewarded.IsCompletedSuccessfully());
  EXPECT_TRUE(rewarded.Result());

  Configure(R"({"ads": {"answerAfterMs": -1}})");
  auto never = Sdk::Ads().ShowInterstitial("level_fail");
  Frames(600);
  EXPECT_FALSE(never.IsCompleted());
  Time::SetTimeScale(1.f);
}

}  // namespace

namespace {

// The ads section alone can be scripted again while the other services run on.
TEST_F(SdkTest, TheAdsSectionAloneCanBeScriptedAgain) {
  Configure(R"({"ads": {"rewarded": "unavailable"}, "installReferrer": {"referrer": "x"}})");
  EXPECT_FALSE(Sdk::Ads().IsRewardedAvailable("revive"));
  IRemoteConfig* remote = &Sdk::RemoteConfig();
  Sdk::ConfigureAds(SdkSettings::Parse(R"({"ads": {"rewarded": "shown"}})", "test").ads);
  EXPECT_TRUE(Sdk::Ads().IsRewardedAvailable("revive"));
  EXPECT_EQ(&Sdk::RemoteConfig(), remote) << "the other services stay";
  EXPECT_EQ(Sdk::Settings().installReferrer.referrer, "x");
}

}  // namespace

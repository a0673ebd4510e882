// SPDX-License-Identifier: MIT
// The "ads" section as a short script of the ad-mediation stand-in (the "mediation" section's
// keys win where given), rescripting the running stand-in in place, and the platform's network
// stand-in (reachability and the probe's answers).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/SdkSettingsError.h"
#include "tests/platform/sdk/SdkTestSupport.h"

using namespace platform;
using sdk_test::SdkTest;

namespace {

const std::string kReward = "22222222222222222222222222222222";
const std::string kInter = "11111111111111111111111111111111";

class AdsScriptingTest : public SdkTest {
 protected:
  IMediationSdk& Start(const std::string& settings) {
    Configure(settings);
    auto& sdk = Sdk::Mediation();
    // The handlers are in place before InitializeSdk and before any request, so no answer can be
    // missed. They hold the fixture's pointer and are only usable while the fixture lives.
    sdk.RewardedLoaded.Subscribe([this](const std::string&) { events.push_back("rewardedLoaded"); });
    sdk.RewardedFailedToLoad.Subscribe(
        [this](const std::string&, const std::string&) { events.push_back("rewardedLoadFailed"); });
    sdk.RewardedFailedToPlay.Subscribe(
        [this](const std::string&, const std::string&) { events.push_back("rewardedPlayFailed"); });
    sdk.RewardedReceived.Subscribe(
        [this](const std::string&, const std::string&, float) { events.push_back("reward"); });
    sdk.RewardedClosed.Subscribe([this](const std::string&) { events.push_back("rewardedClosed"); });
    sdk.InterstitialLoaded.Subscribe([this](const std::string&) { events.push_back("interLoaded"); });
    // A failed load and a failed show of the interstitial both arrive here as "interFailed". Only
    // a preceding "interLoaded" tells them apart: "failed" gives both names, "unavailable" gives
    // "interFailed" alone.
    sdk.InterstitialFailed.Subscribe(
        [this](const std::string&, const std::string&) { events.push_back("interFailed"); });
    sdk.InterstitialDismissed.Subscribe([this](const std::string&) { events.push_back("interDismissed"); });
    sdk.RegisterRewardedUnits({kReward});
    sdk.RegisterInterstitialUnits({kInter});
    sdk.InitializeSdk({"", "info"});
    Frames(1);
    return sdk;
  }
  // Loads and, when loaded, shows each kind; the events until everything has answered.
  std::vector<std::string> LoadAndShow(IMediationSdk& sdk, int showFrames) {
    // Drops what earlier steps left, so the returned list holds this round only.
    events.clear();
    sdk.RequestRewarded(kReward, {});
    sdk.RequestInterstitial(kInter, "", "");
    Frames(1);
    // A unit that did not load is not shown, so it adds at most its load failure. With the load
    // scripted as "never" it adds nothing.
    if (sdk.HasRewarded(kReward)) sdk.ShowRewarded(kReward, "");
    if (sdk.IsInterstitialReady(kInter)) sdk.ShowInterstitial(kInter);
    Frames(showFrames);
    return events;
  }
  // Filled by the handlers from Start in the order of the answers. A test that checks a later
  // phase has to clear it first.
  std::vector<std::string> events;
};

}  // namespace

TEST_F(AdsScriptingTest, TheAdsSectionScriptsTheMediationOutcomesAndGivenMediationKeysWin) {
  struct Case {
    const char* settings;
    std::vector<std::string> events;
  };
  using V = std::vector<std::string>;
  // The rewarded unit is requested and shown before the interstitial, which is why its names come
  // first within the loads and within the shows.
  const Case cases[] = {
      {R"({})", V{"rewardedLoaded", "interLoaded", "reward", "rewardedClosed", "interDismissed"}},
      {R"({"ads": {"rewarded": "shown", "interstitial": "shown"}})",
       V{"rewardedLoaded", "interLoaded", "reward", "rewardedClosed", "interDismissed"}},
      {R"({"ads": {"rewarded": "failed", "interstitial": "failed"}})",
       V{"rewardedLoaded", "interLoaded", "rewardedPlayFailed", "interFailed"}},
      {R"({"ads": {"rewarded": "unavailable", "interstitial": "unavailable"}})",
       V{"rewardedLoadFailed", "interFailed"}},
      // The show takes its answer time: 500 ms is 30 frames; after 10 frames nothing has ended.
      {R"({"ads": {"answerAfterMs": 500}})", V{"rewardedLoaded", "interLoaded"}},
      {R"({"ads": {"answerAfterMs": -1}})", V{"rewardedLoaded", "interLoaded"}},
      // A given mediation key wins; the keys not given still follow the ads section.
      {R"({"ads": {"rewarded": "failed", "interstitial": "unavailable"},
           "mediation": {"rewarded": {"show": "shown"}, "interstitial": {"load": "loaded"}}})",
       V{"rewardedLoaded", "interLoaded", "reward", "rewardedClosed", "interDismissed"}},
      {R"({"ads": {"rewarded": "shown"}, "mediation": {"rewarded": {"load": "never"}}})",
       V{"interLoaded", "interDismissed"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.settings);
    auto& sdk = Start(c.settings);
    // Ten frames are about 167 ms, enough for shows that answer at once but short of the 500 ms
    // case, which therefore lists its two loads only.
    EXPECT_EQ(LoadAndShow(sdk, 10), c.events);
    Sdk::Reset();
  }
}

TEST_F(AdsScriptingTest, ConfigureAdsRescriptsTheRunningStandInInPlace) {
  auto& sdk = Start(R"({"ads": {"rewarded": "shown"}})");
  sdk.RequestRewarded(kReward, {});
  Frames(1);
  ASSERT_TRUE(sdk.HasRewarded(kReward));

  // Unavailable: what was loaded is dropped, and loads fail; the subscribers stay.
  Sdk::ConfigureAds(SdkSettings::Parse(R"({"ads": {"rewarded": "unavailable"}})", "test").ads);
  // The reference taken from Start is used across both rescripts, which holds only as long as
  // ConfigureAds keeps the same object, its subscribers and its initialized state.
  EXPECT_EQ(&Sdk::Mediation(), &sdk) << "the same stand-in";
  EXPECT_TRUE(sdk.IsSdkInitialized());
  EXPECT_FALSE(sdk.HasRewarded(kReward));
  events.clear();
  sdk.RequestRewarded(kReward, {});
  Frames(1);
  EXPECT_EQ(events, std::vector<std::string>{"rewardedLoadFailed"});

  // Available again: the next request loads.
  Sdk::ConfigureAds(SdkSettings::Parse(R"({"ads": {"rewarded": "failed"}})", "test").ads);
  EXPECT_FALSE(sdk.HasRewarded(kReward)) << "nothing loads without a request";
  events.clear();
  sdk.RequestRewarded(kReward, {});
  Frames(1);
  ASSERT_TRUE(sdk.HasRewarded(kReward));
  sdk.ShowRewarded(kReward, "");
  Frames(2);
  // The script "failed" concerns the show and not the load: the request still succeeds, and the
  // failure comes after ShowRewarded.
  EXPECT_EQ(events, (std::vector<std::string>{"rewardedLoaded", "rewardedPlayFailed"}));
}

TEST_F(AdsScriptingTest, TheNetworkStandInAnswersProbesAsScriptedAndRecordsThem) {
  struct Case {
    const char* settings;
    bool reachable;
    SdkSettings::Network::Probe probe;
    int framesBefore;    // frames after which no answer has come yet
    int framesToAnswer;  // further frames by which it has
    bool answer;
  };
  using Probe = SdkSettings::Network::Probe;
  const Case cases[] = {
      {R"({})", true, Probe::Answered, 0, 1, true},
      {R"({"network": {"probe": "answered", "reachable": false}})", false, Probe::Answered, 0, 1, true},
      // 1 s of real time: unanswered after 50 frames, ended after 70.
      {R"({"network": {"probe": "unanswered"}})", true, Probe::Unanswered, 50, 20, false},
      {R"({"network": {"probe": "real"}})", true, Probe::Real, 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.settings);
    Configure(c.settings);
    auto& network = Sdk::Network();
    // Reachability and the probe's answer are scripted apart: the second case is unreachable and
    // its probe still answers true.
    EXPECT_EQ(network.IsInternetReachable(), c.reachable);
    EXPECT_EQ(network.ProbeMode(), c.probe);
    // With "real" there is no scripted answer to wait for, so only the mode and reachability are
    // checked.
    if (c.probe == Probe::Real) continue;
    // The argument is the time limit in seconds. An unanswered probe completes with false once it
    // has run out, here after about 60 frames, between the checks at 50 and 70.
    auto answer = network.AnswerProbe(1.0);
    EXPECT_FALSE(answer.IsCompleted()) << "never inside the call";
    Frames(c.framesBefore);
    EXPECT_FALSE(answer.IsCompleted());
    Frames(c.framesToAnswer);
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_EQ(answer.Result(), c.answer);
    const auto calls = Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back()["service"], "network");
    EXPECT_EQ(calls.back()["call"], "Probe");
    EXPECT_EQ(calls.back()["args"]["answer"], c.answer ? "answered" : "unanswered");
  }
}

TEST_F(AdsScriptingTest, BadNetworkKeysNameTheKey) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"network": {"probe": "maybe"}})", "Key 'network.probe'"},
      {R"({"network": {"reachable": 1}})", "Key 'network.reachable'"},
      {R"({"network": {"airplane": true}})", "Unknown key 'network.airplane'"},
  };
  for (const auto& [json, message] : cases) {
    SCOPED_TRACE(json);
    try {
      SdkSettings::Parse(json, "test");
      ADD_FAILURE() << "accepted";
    } catch (const SdkSettingsError& e) {
      // The message is searched for the full dotted key, so the wording around it may change. An
      // exception of another type is not caught here and fails the test.
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
}

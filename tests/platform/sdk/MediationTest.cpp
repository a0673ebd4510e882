// SPDX-License-Identifier: MIT
// The ad-mediation SDK stand-in: start-up, per-unit loads and shows answering as scripted, in
// order on later frames, impressions per show, and a calls file without the account's ids.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/SdkSettingsError.h"
#include "platform/Time.h"
#include "tests/platform/sdk/SdkTestSupport.h"

using namespace platform;
using sdk_test::SdkTest;

namespace {

const std::string kInter = "11111111111111111111111111111111";
const std::string kReward = "22222222222222222222222222222222";
const std::string kBanner = "33333333333333333333333333333333";
// Passed only to InitializeSdk and registered as no unit, so finding it in the calls file can only
// mean that the start-up call wrote it out.
const std::string kAccountUnit = "feedfacefeedfacefeedfacefeedface";

class MediationTest : public SdkTest {
 protected:
  // Configures, starts the SDK with the units registered and writes every event to `events`.
  IMediationSdk& Start(const std::string& settings) {
    Configure(settings);
    auto& sdk = Sdk::Mediation();
    // Subscribes before InitializeSdk so that no event is missed. The loops call Start repeatedly
    // on one fixture, and a listener left over from an earlier round would show up as doubled
    // entries in the exact lists.
    Listen(sdk);
    sdk.RegisterRewardedUnits({kReward});
    sdk.RegisterInterstitialUnits({kInter});
    sdk.RegisterBannerUnits({kBanner});
    sdk.InitializeSdk({kAccountUnit, "debug"});
    EXPECT_FALSE(sdk.IsSdkInitialized()) << "never inside the call";
    Frames(1);
    EXPECT_TRUE(sdk.IsSdkInitialized());
    // Drops the "initialized" entry, so a test's expected list begins with its own first request.
    events.clear();
    return sdk;
  }

  // Turns events into strings. Failures carry their error text after a colon, which lets the
  // tables tell a failed load from a failed show even where both raise InterstitialFailed. The
  // listeners capture the fixture, so it has to outlive their use; TearDown resets the SDK while
  // the vectors still exist.
  void Listen(IMediationSdk& sdk) {
    sdk.SdkInitialized.Subscribe([this] { events.push_back("initialized"); });
    sdk.RewardedLoaded.Subscribe([this](const std::string&) { events.push_back("rewardedLoaded"); });
    sdk.RewardedFailedToLoad.Subscribe(
        [this](const std::string&, const std::string& e) { events.push_back("rewardedLoadFailed:" + e); });
    sdk.RewardedFailedToPlay.Subscribe(
        [this](const std::string&, const std::string& e) { events.push_back("rewardedPlayFailed:" + e); });
    sdk.RewardedShown.Subscribe([this](const std::string&) { events.push_back("rewardedShown"); });
    sdk.RewardedClosed.Subscribe([this](const std::string&) { events.push_back("rewardedClosed"); });
    sdk.RewardedReceived.Subscribe(
        [this](const std::string&, const std::string&, float) { events.push_back("reward"); });
    sdk.InterstitialLoaded.Subscribe([this](const std::string&) { events.push_back("interLoaded"); });
    sdk.InterstitialFailed.Subscribe(
        [this](const std::string&, const std::string& e) { events.push_back("interFailed:" + e); });
    sdk.InterstitialShown.Subscribe([this](const std::string&) { events.push_back("interShown"); });
    sdk.InterstitialDismissed.Subscribe([this](const std::string&) { events.push_back("interDismissed"); });
    sdk.BannerLoaded.Subscribe([this](const std::string&, float) { events.push_back("bannerLoaded"); });
    sdk.BannerFailed.Subscribe(
        [this](const std::string&, const std::string& e) { events.push_back("bannerFailed:" + e); });
    // The unit's first character is enough to tell the units apart: "impression:1" is the
    // interstitial and "impression:2" the rewarded one. The full data goes to a separate vector
    // for tests that check its fields.
    sdk.ImpressionTracked.Subscribe([this](const std::string& unit, const MediationImpressionData& data) {
      events.push_back("impression:" + unit.substr(0, 1));
      impressions.push_back(data);
    });
  }

  std::vector<std::string> events;
  // Start does not clear this vector, so its size counts impressions over the whole test.
  std::vector<MediationImpressionData> impressions;
};

using Events = std::vector<std::string>;

TEST_F(MediationTest, LoadsAndShowsAnswerAsScriptedInOrder) {
  struct Case {
    const char* settings;
    Events interstitial;  // load, then show
    Events rewarded;
  };
  // An early close leaves the interstitial list unchanged but removes "reward" from the rewarded
  // one. With rewardLateMs the reward is still paid, only after the close. A failed show has no
  // impression, and a show after a failed load ends in "No ad loaded" instead of the scripted
  // loadError.
  const Case cases[] = {
      {R"({})",
       {"interLoaded", "interShown", "impression:1", "interDismissed"},
       {"rewardedLoaded", "rewardedShown", "impression:2", "reward", "rewardedClosed"}},
      {R"({"mediation": {"interstitial": {"show": "closedEarly"}, "rewarded": {"show": "closedEarly"}}})",
       {"interLoaded", "interShown", "impression:1", "interDismissed"},
       {"rewardedLoaded", "rewardedShown", "impression:2", "rewardedClosed"}},
      {R"({"mediation": {"interstitial": {"show": "fails"}, "rewarded": {"show": "fails"}, "showError": "boom"}})",
       {"interLoaded", "interFailed:boom"},
       {"rewardedLoaded", "rewardedPlayFailed:boom"}},
      {R"({"mediation": {"rewarded": {"rewardLateMs": 500}}})",
       {"interLoaded", "interShown", "impression:1", "interDismissed"},
       {"rewardedLoaded", "rewardedShown", "impression:2", "rewardedClosed", "reward"}},
      {R"({"mediation": {"interstitial": {"load": "failed"}, "rewarded": {"load": "failed"}, "loadError": "none"}})",
       {"interFailed:none", "interFailed:No ad loaded"},
       {"rewardedLoadFailed:none", "rewardedPlayFailed:No ad loaded"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.settings);
    auto& sdk = Start(c.settings);
    sdk.RequestInterstitial(kInter, "", "");
    EXPECT_TRUE(events.empty()) << "answers never come inside the call";
    // The load has to answer before the show is asked for, or the show would find no
    // advertisement.
    Frames(1);
    sdk.ShowInterstitial(kInter);
    Frames(3);
    EXPECT_EQ(events, c.interstitial);
    EXPECT_FALSE(sdk.IsInterstitialReady(kInter)) << "a show uses the advertisement up";

    // The rewarded half is compared with its own list, so the interstitial entries must go first.
    events.clear();
    sdk.RequestRewarded(kReward, {});
    Frames(1);
    sdk.ShowRewarded(kReward, "");
    // Long enough for the late reward: 500 ms is 30 frames at 60 per second, and 40 frames are
    // about 667 ms.
    Frames(40);
    EXPECT_EQ(events, c.rewarded);
    EXPECT_FALSE(sdk.HasRewarded(kReward));
  }
}

TEST_F(MediationTest, LoadsAndShowsWaitTheirScriptedRealTime) {
  // Stops scaled time, so the waits below can only end if they are counted in real time.
  Time::SetTimeScale(0.f);
  auto& sdk =
      Start(R"({"mediation": {"rewarded": {"loadAfterMs": 500, "showAfterMs": 1000}, "banner": {"load": "failed"}}})");
  sdk.RequestRewarded(kReward, {});
  sdk.RequestRewarded(kReward, {});
  // 29 frames are about 483 ms, just short of the 500 ms load. The two frames that follow reach
  // about 517 ms, which leaves one frame of slack for rounding.
  Frames(29);
  EXPECT_FALSE(sdk.HasRewarded(kReward));
  Frames(2);
  EXPECT_TRUE(sdk.HasRewarded(kReward));
  EXPECT_EQ(events, Events{"rewardedLoaded"}) << "a second request while loading does not answer twice";
  // The repeated request must not stack up a second advertisement or reward either.
  ASSERT_EQ(sdk.AvailableRewards(kReward).size(), 1u);
  sdk.ShowRewarded(kReward, "");
  // The show lasts 1000 ms, or 60 frames. After 58 it has been shown and counted but not closed;
  // four more frames pass the end.
  Frames(58);
  EXPECT_EQ(events, (Events{"rewardedLoaded", "rewardedShown", "impression:2"}));
  Frames(4);
  EXPECT_EQ(events.back(), "rewardedClosed");

  events.clear();
  sdk.RequestBanner(kBanner, {});
  Frames(1);
  // The script gives no loadError, so this is the default text for a failed load.
  EXPECT_EQ(events, Events{"bannerFailed:No fill"});
  Time::SetTimeScale(1.f);
}

TEST_F(MediationTest, BeforeStartUpAndForUnknownUnitsCallsAreRefused) {
  // -1 means the start-up never finishes, which keeps the SDK in its uninitialized state however
  // many frames run.
  Configure(R"({"mediation": {"initAfterMs": -1}})");
  auto& sdk = Sdk::Mediation();
  Listen(sdk);
  sdk.RegisterInterstitialUnits({kInter});
  sdk.InitializeSdk({kAccountUnit, "info"});
  sdk.RequestInterstitial(kInter, "", "");
  sdk.ShowRewarded(kReward, "");
  Frames(10);
  EXPECT_FALSE(sdk.IsSdkInitialized());
  EXPECT_TRUE(events.empty());
  const auto calls = Calls();
  // Refused calls are recorded too: registration, InitializeSdk, the request and the show make
  // four, so index 2 is the interstitial request.
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[2]["args"]["refused"], "SDK not initialized");

  auto& started = Start("{}");
  started.RequestInterstitial("44444444444444444444444444444444", "", "");
  Frames(2);
  // A refusal raises no failure event; it can be seen only in the calls file.
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(Calls().back()["args"]["refused"], "ad unit not registered");
}

TEST_F(MediationTest, ImpressionsCarryTheScriptedValuesAndTheUnit) {
  // A null in the script must arrive as an empty optional rather than zero, and the escaped quotes
  // in the network name must survive parsing.
  auto& sdk = Start(R"({"mediation": {"impression": {"networkName": "Net \"A\"", "revenue": null,
      "priority": null, "impressionId": "imp-1", "country": "DE"}}})");
  sdk.RequestInterstitial(kInter, "", "");
  Frames(1);
  sdk.ShowInterstitial(kInter);
  Frames(2);
  ASSERT_EQ(impressions.size(), 1u);
  EXPECT_EQ(impressions[0].adUnitId, kInter);
  EXPECT_EQ(impressions[0].networkName, "Net \"A\"");
  EXPECT_EQ(impressions[0].impressionId, "imp-1");
  EXPECT_EQ(impressions[0].country, "DE");
  EXPECT_FALSE(impressions[0].publisherRevenue.has_value());
  EXPECT_FALSE(impressions[0].adGroupPriority.has_value());
}

TEST_F(MediationTest, ConsentAndAccountIdsAreRecordedWithoutTheIds) {
  auto& sdk = Start("{}");
  sdk.ReportApplicationOpen("1234567890");
  sdk.GrantConsent();
  EXPECT_EQ(sdk.ConsentStatus(), MediationConsentStatus::Granted);
  sdk.RevokeConsent();
  EXPECT_EQ(sdk.ConsentStatus(), MediationConsentStatus::Revoked);
  // Searches the raw text instead of parsed fields, so an id that slipped into an unexpected field
  // is caught as well.
  const std::string file = test_support::ReadFile(Sdk::CallsFilePath());
  EXPECT_EQ(file.find(kAccountUnit), std::string::npos);
  EXPECT_EQ(file.find("1234567890"), std::string::npos);
  const auto calls = Calls();
  // Start records three registrations first, which puts InitializeSdk at index 3. Comparing the
  // whole object also fails on an extra field, and "<set>" shows that an id was given without
  // revealing it.
  EXPECT_EQ(calls[3], (nlohmann::json{{"service", "mediation"},
                                      {"call", "InitializeSdk"},
                                      {"args", {{"adUnitId", "<set>"}, {"logLevel", "debug"}}}}));
  EXPECT_EQ(calls[4]["args"]["storeAppId"], "<set>");
  EXPECT_EQ(calls[5]["call"], "GrantConsent");
  EXPECT_EQ(calls[6]["call"], "RevokeConsent");
}

TEST_F(MediationTest, BadMediationSettingsAreErrorsNamingTheKey) {
  // Some keys are valid elsewhere: rewardLateMs belongs to rewarded, not interstitial, and show is
  // not accepted for banner. For initAfterMs, -1 is allowed but -2 is not.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"mediation": {"rewarded": {"show": "maybe"}}})", "mediation.rewarded.show"},
      {R"({"mediation": {"banner": {"show": "shown"}}})", "mediation.banner.show"},
      {R"({"mediation": {"interstitial": {"rewardLateMs": 5}}})", "mediation.interstitial.rewardLateMs"},
      {R"({"mediation": {"impression": {"revenue": "1.5"}}})", "mediation.impression.revenue"},
      {R"({"mediation": {"impression": {"priority": 1.5}}})", "mediation.impression.priority"},
      {R"({"mediation": {"initAfterMs": -2}})", "mediation.initAfterMs"},
      {R"({"mediation": {"appId": "x"}})", "mediation.appId"},
  };
  for (const auto& [settings, key] : cases) {
    SCOPED_TRACE(settings);
    try {
      SdkSettings::Parse(settings, "test");
      ADD_FAILURE() << "accepted";
    } catch (const SdkSettingsError& e) {
      EXPECT_NE(std::string(e.what()).find(key), std::string::npos) << e.what();
    }
  }
}

}  // namespace

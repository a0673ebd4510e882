// SPDX-License-Identifier: MIT
// The game's ads entry as the windows use it, composed by its installers over the real ads
// framework, the mediation adapter and the SDK stand-ins (the connectivity check answered by
// the stand-in network): rewarded requests and their bounded wait, interstitials, the dummy
// provider and the data-sharing choice handed to the SDK.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/RemoteConfig/GameAdsRemoteConfig.h"
#include "platform/Assets.h"
#include "platform/DiContainer.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Sdk.h"
#include "platform/SdkSettings.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "services/ads/Ads/Service/AdsInstaller.h"
#include "services/ads/Ads/Service/AdsPlayableController.h"
#include "services/ads/Ads/Service/DummyInterstitialProvider.h"
#include "services/analytics/Analytics/GameAnalytics.h"
#include "services/consent/GDPR/GdprController.h"
#include "services/consent/GDPR/GdprInstance.h"
#include "services/consent/GDPR/GdprLinksSettings.h"
#include "services/consent/GDPR/GdprModel.h"
#include "services/consent/GDPR/IAsyncProcessor.h"
#include "services/consent/GDPR/PreferencesDataStorage.h"
#include "services/consent/GDPR/WWWTask.h"
#include "test_support/GameAssetsFixture.h"
#include "test_support/TempDir.h"
#include "tests/foundation/RemoteConfig/ScriptedRemoteConfigProvider.h"

namespace {

using Ads::Service::AdsPlayableController;

class AdsEntryTest : public test_support::GameAssetsTest {
 protected:
  void SetUp() override {
    GameAssetsTest::SetUp();
    platform::Sdk::Reset();
  }
  void TearDown() override {
    platform::Time::SetTimeScale(1.f);
    container_.reset();
    platform::Sdk::Reset();
    GameAssetsTest::TearDown();
  }

  /// The entry composed as the game scene composes it, over the SDK stand-ins scripted by
  /// `sdk`, with "revive" the one rewarded and "level_complete" the one interstitial placement,
  /// all interstitial time-outs 0 and the reward time-out `timeout`; stepped until the SDK has
  /// started, the connectivity check has answered and the first loads have answered.
  AdsPlayableController& Start(const std::string& sdk, float timeout = 10.f) {
    platform::Sdk::Configure(platform::SdkSettings::Parse(sdk, "test"));
    remote_.rewardedEnabled = remote_.interEnabled = true;
    remote_.rewardedPlacements = R"({"value": ["revive"]})";
    remote_.interPlacements = R"({"value": ["level_complete"]})";
    remote_.bannerPlacements = R"({"value": []})";
    remote_.rewardTimeoutDuration = timeout;
    remote_.Construct(provider_);
    Frames(1);
    container_ = std::make_unique<platform::DiContainer>();
    auto& c = *container_;
    c.Bind<RemoteConfig::GameAdsRemoteConfig>().FromInstance(remote_);
    c.Bind<Analytics::GameAnalytics>().AsSingle();
    c.Install<Ads::Service::AdsInstaller>();
    c.Bind<AdsPlayableController>().AsSingle();
    auto& ads = c.Resolve<AdsPlayableController>();
    ads.Initialize();
    Frames(3);
    return ads;
  }
  Analytics::GameAnalytics& GameAnalytics() { return container_->Resolve<Analytics::GameAnalytics>(); }

  /// A rewarded request whose callbacks are written to `seen`.
  void Request(AdsPlayableController& ads, const std::string& tweenId = "") {
    ads.TryShowReward(
        "revive", tweenId, [this] { seen.push_back("start"); }, [this] { seen.push_back("success"); },
        [this] { seen.push_back("fail"); }, [this] { seen.push_back("unavailable"); });
  }

  static std::vector<nlohmann::json> SdkCalls() {
    std::vector<nlohmann::json> calls;
    std::istringstream lines(test_support::ReadFile(platform::Sdk::CallsFilePath()));
    for (std::string line; std::getline(lines, line);) calls.push_back(nlohmann::json::parse(line));
    return calls;
  }
  static int CountCalls(const char* service, const char* call) {
    int n = 0;
    for (const auto& c : SdkCalls()) n += c["service"] == service && c["call"] == call ? 1 : 0;
    return n;
  }

  test_remote::ScriptedRemoteConfigProvider provider_;
  RemoteConfig::GameAdsRemoteConfig remote_;
  std::unique_ptr<platform::DiContainer> container_;
  std::vector<std::string> seen;
};

using Seen = std::vector<std::string>;

}  // namespace

// Ready at the call: shown at once and no wait; the show's end (its close, then a second of real
// time for a late reward) decides the callback, also while the game is paused.
TEST_F(AdsEntryTest, AnAdvertisementReadyAtTheCallIsShownAtOnceAndEndsAsTheShowDoes) {
  struct Case {
    const char* sdk;
    Seen seen;
    int adsShownCount;
  };
  const Case cases[] = {
      {R"({"ads": {"rewarded": "shown", "answerAfterMs": 500}})", {"start", "success"}, 1},
      {R"({"ads": {"rewarded": "failed", "answerAfterMs": 500}})", {"start", "fail"}, 0},
      {R"({"mediation": {"rewarded": {"show": "closedEarly", "showAfterMs": 500}}})", {"start", "fail"}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sdk);
    seen.clear();
    auto& ads = Start(c.sdk);
    platform::Time::SetTimeScale(0.f);
    ASSERT_TRUE(ads.RewardedAvailable("revive"));
    Request(ads);
    EXPECT_EQ(seen, Seen{"start"});
    EXPECT_FALSE(platform::Tween::IsTweening("RewardTimeOut_revive")) << "no wait";
    Frames(20);
    EXPECT_EQ(seen, Seen{"start"}) << "still showing";
    Frames(120);
    EXPECT_EQ(seen, c.seen);
    EXPECT_EQ(platform::PlayerPrefs::GetInt("AdsShownCount", 0), c.adsShownCount);
    EXPECT_EQ(CountCalls("mediation", "ShowRewarded"), 1);
    platform::Time::SetTimeScale(1.f);
    container_.reset();
    platform::PlayerPrefs::DeleteAll();
  }
}

// None ready: the wait runs the remote time-out in real time (a paused game or slow motion does
// not stretch it) and ends in one onUnavailable.
TEST_F(AdsEntryTest, NoneReadyWithinTheTimeOutEndsInOneUnavailableAfterItInRealTime) {
  for (const float timeScale : {1.f, 0.f, 0.25f}) {
    SCOPED_TRACE(timeScale);
    seen.clear();
    auto& ads = Start(R"({"ads": {"rewarded": "unavailable"}})", 3.f);
    platform::Time::SetTimeScale(timeScale);
    Request(ads);
    EXPECT_TRUE(platform::Tween::IsTweening("RewardTimeOut_revive"));
    Frames(175);  // 2.92 s
    EXPECT_TRUE(seen.empty());
    Frames(10);
    EXPECT_EQ(seen, Seen{"unavailable"});
    Frames(120);
    EXPECT_EQ(seen, Seen{"unavailable"}) << "once";
    platform::Time::SetTimeScale(1.f);
    container_.reset();
  }
}

// Once a registered consent controller holds an accepted policy, its stored advertisement answer
// decides, whatever the setting says; before the acceptance the setting still does.
TEST_F(AdsEntryTest, TheDataSharingChoiceIsTheStoredConsentAnswerOnceThereIsOne) {
  struct Case {
    const char* name;
    bool accepted;
    bool shareAds;
    const char* settings;
    const char* call;
  };
  const Case cases[] = {{"accepted, sharing", true, true, R"({"shareDataWithoutConsent": false})", "GrantConsent"},
                        {"accepted, not sharing", true, false, R"({"shareDataWithoutConsent": true})", "RevokeConsent"},
                        {"not answered yet", false, true, R"({"shareDataWithoutConsent": false})", "RevokeConsent"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::PlayerPrefs::DeleteAll();
    auto model = std::make_shared<GDPR::GdprModel>(std::make_shared<GDPR::PreferencesDataStorage>());
    model->SetShareAdvertisementData(c.shareAds);
    model->SetAcceptPrivacyPolicy(c.accepted);
    GDPR::FireAndForgetProcessor processor;
    auto www = std::make_shared<GDPR::WWWTask>(processor);
    GDPR::GdprInstance::Set(
        std::make_shared<GDPR::GdprController>(model, www, GDPR::GdprLinksSettings::LoadOrDefault(), nullptr));
    std::ofstream(platform::Assets::Root() / "Settings/AdsSettings.json") << c.settings;
    Start(R"({})");
    EXPECT_GE(CountCalls("mediation", c.call), 1);
    EXPECT_EQ(CountCalls("mediation", std::string(c.call) == "GrantConsent" ? "RevokeConsent" : "GrantConsent"), 0);
    container_.reset();
    GDPR::GdprInstance::Reset();
  }
}

TEST_F(AdsEntryTest, OneReadyDuringTheWaitIsShownAtTheNextCheckAndNeverReportsUnavailable) {
  // The first load answers 2.5 s after it was asked, right at the request.
  auto& ads = Start(R"({"mediation": {"rewarded": {"loadAfterMs": 2500}}})");
  Request(ads);
  ASSERT_TRUE(seen.empty());
  Frames(147);  // 2.45 s into the wait
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(engine().RunUntil([&] { return !seen.empty(); }, 60, test_support::kFrame)) << "within a second";
  EXPECT_EQ(seen, Seen{"start"});
  EXPECT_FALSE(platform::Tween::IsTweening("RewardTimeOut_revive")) << "the wait is over";
  Frames(120);
  EXPECT_EQ(seen, (Seen{"start", "success"}));
  Frames(600);
  EXPECT_EQ(seen, (Seen{"start", "success"})) << "never unavailable";
}

TEST_F(AdsEntryTest, KillingTheWaitByItsIdReportsUnavailableAtOnce) {
  struct Case {
    const char* tweenId;
    const char* killed;
  };
  const Case cases[] = {
      {"RewardTimeOut_revive", "RewardTimeOut_revive"},
      {"", "RewardTimeOut_revive"},  // an empty id is registered under the placement's
      {"mine", "mine"},
  };
  auto& ads = Start(R"({"ads": {"rewarded": "unavailable"}})");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tweenId);
    seen.clear();
    Request(ads, c.tweenId);
    Frames(30);
    EXPECT_EQ(platform::Tween::KillById(c.killed), 1);
    EXPECT_EQ(seen, Seen{"unavailable"});
    Frames(700);
    EXPECT_EQ(seen, Seen{"unavailable"}) << "nothing when the wait would have ended";
  }
}

// A callback that throws is logged; the request has its outcome, so onFail does not follow.
TEST_F(AdsEntryTest, AThrowingCallbackIsLoggedAndNoOtherCallbackFollows) {
  auto& ads = Start(R"({"ads": {"rewarded": "shown"}})");
  platform::ScopedLogCapture log(true);
  ads.TryShowReward(
      "revive", "", [this] { seen.push_back("start"); },
      [this] {
        seen.push_back("success");
        throw std::runtime_error("the window is gone");
      },
      [this] { seen.push_back("fail"); }, [this] { seen.push_back("unavailable"); });
  Frames(120);
  EXPECT_EQ(seen, (Seen{"start", "success"}));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "ShowRewarded Exception: 'the window is gone':"));

  seen.clear();
  Frames(700);  // the next rewarded one has loaded
  ads.TryShowReward(
      "revive", "", [] { throw std::runtime_error("no button"); }, [this] { seen.push_back("success"); },
      [this] { seen.push_back("fail"); }, [this] { seen.push_back("unavailable"); });
  Frames(120);
  EXPECT_EQ(seen, Seen{"success"}) << "the show goes on after a throwing onStartShow";
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "ShowRewarded Exception: 'no button':"));
}

TEST_F(AdsEntryTest, ShowRewardedForAnUnlistedPlacementIsFalseWithoutAShow) {
  auto& ads = Start(R"({})");
  auto shown = ads.ShowRewarded("shop_reward");
  ASSERT_TRUE(shown.IsCompleted());
  EXPECT_FALSE(shown.Result());
  EXPECT_EQ(CountCalls("mediation", "ShowRewarded"), 0);
}

TEST_F(AdsEntryTest, InterstitialsAreShownForListedPlacementsWithTheirStartEvent) {
  auto& ads = Start(R"({"ads": {"interstitial": "shown"}})");
  auto unlisted = ads.ShowInterstitial("level_fail");
  ASSERT_TRUE(unlisted.IsCompleted());
  EXPECT_FALSE(unlisted.Result());
  for (const auto& e : GameAnalytics().SentEvents()) EXPECT_NE(e.eventName, "ad_interstitial_start");
  EXPECT_EQ(CountCalls("mediation", "ShowInterstitial"), 0);

  auto listed = ads.ShowInterstitial("level_complete");
  Frames(5);
  ASSERT_TRUE(listed.IsCompleted());
  EXPECT_TRUE(listed.Result());
  int starts = 0;
  for (const auto& e : GameAnalytics().SentEvents())
    if (e.eventName == "ad_interstitial_start") {
      ++starts;
      EXPECT_EQ(e.parameters.at("placement"), "level_complete");
    }
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(CountCalls("mediation", "ShowInterstitial"), 1);
}

TEST_F(AdsEntryTest, TheDummyProviderShowsNothingAndLogsThePlacement) {
  platform::ScopedLogCapture log(true);
  Ads::Service::DummyInterstitialProvider dummy;
  auto shown = dummy.ShowInterstitial("inside_level");
  ASSERT_TRUE(shown.IsCompleted());
  EXPECT_FALSE(shown.Result());
  EXPECT_EQ(log.Count("Shown dummy interstitial for placement: inside_level"), 1);
}

// Without a consent answer the SDK gets the ads settings' choice, which defaults to not granted.
TEST_F(AdsEntryTest, TheDataSharingChoiceIsTheSettingWithoutAConsentAnswer) {
  struct Case {
    const char* settings;  // "" keeps the file of the repository
    const char* call;
  };
  const Case cases[] = {{"", "RevokeConsent"},
                        {R"({"shareDataWithoutConsent": true})", "GrantConsent"},
                        {R"({"shareDataWithoutConsent": "yes"})", "RevokeConsent"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.settings);
    if (*c.settings != '\0') std::ofstream(platform::Assets::Root() / "Settings/AdsSettings.json") << c.settings;
    Start(R"({})");
    EXPECT_GE(CountCalls("mediation", c.call), 1);
    EXPECT_EQ(CountCalls("mediation", std::string(c.call) == "GrantConsent" ? "RevokeConsent" : "GrantConsent"), 0);
    container_.reset();
  }
}

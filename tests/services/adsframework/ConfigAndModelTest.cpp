// SPDX-License-Identifier: MIT
// The configuration record and its placement lists, the process-wide model, the event
// forwarding and the null adapter.
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "services/adsframework/Ads/Service/Analytics/IAdsAnalyticsService.h"
#include "services/adsframework/Ads/Service/Analytics/IAdsCommonAnalyticsTrackable.h"
#include "services/adsframework/Ads/Service/Display/DefaultAdsAdapter.h"
#include "services/adsframework/Ads/Service/Utils/AdsPerformTracker.h"
#include "tests/services/adsframework/AdsFrameworkFixture.h"

using Ads::Service::Analytics::AdsAnalyticsService;
using Ads::Service::Analytics::CommonAdsAnalyticsService;
using Ads::Service::Config::AdsConfig;
using Ads::Service::Model::AdsModelInstaller;
using Ads::Service::Model::InternalAdsServiceModel;
using ads_test::RecordedEvent;
using ads_test::RecordingSink;

namespace {

// Checks the framework's data side without scene components: parsing placement lists, the
// process-wide model with its fallbacks, event forwarding, saved show counters and the null
// adapter. Neither an adapter nor a sink is installed beforehand, so a test sees the defaults
// until it installs something itself. Because the model is shared by the whole process, it is
// reset both before and after each test.
class AdsModelTest : public test_support::PrefsEngineTest {
 protected:
  void SetUp() override {
    PrefsEngineTest::SetUp();
    ads_test::ResetFramework();
  }
  void TearDown() override {
    // The reset runs while the engine is still up, in the reverse order of SetUp.
    ads_test::ResetFramework();
    PrefsEngineTest::TearDown();
  }
};

}  // namespace

TEST_F(AdsModelTest, PlacementTextsParseIntoListsAndABadTextGivesNoListAndAnErrorLine) {
  struct Case {
    const char* name;
    const char* text;
    bool present;
    bool errorLine;
  };
  // An empty text counts as "not configured" and gives no list silently, while a text that is
  // present but unusable also gives no list and logs an error. One wrong element spoils the whole
  // list: ["revive",3] does not yield "revive" alone.
  const Case cases[] = {
      {"a list", R"({"value":["revive","shop_reward"]})", true, false},
      {"an empty list", R"({"value":[]})", true, false},
      {"an empty text", "", false, false},
      {"not JSON", R"({"value":["revive")", false, true},
      {"no value member", R"({"names":["revive"]})", false, true},
      {"a number in the list", R"({"value":["revive",3]})", false, true},
      {"an array, not an object", R"(["revive"])", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::ScopedLogCapture log(true);
    AdsConfig config;
    config.rewardPlacements = c.text;
    config.interPlacements = R"({"value":["level_complete"]})";
    // OnEnable turns each raw text, such as rewardPlacements, into its parsed optional list, here
    // RewardedPlacements. It must not throw even on malformed JSON.
    ASSERT_NO_THROW(config.OnEnable());
    EXPECT_EQ(config.RewardedPlacements.has_value(), c.present);
    EXPECT_EQ(log.Contains(platform::LogLevel::Error, "'rewardPlacements' is not a placement list"), c.errorLine);
    // A bad text never keeps the other lists from being read.
    ASSERT_TRUE(config.InterPlacements.has_value());
    EXPECT_TRUE(config.InterPlacements->HasPlacement("level_complete"));
    // The banner text was never set, so its list stays absent whatever the rewarded text holds.
    EXPECT_FALSE(config.BannerPlacements.has_value());
  }
}

TEST_F(AdsModelTest, APlacementMatchesOnlyItsExactText) {
  auto config = AdsConfig::CreateEmpty();
  config->rewardPlacements = R"({"value":["revive"]})";
  config->OnEnable();
  // The free HasPlacement takes the optional list itself, so callers need not check for presence
  // first; an absent list simply answers false.
  EXPECT_TRUE(Ads::Service::Config::HasPlacement(config->RewardedPlacements, "revive"));
  EXPECT_FALSE(Ads::Service::Config::HasPlacement(config->RewardedPlacements, "Revive"));
  EXPECT_FALSE(Ads::Service::Config::HasPlacement(config->RewardedPlacements, ""));
  EXPECT_FALSE(Ads::Service::Config::HasPlacement(config->InterPlacements, "revive"));  // absent
}

TEST_F(AdsModelTest, AConfigurationReadBeforeAnyInstallIsMadeOnceWithOneErrorLine) {
  platform::ScopedLogCapture log(true);
  const auto first = InternalAdsServiceModel::Config();
  const auto second = InternalAdsServiceModel::Config();
  EXPECT_EQ(first, second);
  // Both reads fall under the same capture, so a count of one shows that the second read found the
  // stored configuration instead of making another.
  EXPECT_EQ(log.Count("Stored config is null. Create instance of new AdsConfig"), 1);
  EXPECT_FALSE(first->isRewardedEnable || first->isInterEnabled || first->isBannerEnabled);

  auto installed = AdsConfig::CreateEmpty();
  AdsModelInstaller::InstallConfig(installed);
  // An installed configuration replaces the fallback that the earlier reads left in the model.
  EXPECT_EQ(InternalAdsServiceModel::Config(), installed);
}

TEST_F(AdsModelTest, TheDefaultSinkLogsTheNameAndTheEventServiceReadsTheSinkAtEachCall) {
  platform::ScopedLogCapture log(true);
  AdsAnalyticsService service;
  service.Track("ad_rewarded_start", Ads::Service::Analytics::AdsEventParameters{{"placement", "revive"}});
  EXPECT_EQ(log.Count("Default analytics event track without send : ad_rewarded_start"), 1);

  auto sink = std::make_shared<RecordingSink>();
  AdsModelInstaller::InstallAnalytics(sink);
  // This is the same service object that used the default sink above. It reaches the new sink only
  // because it looks the sink up on each call; one held from construction would miss the
  // installation.
  service.Track("custom", std::nullopt);
  EXPECT_EQ(sink->events, (std::vector<RecordedEvent>{{"custom", std::nullopt}}));
}

TEST_F(AdsModelTest, LifecycleEventsCarryTheirParametersAndTheMilestoneFollowsTheStart) {
  auto sink = std::make_shared<RecordingSink>();
  // The sink is handed over directly here, so these events do not depend on the sink installed in
  // the model, but the milestone steps below still come from the model's configuration.
  CommonAdsAnalyticsService events(sink);
  events.TrackRewardedFail("revive", "no fill");
  events.TrackInterstitialShow("level_complete");
  EXPECT_EQ(sink->events, (std::vector<RecordedEvent>{
                              {"ad_rewarded_fail", std::vector<std::string>{"placement=revive", "fail_reason=no fill"}},
                              {"ad_interstitial_show", std::vector<std::string>{"placement=level_complete"}},
                          }));

  struct Case {
    std::vector<int> steps;
    int counter;
    std::vector<std::string> names;
  };
  // A milestone is sent only when the stored count equals one of the steps. With steps 10 and 30,
  // a count of 10 adds "ad_performed_inter_10", while 11 adds nothing because passing a step is
  // not enough. An empty step list never gives a milestone.
  const Case cases[] = {
      {{10, 30}, 10, {"ad_interstitial_start", "ad_performed_inter_10"}},
      {{10, 30}, 11, {"ad_interstitial_start"}},
      {{}, 10, {"ad_interstitial_start"}},
  };
  for (const auto& c : cases) {
    auto config = AdsConfig::CreateEmpty();
    config->interPerformSteps = c.steps;
    AdsModelInstaller::InstallConfig(config);
    // Writing the counter directly stands in for ten real shows. Tracking a start compares this
    // value as it is: raising it first would turn 10 into 11 and lose the milestone.
    platform::PlayerPrefs::SetInt(Ads::Service::Utils::AdsPerformTracker::InterstitialKey, c.counter);
    sink->events.clear();
    events.TrackInterstitialStart("level_complete");
    EXPECT_EQ(sink->Names(), c.names) << "counter " << c.counter;
    if (c.names.size() == 2) {
      // The milestone comes second and its parameters are absent, which differs from an empty
      // list.
      EXPECT_FALSE(sink->events[1].parameters.has_value());
    }
  }
}

TEST_F(AdsModelTest, CountersStartAtZeroAndCountUpInThePreferences) {
  using Ads::Service::Utils::AdsPerformTracker;
  EXPECT_EQ(AdsPerformTracker::RewardedCounter(), 0);
  AdsPerformTracker::TrackRewardedShow();
  // The key is spelled out rather than taken from the tracker, because counts live in the
  // preferences under this name and a renamed key would start again from zero.
  EXPECT_EQ(platform::PlayerPrefs::GetInt("rewarded_perform_count"), 1);
  AdsPerformTracker::TrackInterstitialShow();
  AdsPerformTracker::TrackInterstitialShow();
  EXPECT_EQ(platform::PlayerPrefs::GetInt("interstitial_perform_count"), 2);
  // A counter at its ceiling stays there rather than turning negative.
  platform::PlayerPrefs::SetInt("banner_perform_count", std::numeric_limits<int>::max());
  // Adding one to the largest int is undefined behaviour in C++, so the limit has to be checked
  // before the increment, not after.
  AdsPerformTracker::TrackBannerShow();
  EXPECT_EQ(AdsPerformTracker::BannerCounter(), std::numeric_limits<int>::max());
}

TEST_F(AdsModelTest, TheNullAdapterIsNeverReadyAndItsEventsKeepSubscriptions) {
  Ads::Service::Display::DefaultAdsAdapter adapter;
  EXPECT_FALSE(adapter.IsAdapterInitialized() || adapter.IsInterstitialReady() || adapter.IsRewardedReady() ||
               adapter.IsBannerReady());
  int calls = 0;
  auto handler = [&calls] { ++calls; };
  const auto first = adapter.RewardedCloseEvent().Subscribe(handler);
  adapter.RewardedCloseEvent().Subscribe(handler);
  // The same handler was subscribed twice, and each subscription has its own token. Removing the
  // first leaves the second in place, so one Invoke gives one call: neither two, nor zero as
  // removal by handler would.
  adapter.RewardedCloseEvent().Unsubscribe(first);
  adapter.RewardedCloseEvent().Invoke();
  EXPECT_EQ(calls, 1);
  // With nothing installed the model still returns an adapter, so its readiness can be asked
  // without a null check.
  EXPECT_TRUE(InternalAdsServiceModel::Adapter() != nullptr);
  EXPECT_FALSE(InternalAdsServiceModel::Adapter()->IsRewardedReady());
}

// SPDX-License-Identifier: MIT
// The availability rules against the connectivity flag, the configuration, the adapter's
// readiness and the show history, with the real engine stepped headless and the real
// connectivity probe answered by a loopback server.
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/Time.h"
#include "services/adsframework/Ads/Service/Accessibility/IAdsAvailableService.h"
#include "services/adsframework/Ads/Service/Display/AdsDisplayService.h"
#include "services/adsframework/Ads/Service/Utils/AdsPerformTracker.h"
#include "services/adsframework/Ads/Service/Utils/AdsTimeTracker.h"
#include "tests/services/adsframework/AdsFrameworkFixture.h"

using Ads::Service::Accessibility::AdsAvailableService;
using Ads::Service::Display::AdsDisplayService;
using Ads::Service::Utils::AdsTimeTracker;

namespace {

// Half a second is exact in binary, so time-outs meet their edges exactly.
constexpr float kStep = 0.5f;

class AvailabilityTest : public ads_test::AdsFrameworkTest {
 protected:
  void Seconds(double seconds) { Frames(static_cast<int>(seconds / kStep), kStep); }
  // Makes every kind ready.
  void AllReady() { adapter_->rewardedReady = adapter_->interstitialReady = adapter_->bannerReady = true; }

  AdsAvailableService available_;
  AdsDisplayService display_;
};

}  // namespace

TEST_F(AvailabilityTest, OfflineEveryKindIsUnavailableWithoutAskingTheAdapter) {
  InstallOpenConfig();
  AllReady();
  ProbeAt("http://127.0.0.1:" + std::to_string(web_test::UnusedPort()) + "/");
  // Before the first probe has answered, and after a probe that found no server.
  for (int round = 0; round < 2; ++round) {
    EXPECT_FALSE(available_.IsRewardedAvailable("revive"));
    EXPECT_FALSE(available_.IsInterstitialAvailable("revive"));
    EXPECT_FALSE(available_.IsBannerAvailable("revive"));
    Frames(30);
  }
  EXPECT_EQ(adapter_->readinessQueries, 0);
}

TEST_F(AvailabilityTest, EachKindNeedsItsSwitchItsPlacementAndAReadyAdapter) {
  Connect();
  struct Case {
    const char* name;
    bool enabled;
    const char* placements;
    bool ready;
    bool expected;
  };
  const Case cases[] = {
      {"all hold", true, R"({"value":["revive"]})", true, true},
      {"switched off", false, R"({"value":["revive"]})", true, false},
      {"not listed", true, R"({"value":["shop"]})", true, false},
      {"empty list", true, R"({"value":[]})", true, false},
      {"no list", true, "", true, false},
      {"malformed list", true, R"({"value":"revive"})", true, false},
      {"adapter not ready", true, R"({"value":["revive"]})", false, false},
  };
  platform::ScopedLogCapture quiet(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto config = std::make_shared<Ads::Service::Config::AdsConfig>();
    config->isRewardedEnable = config->isInterEnabled = config->isBannerEnabled = c.enabled;
    config->rewardPlacements = config->interPlacements = config->bannerPlacements = c.placements;
    config->OnEnable();
    Ads::Service::Model::AdsModelInstaller::InstallConfig(config);
    adapter_->rewardedReady = adapter_->interstitialReady = adapter_->bannerReady = c.ready;
    const int queriesBefore = adapter_->readinessQueries;
    EXPECT_EQ(available_.IsRewardedAvailable("revive"), c.expected);
    EXPECT_EQ(available_.IsInterstitialAvailable("revive"), c.expected);
    EXPECT_EQ(available_.IsBannerAvailable("revive"), c.expected);
    // Every term is evaluated: the adapter is asked even when an earlier term failed.
    EXPECT_EQ(adapter_->readinessQueries - queriesBefore, 3);
  }
}

TEST_F(AvailabilityTest, TheFirstInterstitialWaitsForTheOpenAppTimeOutFromTheFirstTest) {
  Connect();
  auto config = InstallOpenConfig();
  config->interTimeoutAfterOpenApp = 30;
  AllReady();
  EXPECT_FALSE(available_.IsInterstitialAvailable("revive"));  // starts the clock
  Seconds(29.5);
  EXPECT_FALSE(available_.IsInterstitialAvailable("revive"));
  Seconds(0.5);
  EXPECT_TRUE(available_.IsInterstitialAvailable("revive"));  // inclusive edge
}

TEST_F(AvailabilityTest, FailuresAndShowsHoldBackTheNextAdvertisementForTheirTimeOuts) {
  struct Case {
    const char* name;
    double afterInter;
    double afterReward;
    // What happens: an interstitial that fails or closes, a rewarded that fails or grants.
    const char* outcome;
    bool askRewarded;  // which availability is followed
    double blockedFor;
  };
  const Case cases[] = {
      {"failed interstitial", 40, 0, "inter_fail", false, 50},
      {"dismissed interstitial", 40, 0, "inter_close", false, 40},
      {"failed rewarded, rewarded", 0, 0, "reward_fail", true, 10},
      {"failed rewarded, interstitial", 0, 20, "reward_fail", false, 30},
      {"granted reward, interstitial", 0, 20, "reward_granted", false, 20},
      {"granted reward, rewarded", 0, 20, "reward_granted", true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ads_test::ResetFramework();
    Ads::Service::Model::AdsModelInstaller::InstallAdapter(adapter_);
    Ads::Service::Model::AdsModelInstaller::InstallAnalytics(sink_);
    ServeProbe();
    ASSERT_TRUE(StepUntil([] { return Ads::Service::Web::NetworkConnectionTracker::HasConnection(); }));
    auto config = InstallOpenConfig();
    config->interTimeoutAfterInter = c.afterInter;
    config->interTimeoutAfterReward = c.afterReward;
    AllReady();
    auto ask = [&] {
      return c.askRewarded ? available_.IsRewardedAvailable("revive") : available_.IsInterstitialAvailable("revive");
    };
    ASSERT_TRUE(ask());

    const std::string outcome = c.outcome;
    if (outcome.starts_with("inter")) {
      auto shown = display_.ShowInterstitialAsync("revive");
      if (outcome == "inter_fail")
        adapter_->interstitialFail.Invoke("no fill");
      else
        adapter_->interstitialClose.Invoke();
      ASSERT_TRUE(shown.IsCompleted());
    } else {
      auto shown = display_.ShowRewardedAsync("revive");
      if (outcome == "reward_fail") {
        adapter_->rewardedFail.Invoke("no fill");
        ASSERT_TRUE(shown.IsCompleted());
      } else {
        adapter_->rewardedSuccess.Invoke();
        adapter_->rewardedClose.Invoke();
      }
    }
    // The stamp was taken now; the wait after a rewarded close adds no time to the stamp.
    if (c.blockedFor > 0) {
      Seconds(c.blockedFor - kStep);
      EXPECT_FALSE(ask()) << "just before " << c.blockedFor << " s";
      Seconds(kStep);
    }
    EXPECT_TRUE(ask()) << "at " << c.blockedFor << " s";
  }
}

TEST_F(AvailabilityTest, StampsFollowTheRealClockWhateverTheGameTimeDoes) {
  Connect();
  InstallOpenConfig();
  AllReady();
  auto shown = display_.ShowRewardedAsync("revive");
  adapter_->rewardedFail.Invoke("no fill");
  // The game is paused: its clock stands still, the real clock runs on, and the block ends.
  platform::Time::SetTimeScale(0.f);
  Seconds(9.5);
  EXPECT_FALSE(available_.IsRewardedAvailable("revive"));
  Seconds(0.5);
  EXPECT_TRUE(available_.IsRewardedAvailable("revive"));
  EXPECT_DOUBLE_EQ(AdsTimeTracker::SecondsFromRewardedShow(), 0.0);
  platform::Time::SetTimeScale(1.f);
}

TEST_F(AvailabilityTest, BannersHaveNoTimeRuleAndCountEveryShowRequest) {
  Connect();
  InstallOpenConfig();
  adapter_->bannerReady = true;
  display_.ShowBanner();
  EXPECT_TRUE(available_.IsBannerAvailable("revive"));
  const double sinceFirst = AdsTimeTracker::SecondsFromBannerShow();
  Seconds(1);
  display_.ShowBanner();
  EXPECT_TRUE(available_.IsBannerAvailable("revive"));
  EXPECT_EQ(Ads::Service::Utils::AdsPerformTracker::BannerCounter(), 2);
  EXPECT_EQ(adapter_->Count("ShowBanner"), 2);
  EXPECT_DOUBLE_EQ(sinceFirst, 0.0);
  EXPECT_DOUBLE_EQ(AdsTimeTracker::SecondsFromBannerShow(), 0.0);
}

TEST_F(AvailabilityTest, AnAdapterInstalledLaterAnswersAvailabilityButDoesNotShow) {
  Connect();
  InstallOpenConfig();
  AllReady();
  display_.ShowBanner();  // first use of the display logic keeps this adapter
  auto later = std::make_shared<ads_test::ScriptedAdapter>();
  Ads::Service::Model::AdsModelInstaller::InstallAdapter(later);
  EXPECT_FALSE(available_.IsRewardedAvailable("revive"));  // the new adapter is not ready
  later->rewardedReady = true;
  EXPECT_TRUE(available_.IsRewardedAvailable("revive"));
  auto shown = display_.ShowRewardedAsync("revive");
  EXPECT_EQ(adapter_->Count("ShowRewarded"), 1);
  EXPECT_EQ(later->Count("ShowRewarded"), 0);
  adapter_->rewardedFail.Invoke("x");
}

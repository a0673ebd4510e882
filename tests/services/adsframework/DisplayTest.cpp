// SPDX-License-Identifier: MIT
// The display logic: one result per show from the adapter's events, the lifecycle events, the
// stamps and counters, and the reloads on a regained connection. The scripted adapter raises
// the events an SDK would; the engine is stepped headless for the real-time wait after a
// rewarded close.
#include <gtest/gtest.h>

#include "platform/Time.h"
#include "services/adsframework/Ads/Service/Display/AdsDisplayService.h"
#include "services/adsframework/Ads/Service/Utils/AdsPerformTracker.h"
#include "services/adsframework/Ads/Service/Utils/AdsPermissionTracker.h"
#include "services/adsframework/Ads/Service/Utils/AdsTimeTracker.h"
#include "tests/services/adsframework/AdsFrameworkFixture.h"

using Ads::Service::Display::AdsDisplayService;
using Ads::Service::Utils::AdsPerformTracker;
using Ads::Service::Utils::AdsTimeTracker;
using ads_test::RecordedEvent;

namespace {

// A tenth of a second is the unit of the scripts below; frames of 0.05 s meet it exactly
// enough (the wait's edge is never scripted closer than 0.1 s).
constexpr float kFrameStep = 0.05f;

// Both ad kinds start out ready and the open config is installed, so a show gets as far as the
// adapter unless a test turns a flag off. Each test then raises the adapter's events by hand and
// compares the outcome with what the adapter and the analytics sink recorded.
class DisplayTest : public ads_test::AdsFrameworkTest {
 protected:
  void SetUp() override {
    AdsFrameworkTest::SetUp();
    InstallOpenConfig();
    adapter_->rewardedReady = adapter_->interstitialReady = true;
  }
  // Two frames of 0.05 s make one tenth, so Tenths(11) steps 22 frames, or 1.1 s.
  void Tenths(int tenths) { Frames(tenths * 2, kFrameStep); }

  // One object serves all the cases of a looping test. The framework state around it is static and
  // is reset between the cases, so a case must leave no handler or pending show behind.
  AdsDisplayService display_;
};

// Parameters are compared as "key=value" texts in a vector, so their order counts too. Every show
// in these tests uses the placement "revive", which is why it is fixed here.
RecordedEvent Placed(const char* name) { return {name, std::vector<std::string>{"placement=revive"}}; }
// The reason must be the text that the test passes to the fail event: "no fill" for rewarded
// shows, "timeout" for interstitials.
RecordedEvent Failed(const char* name, const char* reason) {
  return {name, std::vector<std::string>{"placement=revive", std::string("fail_reason=") + reason}};
}

}  // namespace

TEST_F(DisplayTest, ARewardedShowGivesOneResultFromItsEvents) {
  // Steps of a script: 's' success, 'c' close, 'f' fail, a digit: that many tenths of a second.
  struct Case {
    const char* name;
    const char* script;
    bool result;
    std::vector<RecordedEvent> events;
    // Stored count after the show. The prefs are wiped before each case, so this is 1 when a
    // reward was heard and 0 otherwise, however often the reward was raised.
    int rewardedCounter;
    // Load requests made by the show. A close asks for the next ad once, with or without a reward;
    // a fail with no close before it asks for none.
    int reloads;
    // True when the time since the last show is expected to be negative, meaning the stamp lies in
    // the future. Only a fail with neither reward nor close before it does this.
    bool failStamp;
  };
  // The close starts a one-second wait in which a reward still counts and a fail does not. In
  // "c2f2s" the fail comes 0.2 s after the close and is ignored, and the reward at 0.4 s turns the
  // result to true. In "c99s" the two digits add up to 1.8 s, so the reward comes too late.
  const Case cases[] = {
      {"reward then close", "sc", true, {Placed("ad_rewarded_start"), Placed("ad_rewarded_show")}, 1, 1, false},
      {"close, reward 0.4 s later",
       "c4s",
       true,
       {Placed("ad_rewarded_start"), Placed("ad_rewarded_show")},
       1,
       1,
       false},
      {"close without reward", "c", false, {Placed("ad_rewarded_start"), Placed("ad_rewarded_cancel")}, 0, 1, false},
      {"reward after the wait is not heard",
       "c99s",
       false,
       {Placed("ad_rewarded_start"), Placed("ad_rewarded_cancel")},
       0,
       1,
       false},
      {"fail before the close",
       "f",
       false,
       {Placed("ad_rewarded_start"), Failed("ad_rewarded_fail", "no fill")},
       0,
       0,
       true},
      {"reward, then fail without a close",
       "sf",
       true,
       {Placed("ad_rewarded_start"), Placed("ad_rewarded_show"), Failed("ad_rewarded_fail", "no fill")},
       1,
       0,
       false},
      {"reward, close, fail in the wait",
       "sc3f",
       true,
       {Placed("ad_rewarded_start"), Placed("ad_rewarded_show")},
       1,
       1,
       false},
      {"close, fail in the wait",
       "c3f",
       false,
       {Placed("ad_rewarded_start"), Placed("ad_rewarded_cancel")},
       0,
       1,
       false},
      {"close, fail, then a late reward in the wait",
       "c2f2s",
       true,
       {Placed("ad_rewarded_start"), Placed("ad_rewarded_show")},
       1,
       1,
       false},
      {"reward twice counts once", "ssc", true, {Placed("ad_rewarded_start"), Placed("ad_rewarded_show")}, 1, 1, false},
      {"a second close changes nothing",
       "sc5c9",
       true,
       {Placed("ad_rewarded_start"), Placed("ad_rewarded_show")},
       1,
       1,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The reset also drops the installed adapter and sink, so both must be installed again before
    // the show.
    ads_test::ResetFramework();
    Ads::Service::Model::AdsModelInstaller::InstallAdapter(adapter_);
    Ads::Service::Model::AdsModelInstaller::InstallAnalytics(sink_);
    InstallOpenConfig();
    // Without this the counts would add up from case to case and the expected 0 or 1 would not
    // hold.
    platform::PlayerPrefs::DeleteAll();
    // The adapter and the sink are the same objects in every case, so their records have to be
    // emptied by hand.
    adapter_->calls.clear();
    sink_->events.clear();

    auto shown = display_.ShowRewardedAsync("revive");
    EXPECT_EQ(adapter_->Count("ShowRewarded"), 1);
    // Counts completions, so a script with a second close or a late event shows whether the result
    // was given more than once.
    int results = 0;
    shown.OnCompleted([&results] { ++results; });
    for (const char* step = c.script; *step; ++step) {
      switch (*step) {
        case 's':
          adapter_->rewardedSuccess.Invoke();
          break;
        case 'c':
          adapter_->rewardedClose.Invoke();
          break;
        case 'f':
          adapter_->rewardedFail.Invoke("no fill");
          break;
        // A digit character becomes its number of tenths: '4' steps 8 frames, or 0.4 s. Waits
        // above 0.9 s need several digits in a row.
        default:
          Tenths(*step - '0');
      }
    }
    Tenths(11);  // past every wait
    ASSERT_TRUE(shown.IsCompleted());
    EXPECT_EQ(shown.Result(), c.result);
    EXPECT_EQ(results, 1);
    // The whole list is compared, so an extra event or a changed order fails as well as a lost
    // one.
    EXPECT_EQ(sink_->events, c.events);
    EXPECT_EQ(AdsPerformTracker::RewardedCounter(), c.rewardedCounter);
    EXPECT_EQ(adapter_->Count("LoadRewarded"), c.reloads);
    EXPECT_EQ(AdsTimeTracker::SecondsFromRewardedShow() < 0, c.failStamp);
    // The show's handlers are gone: later events reach nobody.
    EXPECT_TRUE(adapter_->rewardedSuccess.Empty() && adapter_->rewardedClose.Empty() && adapter_->rewardedFail.Empty());
  }
}

// After 0.9 s the result must still be open. The next tenth reaches the one-second edge, and one
// more frame goes to 1.05 s, so rounding in the summed frame times cannot decide the test.
TEST_F(DisplayTest, TheResultOfARewardedCloseComesAfterOneSecondOfRealTime) {
  auto shown = display_.ShowRewardedAsync("revive");
  adapter_->rewardedSuccess.Invoke();
  adapter_->rewardedClose.Invoke();
  platform::Time::SetTimeScale(0.f);  // a paused game does not hold the result back
  Tenths(9);
  EXPECT_FALSE(shown.IsCompleted());
  Tenths(1);
  Frames(1, kFrameStep);
  ASSERT_TRUE(shown.IsCompleted());
  EXPECT_TRUE(shown.Result());
  platform::Time::SetTimeScale(1.f);
}

TEST_F(DisplayTest, ShowsWhenNothingIsReadyEndAtOnceWithALoadRequestAndNoEvents) {
  // Turned off after SetUp turned them on, so both shows stop at the readiness check.
  adapter_->rewardedReady = adapter_->interstitialReady = false;
  auto rewarded = display_.ShowRewardedAsync("revive");
  auto interstitial = display_.ShowInterstitialAsync("revive");
  ASSERT_TRUE(rewarded.IsCompleted() && interstitial.IsCompleted());
  EXPECT_FALSE(rewarded.Result());
  EXPECT_FALSE(interstitial.Result());
  // The full call list also proves that no ShowRewarded or ShowInterstitial reached the adapter;
  // each kind asks only for its own load.
  EXPECT_EQ(adapter_->calls, (std::vector<std::string>{"LoadRewarded", "LoadInterstitial"}));
  EXPECT_TRUE(sink_->events.empty());
  EXPECT_GT(AdsTimeTracker::SecondsFromRewardedShow(), 1e9);  // no stamp
}

// Unlike a rewarded show, an interstitial ends on the close or fail event itself. No frame is
// stepped between the script and the check that it completed.
TEST_F(DisplayTest, AnInterstitialGivesOneResultFromItsEvents) {
  struct Case {
    const char* name;
    const char* script;  // 'o' open, 'c' close, 'f' fail
    bool result;
    std::vector<RecordedEvent> events;
    // Counts opens and not closes: "c" leaves 0, "oc" gives 1, and a second open in "ooc" adds
    // nothing.
    int counter;
    int reloads;
    // A close stamps the present, so 0.0 s have passed. A fail puts the stamp ten seconds ahead,
    // which reads as -10.0. The values can be compared exactly because the clock does not move
    // during the script.
    double stampSeconds;  // time since the stamp just after the show
  };
  const Case cases[] = {
      {"dismissed", "c", true, {Placed("ad_interstitial_show")}, 0, 1, 0.0},
      {"opened and dismissed",
       "oc",
       true,
       {Placed("ad_interstitial_start"), Placed("ad_interstitial_show")},
       1,
       1,
       0.0},
      {"opened twice counts once",
       "ooc",
       true,
       {Placed("ad_interstitial_start"), Placed("ad_interstitial_show")},
       1,
       1,
       0.0},
      {"failed", "f", false, {Failed("ad_interstitial_fail", "timeout")}, 0, 0, -10.0},
      {"dismissed, then a stray fail", "cf", true, {Placed("ad_interstitial_show")}, 0, 1, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ads_test::ResetFramework();
    Ads::Service::Model::AdsModelInstaller::InstallAdapter(adapter_);
    Ads::Service::Model::AdsModelInstaller::InstallAnalytics(sink_);
    InstallOpenConfig();
    platform::PlayerPrefs::DeleteAll();
    adapter_->calls.clear();
    sink_->events.clear();

    auto shown = display_.ShowInterstitialAsync("revive");
    EXPECT_EQ(adapter_->Count("ShowInterstitial"), 1);
    EXPECT_FALSE(shown.IsCompleted());
    for (const char* step = c.script; *step; ++step) {
      if (*step == 'o') adapter_->interstitialOpen.Invoke();
      if (*step == 'c') adapter_->interstitialClose.Invoke();
      if (*step == 'f') adapter_->interstitialFail.Invoke("timeout");
    }
    ASSERT_TRUE(shown.IsCompleted());
    EXPECT_EQ(shown.Result(), c.result);
    EXPECT_EQ(sink_->events, c.events);
    EXPECT_EQ(AdsPerformTracker::InterstitialCounter(), c.counter);
    EXPECT_EQ(adapter_->Count("LoadInterstitial"), c.reloads);
    EXPECT_DOUBLE_EQ(AdsTimeTracker::SecondsFromInterstitialShow(), c.stampSeconds);
  }
}

TEST_F(DisplayTest, AnOpenedInterstitialSendsTheMilestoneOfItsCount) {
  auto config = InstallOpenConfig();
  config->interPerformSteps = {10, 30};
  // The open raises the stored 9 to 10, which is one of the configured steps, so the event for 10
  // is sent. The count has to be set before the show starts.
  platform::PlayerPrefs::SetInt(AdsPerformTracker::InterstitialKey, 9);
  auto shown = display_.ShowInterstitialAsync("revive");
  adapter_->interstitialOpen.Invoke();
  adapter_->interstitialClose.Invoke();
  // The milestone stands between start and show because it belongs to the open; the show event
  // follows only at the close.
  EXPECT_EQ(sink_->Names(),
            (std::vector<std::string>{"ad_interstitial_start", "ad_performed_inter_10", "ad_interstitial_show"}));
}

// The adapter's events carry no mark of the show they belong to, so both pending shows hear the
// same reward and close, and both end with true.
TEST_F(DisplayTest, TwoPendingRewardedShowsShareTheAdaptersEvents) {
  auto first = display_.ShowRewardedAsync("revive");
  auto second = display_.ShowRewardedAsync("revive");
  adapter_->rewardedSuccess.Invoke();
  adapter_->rewardedClose.Invoke();
  Tenths(11);
  ASSERT_TRUE(first.IsCompleted() && second.IsCompleted());
  EXPECT_TRUE(first.Result());
  EXPECT_TRUE(second.Result());
}

TEST_F(DisplayTest, ARegainedConnectionRestartsTheSdkOnlyOnceTheHostAllowedIt) {
  // The probe first finds no server, then one that answers.
  ProbeAt("http://127.0.0.1:" + std::to_string(web_test::UnusedPort()) + "/");
  display_.Initialize();
  display_.Initialize();  // the adapter is still not initialized: a second subscription
  // Each call made while the adapter reports itself as not initialized goes through to it and
  // subscribes to the connection again. The doubled calls further down come from this.
  EXPECT_EQ(adapter_->Count("Initialize"), 2);

  Connect();
  EXPECT_EQ(adapter_->Count("RunAdapter"), 0);  // not allowed yet
  EXPECT_EQ(adapter_->Count("LoadRewarded"), 0);

  // Gives the permission and starts the adapter at once, as the connection is already there. From
  // here on a regained connection may restart it.
  display_.RunSDK();
  EXPECT_TRUE(Ads::Service::Utils::AdsPermissionTracker::IsServiceRunnable());
  EXPECT_EQ(adapter_->Count("RunAdapter"), 1);
  // Emptied so that the next checks see only what the lost and the regained connection cause.
  adapter_->calls.clear();
  ProbeAt("http://127.0.0.1:" + std::to_string(web_test::UnusedPort()) + "/");
  ASSERT_TRUE(StepUntil([] { return !Ads::Service::Web::NetworkConnectionTracker::HasConnection(); }));
  EXPECT_TRUE(adapter_->calls.empty());  // a lost connection does nothing
  ProbeAt(server_->Url("/"));
  ASSERT_TRUE(StepUntil([] { return Ads::Service::Web::NetworkConnectionTracker::HasConnection(); }));
  // Once per subscription, in order, without asking readiness.
  EXPECT_EQ(adapter_->calls, (std::vector<std::string>{"RunAdapter", "LoadInterstitial", "LoadRewarded", "RunAdapter",
                                                       "LoadInterstitial", "LoadRewarded"}));
  adapter_->initialized = true;
  adapter_->calls.clear();
  display_.Initialize();  // an initialized adapter is not set up again
  EXPECT_TRUE(adapter_->calls.empty());
}

// Both choices must arrive in the order they were made; the second neither replaces the first nor
// is swallowed by it.
TEST_F(DisplayTest, DataSharingChoicesReachTheAdapterInOrder) {
  display_.ShareData(false);
  display_.ShareData(true);
  EXPECT_EQ(adapter_->calls, (std::vector<std::string>{"ShareData(false)", "ShareData(true)"}));
  EXPECT_TRUE(Ads::Service::Utils::AdsPermissionTracker::IsConsentReceive());
}

TEST_F(DisplayTest, WithTheNullAdapterEveryShowIsFalseAtOnce) {
  // Drops the scripted adapter that SetUp installed, and none is installed after it, so the
  // framework falls back to its own.
  ads_test::ResetFramework();
  InstallOpenConfig();
  // The recording sink goes back in, so an empty event list means that nothing was sent and not
  // that nobody was listening.
  Ads::Service::Model::AdsModelInstaller::InstallAnalytics(sink_);
  auto rewarded = display_.ShowRewardedAsync("revive");
  auto interstitial = display_.ShowInterstitialAsync("revive");
  ASSERT_TRUE(rewarded.IsCompleted() && interstitial.IsCompleted());
  EXPECT_FALSE(rewarded.Result() || interstitial.Result());
  EXPECT_FALSE(display_.IsInitialized());
  EXPECT_TRUE(sink_->events.empty());
}

// SPDX-License-Identifier: MIT
// The remote-config update through real engine frames: fetch with retries, field writes,
// validation and the updated event.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "foundation/AppVersionComparer/AppVersionComparerService.h"
#include "foundation/RemoteConfig/GameAdsRemoteConfig.h"
#include "foundation/RemoteConfig/GameRemoteConfig.h"
#include "platform/Application.h"
#include "platform/Delay.h"
#include "platform/Forget.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "test_support/EngineFixture.h"
#include "tests/foundation/RemoteConfig/ScriptedRemoteConfigProvider.h"

using RemoteConfig::GameAdsRemoteConfig;
using RemoteConfig::GameRemoteConfig;
using test_remote::ScriptedRemoteConfigProvider;
using Answer = ScriptedRemoteConfigProvider::Answer;

namespace {

// Drives remote-config objects against a scripted provider and checks what they fetch, which
// fields they write and which events they raise. A test sets the provider's values, answers and
// delay first, then calls Construct, which starts the update and can finish it before returning.
// Delayed answers and retry waits need engine frames to pass, so those tests step them with
// Frames. The last test stands apart: it checks the version comparison that decides on the update
// prompt.
constexpr float kFrame = test_support::kFrame;

class BaseRemoteConfigTest : public test_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Both values differ from what the tests expect of an untouched config, such as a minimum
    // level of 0, so a write is visible.
    provider.values = {{"ad_interstitial_minlevel", 4}, {"ad_inter_enabled", true}};
    // Subscribed before any Construct call, so updates records the event even when it is raised
    // inside Construct. Each entry is the event's flag: true after a successful fetch, false after
    // failed attempts.
    config->OnUpdated().Subscribe([this](bool fromServer) { updates.push_back(fromServer); });
  }

  // Declared before config, so it is destroyed after it and outlives the object that was given a
  // reference to it.
  ScriptedRemoteConfigProvider provider;
  std::unique_ptr<GameAdsRemoteConfig> config = std::make_unique<GameAdsRemoteConfig>();
  std::vector<bool> updates;
};

}  // namespace

TEST_F(BaseRemoteConfigTest, AnAnswerAtOnceAppliesTheFieldsWithinConstruct) {
  config->Construct(provider);

  EXPECT_EQ(updates, std::vector<bool>{true});
  EXPECT_EQ(config->interMinLevel, 4);
  EXPECT_TRUE(config->interEnabled);
  EXPECT_EQ(provider.fetchTimes.size(), 1u);
}

// The frame counts treat 60 frames as a second: at frame 30 the one-second answer is still out,
// and by frame 61 it has arrived, with one frame to spare.
TEST_F(BaseRemoteConfigTest, ADelayedAnswerAppliesTheFieldsWhenItArrives) {
  provider.delaySeconds = 1.0;
  config->Construct(provider);

  Frames(30);
  EXPECT_TRUE(updates.empty());
  EXPECT_EQ(config->interMinLevel, 0);
  Frames(31);
  EXPECT_EQ(updates, std::vector<bool>{true});
  EXPECT_EQ(config->interMinLevel, 4);
}

// Retries follow a failed answer, not a missing one. After 1200 frames of silence there is still
// one fetch, no event and an unfinished update, and the preset level of 2 stands although the
// provider holds 4.
TEST_F(BaseRemoteConfigTest, AFetchThatNeverAnswersLeavesTheAssetValues) {
  provider.answers = {Answer::Never};
  config->interMinLevel = 2;
  config->Construct(provider);

  Frames(20 * 60);
  EXPECT_TRUE(updates.empty());
  EXPECT_FALSE(config->SetupData().isUpdateFinished);
  EXPECT_EQ(config->interMinLevel, 2);
  EXPECT_EQ(provider.fetchTimes.size(), 1u);
}

TEST_F(BaseRemoteConfigTest, FailedFetchesAreRetriedThreeSecondsApartInRealTimeThenApplyWhatTheProviderHolds) {
  // One listed answer serves all the fetches of this test: each of the three attempts fails.
  provider.answers = {Answer::Fail};
  config->requeryAttemptsCount = 3;
  platform::Time::SetTimeScale(0.f);  // the waits are real time: a paused game does not hold them
  config->Construct(provider);

  Frames(10 * 60);
  ASSERT_EQ(provider.fetchTimes.size(), 3u);
  EXPECT_NEAR(provider.fetchTimes[0], 0.0, 1e-9);
  // A wait can only end on a frame, so it may overrun by up to one frame. The overruns add up,
  // which is why the third fetch at 6 seconds is allowed two frames.
  EXPECT_NEAR(provider.fetchTimes[1], 3.0, kFrame + 1e-6);
  EXPECT_NEAR(provider.fetchTimes[2], 6.0, 2 * kFrame + 1e-6);
  EXPECT_EQ(updates, std::vector<bool>{false});
  // A key the provider holds still overwrites its field after the failure.
  EXPECT_EQ(config->interMinLevel, 4);
}

// requeryAttemptsCount is the total number of fetches, not the extra ones after the first. With 1,
// the failure is reported inside Construct with no frame run; with 0, nothing is fetched, yet the
// update still counts as done.
TEST_F(BaseRemoteConfigTest, OneAttemptFailsWithoutWaitingAndNoAttemptMakesNoFetch) {
  provider.answers = {Answer::Fail};
  config->requeryAttemptsCount = 1;
  config->Construct(provider);
  EXPECT_EQ(provider.fetchTimes.size(), 1u);
  EXPECT_EQ(updates, std::vector<bool>{false});

  // A separate provider keeps its fetch count apart from the one already made above.
  ScriptedRemoteConfigProvider other;
  GameRemoteConfig none;
  none.requeryAttemptsCount = 0;
  none.Construct(other);
  EXPECT_TRUE(other.fetchTimes.empty());
  EXPECT_TRUE(none.IsRemoteConfigUpdated);
}

// Construct has already run the update, so the explicit Initialize must neither fetch nor raise
// the event again. The two frames give any work it might have queued a chance to show.
TEST_F(BaseRemoteConfigTest, ASecondInitializeDoesNothing) {
  config->Construct(provider);
  platform::Forget(config->Initialize());
  Frames(2);
  EXPECT_EQ(provider.fetchTimes.size(), 1u);
  EXPECT_EQ(updates.size(), 1u);
}

TEST_F(BaseRemoteConfigTest, ALateSubscriberHearsTheUpdateOnceAndEarlierHandlersDoNotRunAgain) {
  provider.delaySeconds = 0.5;
  config->Construct(provider);
  Frames(40);
  ASSERT_EQ(updates.size(), 1u);

  std::vector<bool> late;
  // The update is already over, so the handler is called within Subscribe itself, with the flag of
  // the finished update; no frame is run before the check.
  config->OnUpdated().Subscribe([&late](bool fromServer) { late.push_back(fromServer); });
  EXPECT_EQ(late, std::vector<bool>{true});
  EXPECT_EQ(updates.size(), 1u);
}

// Each field is preset to something other than its remote value, so a kept field can be told from
// a written one. The warnings differ by cause: a number that reads well but breaks the range, such
// as -5 or infinity, "is refused", while the text "yes" for a bool "cannot be read as" one.
TEST_F(BaseRemoteConfigTest, RemoteValuesThatDoNotFitOrAreOutOfRangeKeepTheFieldAndAreLogged) {
  platform::ScopedLogCapture log(true);
  config->interTimeoutAfterInter = 30;
  config->interMinLevel = 2;
  config->rewardTimeoutDuration = 10.f;
  config->interEnabled = false;
  config->interTimeoutAfterReward = 7;  // not the remote value, so that taking it shows
  provider.values = {{"ad_inter_timeout", -5},
                     {"ad_interstitial_minlevel", -1},
                     {"reward_ad_timout_duration", std::numeric_limits<double>::infinity()},
                     {"ad_inter_enabled", "yes"},
                     {"ad_reward_timeout", 0}};
  config->Construct(provider);

  EXPECT_EQ(config->interTimeoutAfterInter, 30);
  EXPECT_EQ(config->interMinLevel, 2);
  EXPECT_EQ(config->rewardTimeoutDuration, 10.f);
  EXPECT_FALSE(config->interEnabled);
  EXPECT_EQ(config->interTimeoutAfterReward, 0);  // the smallest accepted value itself is taken
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "\"ad_inter_timeout\" is refused"));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "\"ad_interstitial_minlevel\" is refused"));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "\"reward_ad_timout_duration\" is refused"));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "\"ad_inter_enabled\" cannot be read as"));
}

TEST_F(BaseRemoteConfigTest, AMalformedPlacementTextKeepsThePreviousList) {
  provider.values = {{"ad_inter_placements", R"({"value": ["level_complete", "level_fail"]})"}};
  config->Construct(provider);
  ASSERT_TRUE(config->InterPlacements);
  EXPECT_EQ(config->InterPlacements->value, (std::vector<std::string>{"level_complete", "level_fail"}));
  EXPECT_FALSE(config->RewardedPlacements);  // no text at all: nothing parsed yet

  platform::ScopedLogCapture log(true);
  // Remote texts go through the same bounds as save files: 64 levels, 16 MiB.
  const std::string deep = R"({"value": ["a"], "x": )" + std::string(64, '[') + std::string(64, ']') + "}";
  // The spaces alone make 16777216 bytes, so the text around them takes it over the limit.
  const std::string huge = R"({"value": ["a"], "x": ")" + std::string(16 * 1024 * 1024, ' ') + "\"}";
  // Besides the two oversized texts, these cover a string in place of the list, a bare array as
  // the root, a number as an entry, cut-off text and 1e400, which is too large for a double.
  for (const std::string& bad :
       {std::string(R"({"value": "level_complete"})"), std::string(R"(["level_complete"])"),
        std::string(R"({"value": [1]})"), std::string("{"), std::string(R"({"value": [1e400]})"), deep, huge}) {
    // Only the first 40 characters go into the trace, so a failure does not print the 16 MiB text.
    SCOPED_TRACE(bad.substr(0, 40));
    provider.values["ad_inter_placements"] = bad;
    // Reads the provider's current values again without a new fetch, so one config can go through
    // all the bad texts in turn.
    config->UpdateFields(true);
    ASSERT_TRUE(config->InterPlacements);
    // Two entries means the first list is still there; had deep or huge been accepted, the size
    // would be 1.
    EXPECT_EQ(config->InterPlacements->value.size(), 2u);
  }
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "'interPlacements' is not a placement list"));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "number overflow"));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "nested deeper than 64 levels"));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "larger than the limit of 16777216 bytes"));
}

TEST_F(BaseRemoteConfigTest, AnAssetDestroyedWhileItWaitsToRetryIsNotTouchedAgain) {
  provider.answers = {Answer::Fail};
  config->Construct(provider);
  // One second in, the first fetch has failed and the config is inside its three-second wait,
  // which is the single pending delay.
  Frames(60);
  ASSERT_EQ(platform::PendingDelayCount(), 1u);
  config.reset();
  EXPECT_EQ(platform::PendingDelayCount(), 0u) << "its retry wait ends with it";
  // Runs well past the moment the retry was due. The provider is still alive to count a fetch, and
  // the empty updates shows that not even the failure event was raised.
  Frames(6 * 60);
  EXPECT_EQ(provider.fetchTimes.size(), 1u);
  EXPECT_TRUE(updates.empty());
}

// Text made only of spaces counts as blank, like the empty string. The update itself completes in
// all three cases; only the hook and its flag depend on the id.
TEST_F(BaseRemoteConfigTest, TheGroupIdRaisesTheAbHookOnlyWhenItIsNotBlank) {
  struct Case {
    const char* groupId;
    bool tracked;
  };
  for (const Case& c : {Case{"   ", false}, Case{"", false}, Case{"group_b", true}}) {
    SCOPED_TRACE(c.groupId);
    // A new provider and config for each case, because a config updates only once and the raised
    // count must start from zero.
    ScriptedRemoteConfigProvider remote;
    remote.values = {{"group_id", c.groupId}};
    GameRemoteConfig game;
    int raised = 0;
    // Must come before Construct, where the answer arrives and the hook is raised.
    game.OnNeedToTrackAbTestGroupId.Subscribe([&raised] { ++raised; });
    game.Construct(remote);
    EXPECT_EQ(raised, c.tracked ? 1 : 0);
    EXPECT_EQ(game.ShouldTrackAbTestGroupId, c.tracked);
    EXPECT_TRUE(game.IsRemoteConfigUpdated);
  }
}

// Parts compare as numbers, so 1.10 is above 1.9.9 although it sorts lower as text. A missing part
// ranks below a zero: 1.2.0 is greater than 1.2, but not the other way round. A minimum that is
// not a version never prompts: "2" has too few parts, "1.2.3.4.5" too many, and "1.x" is not
// numeric.
TEST(AppVersionComparerTest, TheUpdatePromptShowsOnlyForAStrictlyGreaterRemoteMinimum) {
  struct Case {
    const char* minimum;
    const char* installed;
    bool update;
  };
  const Case cases[] = {
      {"1.3.0", "1.2.9", true},    {"1.2.9", "1.2.9", false}, {"1.2", "1.2.0", false}, {"1.2.0", "1.2", true},
      {"1.10", "1.9.9", true},     {"", "1.0", false},        {"2", "1.0", false},     {"1.x", "1.0", false},
      {"1.2.3.4.5", "1.0", false}, {"-1.0", "0.1", false},
  };
  // The installed version is shared by the whole process, so it is kept here and put back after
  // the loop. The loop uses EXPECT, which carries on after a failure; an ASSERT would return early
  // and skip the restore.
  const std::string installed = platform::Application::Version();
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.minimum) + " against " + k.installed);
    RemoteConfig::GameAdsRemoteConfig config;
    config.minimalAppVersion = k.minimum;
    platform::Application::SetVersion(k.installed);
    EXPECT_EQ(AppVersionComparer::AppVersionComparerService(config).IsUpdateApp(), k.update);
  }
  platform::Application::SetVersion(installed);
}

// SPDX-License-Identifier: MIT
// The remote configuration stand-in through real frames: when a fetch answers on the real
// clock, what activation serves, and how a scripted failure ends.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "tests/platform/sdk/SdkTestSupport.h"

using namespace platform;
using namespace std::chrono_literals;
using sdk_test::SdkFault;
using sdk_test::SdkTest;

namespace {

// Steps engine frames at 60 per second and checks when a remote configuration fetch completes, and
// which values are served before and after activation. A fetch only brings values in;
// ActivateAsync makes them current, over the defaults set by the caller. The tests follow that
// order: configure the script, fetch, step frames, activate, read. This struct holds one timing
// row, whose two frame counts are both measured from the fetch and bracket the moment it answers.
struct TimingCase {
  // 0 answers inside the call and -1 never answers.
  int answerAfterMs;
  float timeScale;
  int framesPending;  // frames after which the fetch has not answered yet
  int framesDone;     // frames after which it has (-1: never)
};

// GoogleTest finds this by the argument's namespace and uses it in failure messages in place of a
// dump of the struct's bytes.
void PrintTo(const TimingCase& c, std::ostream* out) { *out << c.answerAfterMs << " ms at time scale " << c.timeScale; }

// GoogleTest allows only letters, digits and underscores in these names and requires them to be
// unique, so -1 is spelled "Never". {300, 0.f} becomes "300ms_TimeScale0". The scale is cut to a
// whole number, so rows differing only in its fraction would clash.
std::string Name(const ::testing::TestParamInfo<TimingCase>& info) {
  const auto& c = info.param;
  return (c.answerAfterMs < 0 ? std::string("Never") : std::to_string(c.answerAfterMs) + "ms") + "_TimeScale" +
         std::to_string(static_cast<int>(c.timeScale));
}

class FetchTimingTest : public SdkTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(FetchTimingTest, AnswersAfterTheScriptedRealTime) {
  const auto& c = GetParam();
  Configure(R"({"remoteConfig": {"answerAfterMs": )" + std::to_string(c.answerAfterMs) +
            R"(, "values": {"ad_inter_enabled": true}}})");
  Time::SetTimeScale(c.timeScale);
  auto fetch = Sdk::RemoteConfig().FetchAsync(0ms);
  // 0 ms answers within the call, as a service whose values are at hand; anything later waits.
  EXPECT_EQ(fetch.IsCompleted(), c.answerAfterMs == 0);

  if (c.answerAfterMs != 0) {
    Frames(c.framesPending);
    EXPECT_FALSE(fetch.IsCompleted()) << "answered by frame " << c.framesPending;
  }
  // For a fetch that never answers, the 600 frames already stepped, ten seconds at 60 per second,
  // are the whole check.
  if (c.framesDone < 0) return;
  // Steps only the remainder, as framesDone counts from the fetch: 18 - 17 = 1 frame for the 300
  // ms rows.
  Frames(c.framesDone - c.framesPending);
  ASSERT_TRUE(fetch.IsCompletedSuccessfully()) << "not answered by frame " << c.framesDone;
  EXPECT_TRUE(Sdk::RemoteConfig().ActivateAsync().Result());
  EXPECT_TRUE(Sdk::RemoteConfig().GetValue("ad_inter_enabled").AsBool());
}

// At 60 frames per second 300 ms of real time have passed after frame 18, whatever the time scale.
INSTANTIATE_TEST_SUITE_P(SdkTest, FetchTimingTest,
                         ::testing::Values(TimingCase{0, 1.f, 0, 1}, TimingCase{0, 0.f, 0, 1},
                                           TimingCase{300, 1.f, 17, 18}, TimingCase{300, 0.f, 17, 18},
                                           TimingCase{-1, 1.f, 600, -1}, TimingCase{-1, 0.f, 600, -1}),
                         Name);

TEST_F(SdkTest, ActivatedValuesAreServedByTypeAndSource) {
  Configure(R"({"remoteConfig": {"values": {
      "ad_inter_enabled": true, "ad_inter_timeout": 30, "hide_weapon_delay_sec": 1.5,
      "ad_inter_placements": "{\"value\":[\"level_complete\"]}"}}})");
  auto& config = Sdk::RemoteConfig();
  // ad_inter_timeout is in both the defaults and the script, with 5 and 30, so the number read
  // shows which source won. group_id exists only as a default.
  config.SetDefaults({{"group_id", "B"}, {"ad_inter_timeout", "5"}});

  auto fetch = config.FetchAsync(0ms);
  Frames(1);
  ASSERT_TRUE(fetch.IsCompletedSuccessfully());
  // Fetched, not yet active: the defaults and the static values still serve.
  EXPECT_EQ(config.GetValue("ad_inter_timeout").Source(), ConfigValueSource::Default);
  // The default is given as the text "5" and converted to a number when read.
  EXPECT_EQ(config.GetValue("ad_inter_timeout").AsLong(), 5);
  EXPECT_EQ(config.GetValue("ad_inter_enabled").Source(), ConfigValueSource::Static);

  EXPECT_TRUE(config.ActivateAsync().Result());
  EXPECT_FALSE(config.ActivateAsync().Result());  // nothing new the second time

  // The keys are the union of fetched values and defaults, sorted, with ad_inter_timeout listed
  // once although both sources have it.
  EXPECT_EQ(config.Keys(), (std::vector<std::string>{"ad_inter_enabled", "ad_inter_placements", "ad_inter_timeout",
                                                     "group_id", "hide_weapon_delay_sec"}));
  EXPECT_TRUE(config.GetValue("ad_inter_enabled").AsBool());
  EXPECT_EQ(config.GetValue("ad_inter_timeout").AsLong(), 30);
  EXPECT_EQ(config.GetValue("ad_inter_timeout").Source(), ConfigValueSource::Remote);
  EXPECT_DOUBLE_EQ(config.GetValue("hide_weapon_delay_sec").AsDouble(), 1.5);
  EXPECT_EQ(config.GetValue("ad_inter_placements").AsString(), R"({"value":["level_complete"]})");
  EXPECT_EQ(config.GetValue("group_id").AsString(), "B");
  EXPECT_EQ(config.GetValue("group_id").Source(), ConfigValueSource::Default);

  // Capturing starts here so that the check for no lines covers only the reads of the missing key.
  ScopedLogCapture log(true);
  const auto missing = config.GetValue("ab_level_set");
  EXPECT_EQ(missing.Source(), ConfigValueSource::Static);
  EXPECT_EQ(missing.AsLong(), 0);
  EXPECT_FALSE(missing.AsBool());
  EXPECT_TRUE(log.Lines().empty());  // an absent value reads as zero quietly

  const auto text = config.GetValue("ad_inter_placements");
  // A value that exists but cannot be converted also reads as 0, but with a warning, unlike a
  // missing key. TryAsDouble tells the caller by returning an empty optional.
  EXPECT_EQ(text.AsLong(), 0);
  EXPECT_FALSE(text.TryAsDouble().has_value());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "of 'ad_inter_placements' is not a whole number"));
}

TEST_F(SdkTest, AScriptedFailureFaultsTheFetchAndLeavesNothingToActivate) {
  Configure(R"({"remoteConfig": {"fail": true, "values": {"ad_inter_enabled": true}}})");
  auto fetch = Sdk::RemoteConfig().FetchAsync(0ms);
  Frames(1);
  // SdkFault returns an empty string for other exception types, so matching the message also
  // proves that the fault is an SdkError.
  EXPECT_EQ(SdkFault(fetch), "Remote configuration fetch failed");
  // The script holds a value too, but a failed fetch must not leave it waiting for activation.
  EXPECT_FALSE(Sdk::RemoteConfig().ActivateAsync().Result());
  EXPECT_TRUE(Sdk::RemoteConfig().Keys().empty());
}

TEST_F(SdkTest, AFetchWithinTheCacheTimeDoesNotAskTheServer) {
  Configure(R"({"remoteConfig": {"answerAfterMs": 300}})");
  auto first = Sdk::RemoteConfig().FetchAsync(0ms);
  Frames(18);
  ASSERT_TRUE(first.IsCompletedSuccessfully());

  // Both fetches start at the same moment and differ only in the age they accept. The last answer
  // is younger than an hour, so the first is served from it within a frame. The second accepts no
  // age and needs another 300 ms, or 18 frames.
  auto cached = Sdk::RemoteConfig().FetchAsync(1h);
  auto uncached = Sdk::RemoteConfig().FetchAsync(0ms);
  Frames(1);
  EXPECT_TRUE(cached.IsCompletedSuccessfully());
  EXPECT_FALSE(uncached.IsCompleted());
}

TEST_F(SdkTest, TheServicesEndWithTheirEngineAndTheSettingsStay) {
  Configure(R"({"remoteConfig": {"answerAfterMs": 100, "values": {"group_id": "A"}}})");
  auto fetch = Sdk::RemoteConfig().FetchAsync(0ms);
  // 100 ms is 6 frames; the seventh is slack.
  Frames(7);
  ASSERT_TRUE(Sdk::RemoteConfig().ActivateAsync().Result());
  auto pending = Sdk::RemoteConfig().FetchAsync(0ms);  // owed when the engine ends

  // The old engine has to be gone before the new one is built. Assigning alone would construct the
  // second while the first still lives.
  engine_.reset();
  engine_ = std::make_unique<Engine>();
  EXPECT_TRUE(Sdk::RemoteConfig().Keys().empty());  // a new service
  auto again = Sdk::RemoteConfig().FetchAsync(0ms);
  Frames(7);
  ASSERT_TRUE(again.IsCompletedSuccessfully());
  EXPECT_TRUE(Sdk::RemoteConfig().ActivateAsync().Result());
  // Configure was not called again, so "A" can only come from settings that outlived the first
  // engine.
  EXPECT_EQ(Sdk::RemoteConfig().GetValue("group_id").AsString(), "A");
  // The new engine has run long enough to answer a 100 ms fetch, yet the old one stays open: an
  // answer owed by the ended service is not handed on.
  EXPECT_FALSE(pending.IsCompleted());
}

}  // namespace

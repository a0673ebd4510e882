// SPDX-License-Identifier: MIT
// The game's analytics events through the real fan-out into the SDK stand-ins: each event's
// name and parameters, the consent events queued until start-up, and the once-only start-up
// events over restarts and clock days.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/PlayerPrefs.h"
#include "services/analytics/Analytics/AnalyticsService.h"
#include "tests/services/analytics/Analytics/GameAnalyticsFixture.h"

namespace {

using namespace analytics_test;
using Json = nlohmann::json;
using Analytics::GameAnalytics;
using UserProfile::ProfileModel;

// The common parameters of a profile with 120 coins, 4 levels won and session 7, playing the
// fifth row of the list.
Json Common(Json extra = Json::object()) {
  // Callers compare the whole object, so a missing or surplus key fails as well as a wrong value.
  // update() replaces keys that already exist; the extras passed here only add new ones.
  Json parameters{{"coins", 120}, {"level_number", 5}, {"session_id", 7}, {"sublevel_id", "Level_5"}};
  parameters.update(extra);
  return parameters;
}

// One row of the table: send makes a single call on the facade, and event is both the name looked
// up in each sink and the trace label on a failure.
struct EventCase {
  const char* event;
  std::function<void(GameAnalytics&, const ProfileModel&)> send;
  Json parameters;
};

class GameEventsTest : public GameAnalyticsTest {};

TEST_F(GameEventsTest, EveryGameEventReachesTheNetworksWithItsParameters) {
  // The literals in the table depend on these numbers: 4 levels won gives level_number 5 for the
  // level being played, while game_complete_level reports 4.
  SetProfile(120, 4, 7);
  const EventCase cases[] = {
      {"game_start_level", [](auto& a, auto& p) { a.StartLevel(p, 1); }, Common({{"step_number", 1}})},
      {"game_complete_step", [](auto& a, auto& p) { a.CompleteStep(3, p); }, Common({{"step_number", 3}})},
      // The level counter has risen already: the finished level is the fourth.
      {"game_complete_level", [](auto& a, auto& p) { a.CompleteLevel(2, 60, p); },
       Json{{"coins", 120}, {"level_number", 4}, {"session_id", 7}, {"attempts_count", 2}, {"coins_earned", 60}}},
      // Two deaths, the second one opened the death window: two attempts used.
      {"game_fail_level", [](auto& a, auto& p) { a.FailLevel(3, 4, p); },
       Common({{"attempts_count", 2}, {"step_number", 4}})},
      {"game_get_item", [](auto& a, auto& p) { a.TrackItemGet("weapon", "weapon_axe", 1, "coins", 1000, "shop", p); },
       Common({{"item_type", "weapon"},
               {"item_id", "weapon_axe"},
               {"qty", 1},
               {"currency_type", "coins"},
               {"coins_minus", 1000},
               {"placement", "shop"}})},
      {"game_open_shop", [](auto& a, auto& p) { a.TrackShopOpenEvent(true, p); }, Common()},
      {"game_close_shop", [](auto& a, auto& p) { a.TrackShopOpenEvent(false, p); }, Common()},
      {"offer_show_popup", [](auto& a, auto& p) { a.TrackOfferPopupEvent("offer_show_popup", "revive_player", p); },
       Common({{"popup_name", "revive_player"}})},
      {"game_decrease_currency", [](auto& a, auto&) { a.TrackWalletChange(-1000, false, "none", "coins"); },
       Json{{"currency_minus", -1000}, {"item_type", "none"}, {"currency_type", "coins"}}},
      {"game_increase_currency", [](auto& a, auto&) { a.TrackWalletChange(500, true, "none", "coins"); },
       Json{{"currency_plus", 500}, {"item_type", "none"}, {"currency_type", "coins"}}},
      {"game_settings_saved", [](auto& a, auto&) { a.OnTrackGameSettings(); },
       Json{{"sound", true}, {"music", true}, {"haptic", true}}},
      {"ad_interstitial_start", [](auto& a, auto&) { a.TrackAdInterstitialStartWorkaround("level_complete"); },
       Json{{"placement", "level_complete"}}},
  };
  Analytics().Init(Profile());  // the networks start
  Frames(2);                    // and are ready
  // All rows share one run and its calls file, which keeps growing. The counts of 1 hold only
  // because no event name appears in two rows.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.event);
    c.send(Analytics(), Profile());
    Frames(1);
    const auto logged = CallsOf(kEventLog, c.event);
    // Has to be an ASSERT: with an empty result the logged[0] below would read past the end.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0]["parameters"], c.parameters);
    EXPECT_EQ(Count(kCollection, c.event), 1);
    EXPECT_EQ(Count(kAppEvents, c.event), 1);
    EXPECT_EQ(Count(kFirebase, c.event), 1);
    // The attribution network must not see these events under their own names; it takes the
    // milestone events tested below.
    EXPECT_EQ(Count(kAttribution, c.event), 0);
  }
}

TEST_F(GameEventsTest, FinishingAMilestoneLevelAlsoSendsItsUserAcquisitionEvent) {
  const struct {
    int levelsWon;
    bool milestone;
  } cases[] = {{7, true}, {8, false}};
  // 7 is a milestone and 8 is not. Both rows run without a restart, which works because the level
  // number is part of the name: level_7_finished and level_8_finished are counted apart.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.levelsWon);
    SetProfile(0, c.levelsWon, 1);
    // The counter is set first because the milestone's name comes from the levels already won.
    // Neither Init nor a frame step comes before the check, so the event has to go out within this
    // call.
    Analytics().CompleteLevel(1, 0, Profile());
    const std::string name = "level_" + std::to_string(c.levelsWon) + "_finished";
    EXPECT_EQ(Count(kAttribution, name), c.milestone ? 1 : 0);
    EXPECT_EQ(Count(kEventLog, name), 0) << "only the user-acquisition networks take it";
  }
}

TEST_F(GameEventsTest, ConsentEventsWaitForStartUpAndStampTheTimeInUtc) {
  // One consent is given and the other refused, so swapped arguments would show up in the On and
  // Off values checked below.
  Analytics().TrackPrivacySettingsSaved("gdpr_settings_saved", "popup", true, false);
  Analytics().TrackAgreementAccepted("gdpr_accepted");
  Frames(10);
  EXPECT_EQ(Count(kEventLog, "gdpr_accepted"), 0);
  ASSERT_EQ(Analytics().QueuedEvents().size(), 2u);

  Analytics().Init(Profile());
  // The two steps bracket the 3 s wait: after 170 frames the events are still held, after 190 they
  // are out. The 10 frames before Init do not count towards it, as the wait starts with Init.
  Frames(170);  // under 3 s
  EXPECT_EQ(Count(kEventLog, "gdpr_accepted"), 0);
  Frames(20);
  const auto settings = CallsOf(kEventLog, "gdpr_settings_saved");
  ASSERT_EQ(settings.size(), 1u);
  EXPECT_EQ(settings[0]["parameters"], (Json{{"source", "popup"}, {"advertising", "On"}, {"analytics", "Off"}}));
  const auto accepted = CallsOf(kEventLog, "gdpr_accepted");
  ASSERT_EQ(accepted.size(), 1u);
  const std::string stamp = accepted[0]["parameters"]["date_time"];
  // The time comes from the running clock, so only the suffix is fixed here; the full format is
  // checked in the Rfc1123 test.
  EXPECT_TRUE(stamp.ends_with(" GMT")) << stamp;
  EXPECT_TRUE(Analytics().QueuedEvents().empty());

  // No frame is stepped before the count, so an event that was still put in the queue would fail
  // here.
  Analytics().TrackAgreementAccepted("ccpa_accepted");  // after start-up: at once
  EXPECT_EQ(Count(kEventLog, "ccpa_accepted"), 1);
}

TEST(Rfc1123, TheStampIsTheUtcTimeWhateverTheTimeZone) {
  const char* saved = std::getenv("TZ");
  // Copied before setenv, which may invalidate the pointer getenv returned. Afterwards the pointer
  // itself is only compared with null, to tell an unset TZ from an empty one.
  const std::string before = saved != nullptr ? saved : "";
  setenv("TZ", "Asia/Tokyo", 1);  // 9 h ahead of UTC, no daylight saving
  tzset();
  const auto utc = platform::DateTime::FromParts(2026, 12, 27, 5, 27, 16, 0, platform::DateTimeKind::Utc);
  // In Tokyo the second row reads 14:27:16, and the formatter has to take the 9 hours off again.
  // The third row covers a leap day and the zero-padded minute and second.
  const struct {
    platform::DateTime time;
    const char* stamp;
  } cases[] = {
      {utc, "Sun, 27 Dec 2026 05:27:16 GMT"},
      {utc.ToLocalTime(), "Sun, 27 Dec 2026 05:27:16 GMT"},  // a local reading gives the same moment
      {platform::DateTime::FromParts(2024, 2, 29, 23, 5, 9, 0, platform::DateTimeKind::Utc),
       "Thu, 29 Feb 2024 23:05:09 GMT"},
  };
  // EXPECT rather than ASSERT, so that a mismatch does not return early and leave the changed time
  // zone to the tests that follow.
  for (const auto& c : cases) EXPECT_EQ(GameAnalytics::FormatRfc1123(c.time), c.stamp);
  if (saved != nullptr)
    setenv("TZ", before.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

TEST_F(GameEventsTest, InstallEventsGoOutOnceOverRestartsAndEachStartCountsASession) {
  // SetUp has already started a run with default settings, so the new ones are followed by a
  // Restart to get a run that begins with them.
  ConfigureSdk(R"({"installReferrer": {"referrer": "utm_source=store&utm_medium={\"a\":1}", "answerAfterMs": 500}})");
  Restart();
  StartUpAnalytics();
  Frames(40);  // the referrer's answer
  ASSERT_EQ(Count(kEventLog, "bi_install"), 1);
  const auto aso = CallsOf(kEventLog, "bi_install_aso");
  ASSERT_EQ(aso.size(), 1u);
  EXPECT_EQ(aso[0]["parameters"]["store_ad_json"], "utm_source=store&utm_medium={\"a\":1}") << "passed on as it is";
  EXPECT_TRUE(aso[0]["parameters"].contains("appsflyer_device_id"));
  // The run started by SetUp never went through StartUpAnalytics, so this is the first session
  // counted.
  EXPECT_EQ(Profile().SessionId(), 1);
  EXPECT_TRUE(SavedAnalytics().IsInstallTracked());
  EXPECT_TRUE(SavedAnalytics().IsInstallAsoTracked());

  Restart(1);
  StartUpAnalytics();
  Frames(40);
  // Counts cover the current run's calls file only, so 0 means nothing was sent again after the
  // restart.
  EXPECT_EQ(Count(kEventLog, "bi_install"), 0);
  EXPECT_EQ(Count(kEventLog, "bi_install_aso"), 0);
  EXPECT_EQ(Profile().SessionId(), 2);
}

TEST_F(GameEventsTest, AReferrerThatNeverAnswersLeavesTheEventForTheNextStart) {
  ConfigureSdk(R"({"installReferrer": {"answerAfterMs": -1}})");
  Restart();
  StartUpAnalytics();
  // The plain install event does not wait for the referrer; only the aso event depends on the
  // answer, and its flag stays unset so that the next start tries again.
  EXPECT_EQ(Count(kEventLog, "bi_install"), 1);
  EXPECT_EQ(Count(kEventLog, "bi_install_aso"), 0);
  EXPECT_FALSE(SavedAnalytics().IsInstallAsoTracked());

  ConfigureSdk(R"({"installReferrer": {"answerAfterMs": 0}})");
  Restart(1);
  StartUpAnalytics();
  EXPECT_EQ(Count(kEventLog, "bi_install"), 0);
  EXPECT_EQ(Count(kEventLog, "bi_install_aso"), 1);
}

TEST_F(GameEventsTest, DayOneRetentionGoesOutOnceFromTwentyFourHoursAfterInstall) {
  const struct {
    int hoursAfterInstall;
    bool sent;
  } cases[] = {{23, false}, {30, true}, {240, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hoursAfterInstall);
    // Clears the saved flags and puts the clock back, so each row measures its hours from a fresh
    // install.
    Reinstall();
    StartUpAnalytics();
    EXPECT_EQ(Count(kEventLog, "day_1_retention"), 0);

    Restart(c.hoursAfterInstall);
    StartUpAnalytics();
    EXPECT_EQ(Count(kEventLog, "day_1_retention"), c.sent ? 1 : 0);
    // At least one rather than exactly one: at 30 h the user-acquisition milestone of the same
    // name goes there too, while at 240 h its 24 to 48 hour window is over.
    EXPECT_EQ(Count(kAttribution, "day_1_retention") >= 1, c.sent) << "the attribution network takes it too";
    EXPECT_EQ(SavedAnalytics().IsDayOneRetentionTracked(), c.sent);

    Restart(1);
    StartUpAnalytics();
    // Only the 23 h row expects an event here: 23 + 1 reaches 24 h. The 30 h and 240 h rows have
    // sent theirs, and the saved flag holds it back.
    EXPECT_EQ(Count(kEventLog, "day_1_retention"), c.hoursAfterInstall >= 23 && !c.sent ? 1 : 0)
        << "sent once, at the first start after 24 h";
  }
}

// A bound analytics service of its own kind (not the game's fan-out) that records what reaches
// it, and can refuse every event.
class RecordingService : public Analytics::IAnalyticsService {
 public:
  void Init() override {}
  void Track(const std::string& name, const Analytics::EventParameters&, bool, int) override {
    // Throws before recording, so a refused event leaves no trace in the lists. TrackUA does not
    // look at the flag and keeps recording.
    if (failing) throw std::runtime_error("the network is down");
    tracked.push_back(name);
  }
  void TrackUA(const std::string& name, const Analytics::EventParameters&) override { ua.push_back(name); }
  void TrackDayOne(const std::string& name, const Analytics::EventParameters&) override {
    if (failing) throw std::runtime_error("the network is down");
    dayOne.push_back(name);
  }
  bool failing = false;
  std::vector<std::string> tracked, ua, dayOne;
};

TEST_F(GameEventsTest, AOnceOnlyFlagIsSetOnlyWhenItsEventWasSentAndAnyBoundServiceGetsDayOne) {
  // Without an answer from the referrer no bi_install_aso is sent, which lets the tracked list
  // below be compared exactly.
  ConfigureSdk(R"({"installReferrer": {"answerAfterMs": -1}})");
  Restart();
  Restart(30);  // a day and more after the install, nothing tracked yet
  // Resolved after the last Restart, since each one replaces the project and its container and
  // would leave an earlier reference dangling.
  auto& data = Container().Resolve<QuillonCommon::SaveSystem::DataContainer>();
  RecordingService service;
  service.failing = true;
  {
    // Both facades use the container's own save data, so the flags they set can be read through
    // SavedAnalytics. The block ends this one before the second starts.
    GameAnalytics failing(&service, &remote_, nullptr, &data);
    failing.Init(Profile());
    failing.TrackInstall(Profile());
    Frames(200);
  }
  EXPECT_FALSE(SavedAnalytics().IsInstallTracked()) << "its send failed";
  EXPECT_FALSE(SavedAnalytics().IsDayOneRetentionTracked());

  service.failing = false;
  GameAnalytics working(&service, &remote_, nullptr, &data);
  working.Init(Profile());
  working.TrackInstall(Profile());
  Frames(200);
  // A single entry shows that the second facade retried the install event and sent it once.
  EXPECT_EQ(service.tracked, std::vector<std::string>{"bi_install"});
  EXPECT_EQ(service.dayOne, std::vector<std::string>{"day_1_retention"});
  EXPECT_TRUE(SavedAnalytics().IsInstallTracked());
  EXPECT_TRUE(SavedAnalytics().IsDayOneRetentionTracked());
}

TEST_F(GameEventsTest, AFacadeGoneDuringTheStartUpWaitSendsNothing) {
  auto& data = Container().Resolve<QuillonCommon::SaveSystem::DataContainer>();
  // Declared outside the block so that it outlives the facade and can still be checked after the
  // wait.
  RecordingService service;
  {
    GameAnalytics gone(&service, &remote_, nullptr, &data);
    gone.TrackAgreementAccepted("gdpr_accepted");  // queued until the start-up wait ends
    gone.Init(Profile());
    gone.TrackInstall(Profile());
    Frames(10);
  }
  // Runs well past the 3 s wait that was cut short after 10 frames. A continuation still holding
  // the destroyed facade would act here.
  Frames(200);
  EXPECT_TRUE(service.tracked.empty());
}

}  // namespace

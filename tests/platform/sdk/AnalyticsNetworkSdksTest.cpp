// SPDX-License-Identifier: MIT
// The analytics networks' SDKs: the scripted readiness of the analytics service and the social
// SDK on real frames, the "analytics" settings section, what the calls file holds of keys, and
// the event-collection plug-in's batches posted to a loopback endpoint.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "platform/SdkSettingsError.h"
#include "test_support/LoopbackHttpServer.h"
#include "tests/platform/sdk/SdkTestSupport.h"

using namespace platform;
using sdk_test::SdkTest;
using web_test::HttpAnswer;
using web_test::HttpRequest;
using web_test::LoopbackHttpServer;

namespace {

struct ReadinessCase {
  const char* settings;
  int framesBefore;  // not ready yet after these frames (1/60 s each)
  int framesAfter;   // ready after these more frames; -1: never, checked over 600 frames
};

// Joins the SDK fixture with a test parameter, so one test body runs once for each delay listed
// below.
class AnalyticsReadinessTest : public SdkTest, public ::testing::WithParamInterface<ReadinessCase> {};

TEST_P(AnalyticsReadinessTest, TheServiceAndTheSocialSdkAnswerAfterTheirScriptedDelay) {
  const auto& c = GetParam();
  Configure(c.settings);
  // Atomic because the service calls back on a worker thread while the test reads the count on its
  // own.
  std::atomic<int> ready{0};
  Sdk::AnalyticsConfig().Initialize([&] { ++ready; });
  int socialAnswers = 0;
  bool socialUp = false;
  Sdk::AppEvents().Init([&](bool up) {
    ++socialAnswers;
    socialUp = up;
  });
  Frames(c.framesBefore);
  EXPECT_EQ(ready.load(), 0);
  EXPECT_FALSE(Sdk::AnalyticsConfig().IsInitialized());
  EXPECT_EQ(socialAnswers, 0);
  // For a delay of -1 the check runs over 600 more frames, 10 s, and ends here because there is no
  // ready state to look at.
  if (c.framesAfter < 0) {
    Frames(600);
    EXPECT_EQ(ready.load(), 0);
    EXPECT_EQ(socialAnswers, 0);
    return;
  }
  Frames(c.framesAfter);
  EXPECT_EQ(ready.load(), 1);
  EXPECT_TRUE(Sdk::AnalyticsConfig().IsInitialized());
  EXPECT_EQ(socialAnswers, 1);
  EXPECT_TRUE(socialUp);
  EXPECT_TRUE(Sdk::AppEvents().IsInitialized());
}

// At 60 frames a second, 2000 ms is 120 frames: nothing may have answered after 118, and both must
// have after 122. Likewise 500 ms is 30 frames, checked at 28 and 32. The two frames on either
// side absorb rounding, so a changed delay needs new frame counts.
INSTANTIATE_TEST_SUITE_P(Delays, AnalyticsReadinessTest,
                         ::testing::Values(ReadinessCase{R"({"analytics": {"readyAfterMs": 2000,
                                                              "appEventsReadyAfterMs": 2000}})",
                                                         118, 4},
                                           ReadinessCase{R"({"analytics": {"readyAfterMs": 500,
                                                              "appEventsReadyAfterMs": 500}})",
                                                         28, 4},
                                           ReadinessCase{R"({"analytics": {"readyAfterMs": -1,
                                                              "appEventsReadyAfterMs": -1}})",
                                                         10, -1}));

TEST_F(SdkTest, AFailingSocialSdkAnswersNotInitializedAndCanBeAskedAgain) {
  Configure(R"({"analytics": {"appEventsFail": true}})");
  std::vector<bool> answers;
  Sdk::AppEvents().Init([&](bool up) { answers.push_back(up); });
  Sdk::AppEvents().Init([&](bool up) { answers.push_back(up); });
  // No frame passes between the calls and this check, so both answers must come inside Init. The
  // second shows that a failure does not block a later request.
  EXPECT_EQ(answers, (std::vector<bool>{false, false}));
  EXPECT_FALSE(Sdk::AppEvents().IsInitialized());
}

TEST_F(SdkTest, TheAnalyticsSectionIsReadAndCheckedKeyByKey) {
  const auto settings = SdkSettings::Parse(R"({"analytics": {"readyAfterMs": -1, "appEventsReadyAfterMs": 7,
      "appEventsFail": true, "attributionDeviceId": "dev-1", "attributionDevKey": "k",
      "eventCollectionUrl": "https://collect.example", "eventCollectionApiKey": "a",
      "eventCollectionBatchSize": 3, "eventCollectionMaxBatches": 4, "eventCollectionFlushAfterMs": 0}})",
                                           "test");
  const auto& a = settings.analytics;
  EXPECT_EQ(a.readyAfterMs, -1);
  EXPECT_EQ(a.appEventsReadyAfterMs, 7);
  EXPECT_TRUE(a.appEventsFail);
  EXPECT_EQ(a.attributionDeviceId, "dev-1");
  EXPECT_EQ(a.eventCollectionUrl, "https://collect.example");
  EXPECT_EQ(a.eventCollectionBatchSize, 3);
  EXPECT_EQ(a.eventCollectionMaxBatches, 4);
  EXPECT_EQ(a.eventCollectionFlushAfterMs, 0);

  // In order: an unknown key, a delay below -1, an empty batch size, a batch limit that is too
  // high, a number where text belongs, and a section that is not an object.
  for (const char* bad :
       {R"({"analytics": {"readyAfter": 1}})", R"({"analytics": {"readyAfterMs": -2}})",
        R"({"analytics": {"eventCollectionBatchSize": 0}})", R"({"analytics": {"eventCollectionMaxBatches": 10001}})",
        R"({"analytics": {"eventCollectionUrl": 5}})", R"({"analytics": []})"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(SdkSettings::Parse(bad, "test"), SdkSettingsError);
  }
}

TEST_F(SdkTest, NetworkSdkCallsAreRecordedWithoutKeysOrAddresses) {
  Sdk::Attribution().InitSdk("SECRET-DEV-KEY", "");
  Sdk::Attribution().StartSdk();
  Sdk::Attribution().SendEvent("day_1_retention", {{"appsflyer_device_id", "d"}});
  Sdk::EventLog().ReportEvent("game_start_level", {{"step_number", 1}});
  Sdk::AppEvents().LogAppEvent("game_open_shop", nlohmann::ordered_json::object());
  Sdk::EventCollection().Init("https://collect.example/", "SECRET-API-KEY");

  // The raw text is searched before any parsing, so a key or address would be found in whichever
  // field it appeared.
  const std::string text = test_support::ReadFile(Sdk::CallsFilePath());
  EXPECT_EQ(text.find("SECRET"), std::string::npos);
  EXPECT_EQ(text.find("collect.example"), std::string::npos);
  const auto calls = Calls();
  ASSERT_EQ(calls.size(), 6u);
  // A given value is recorded as "<set>" and an empty one as "<unset>", which shows whether a key
  // was passed without revealing it.
  EXPECT_EQ(calls[0],
            nlohmann::json::parse(
                R"({"service": "attribution", "call": "InitSdk", "args": {"devKey": "<set>", "appId": "<unset>"}})"));
  EXPECT_EQ(calls[2]["args"]["values"]["appsflyer_device_id"], "d");
  EXPECT_EQ(calls[3]["service"], "eventLog");
  EXPECT_EQ(calls[3]["args"]["parameters"]["step_number"], 1);
  EXPECT_EQ(calls[4]["service"], "appEvents");
  EXPECT_EQ(calls[5],
            nlohmann::json::parse(
                R"({"service": "eventCollection", "call": "Init", "args": {"url": "<set>", "apiKey": "<set>"}})"));
}

TEST_F(SdkTest, ConsentSwitchesAreRecordedWithTheirValue) {
  Sdk::EventCollection().TrackSessionEvents(false);
  Sdk::EventLog().SetStatisticsSending(false);
  Sdk::AppEvents().SetAutoLogAppEventsEnabled(true);
  Sdk::AppEvents().SetAdvertiserIdCollectionEnabled(false);
  Sdk::AnalyticsConfig().SetAnalyticsCollectionEnabled(true);
  const auto calls = Calls();
  // Has to stop the test on a mismatch, since the loop below uses the number of calls to index the
  // five expected rows.
  ASSERT_EQ(calls.size(), 5u);
  const char* expected[][3] = {{"eventCollection", "TrackSessionEvents", "false"},
                               {"eventLog", "SetStatisticsSending", "false"},
                               {"appEvents", "SetAutoLogAppEventsEnabled", "true"},
                               {"appEvents", "SetAdvertiserIdCollectionEnabled", "false"},
                               {"analytics", "SetAnalyticsCollectionEnabled", "true"}};
  for (std::size_t i = 0; i < calls.size(); ++i) {
    EXPECT_EQ(calls[i]["service"], expected[i][0]);
    EXPECT_EQ(calls[i]["call"], expected[i][1]);
    // The expected word is inserted without quotes, so it parses as a JSON boolean and a recorded
    // string "true" would not match.
    EXPECT_EQ(calls[i]["args"], nlohmann::json::parse(std::string(R"({"enabled": )") + expected[i][2] + "}"));
  }
}

TEST_F(SdkTest, TheSocialSdkReportsItsInitialisationOnceBeforeTheWaitingCallbacks) {
  const struct {
    const char* settings;
    int raised;
  } cases[] = {{R"({"analytics": {"appEventsReadyAfterMs": 100}})", 1},
               {R"({"analytics": {"appEventsFail": true}})", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.settings);
    Configure(c.settings);
    std::vector<std::string> order;
    // The subscription ends with the loop body. It is declared after the list its handler writes
    // to, so it is released first.
    auto subscription = Sdk::AppEvents().Initialized.SubscribeScoped([&] { order.push_back("initialized"); });
    Sdk::AppEvents().Init([&](bool) { order.push_back("callback"); });
    // The 100 ms delay is 6 frames, so ten are enough for the first answer to arrive before Init
    // is called again.
    Frames(10);
    Sdk::AppEvents().Init([&](bool) { order.push_back("callback"); });  // already up: no second report
    Frames(10);
    std::vector<std::string> expected;
    // A successful start gives "initialized", "callback", "callback"; a failing one gives the two
    // callbacks alone. Comparing the whole list checks both the order and that the report is not
    // repeated.
    if (c.raised == 1) expected.push_back("initialized");
    expected.insert(expected.end(), {"callback", "callback"});
    EXPECT_EQ(order, expected);
  }
}

// --- The event-collection plug-in against a loopback endpoint -----------------------------

class EventCollectionTest : public SdkTest {
 protected:
  // Answers 500 while `down_`, else 200; counts the posts it took.
  LoopbackHttpServer server_{[this](const HttpRequest&) {
    HttpAnswer answer;
    if (down_.load()) answer = {500, "Internal Server Error", "down", false};
    return answer;
  }};
  // Switched by the test while the server's handler may be reading it, hence atomic.
  std::atomic<bool> down_{false};

  // Takes the contents of the "analytics" section as a JSON object and wraps it. The address is
  // passed without a path, as the client adds its own.
  void Start(const std::string& analyticsSettings) {
    Configure(R"({"analytics": )" + analyticsSettings + "}");
    Sdk::EventCollection().Init(server_.Url(""), "test-key");
  }
  bool Settled() {
    // True once no post is open, whether it succeeded or failed. HeldBatches tells the two apart,
    // because a failed batch stays held.
    return StepUntil([] { return !Sdk::EventCollection().IsPosting(); });
  }
  // The batches the server answered with success, by id, with their event names.
  std::vector<std::pair<std::int64_t, std::vector<std::string>>> Delivered(std::size_t failedFirst = 0) const {
    std::vector<std::pair<std::int64_t, std::vector<std::string>>> out;
    // The server's answers are not looked at: the caller gives the number of leading requests that
    // failed, and those are skipped. This works only when the failures came before the successes.
    const auto received = server_.Received();
    for (std::size_t i = failedFirst; i < received.size(); ++i) {
      const auto body = nlohmann::json::parse(received[i].body);
      std::vector<std::string> names;
      for (const auto& event : body["events"]) names.push_back(event["event_type"]);
      out.emplace_back(body["batch_id"].get<std::int64_t>(), names);
    }
    return out;
  }
  // The name is also sent as the property "n", so a test can match an event's properties to its
  // name.
  static void Log(const std::string& name) { Sdk::EventCollection().LogEvent(name, {{"n", name}}); }
};

TEST_F(EventCollectionTest, FullBatchesAndAFlushArePostedAsJsonToTheEventsPath) {
  // With a batch size of 2 and no timer, five events close two batches and leave "e" open until
  // Flush.
  Start(R"({"eventCollectionBatchSize": 2, "eventCollectionFlushAfterMs": -1})");
  for (const char* name : {"a", "b", "c", "d", "e"}) Log(name);
  EXPECT_EQ(Sdk::EventCollection().OpenEvents(), 1u);
  ASSERT_TRUE(Settled());
  Sdk::EventCollection().Flush();
  // Waits for the batches to be gone and not merely for an idle client, so that all three requests
  // are in when they are counted.
  ASSERT_TRUE(StepUntil([] { return Sdk::EventCollection().HeldBatches() == 0; }));

  const auto received = server_.Received();
  ASSERT_EQ(received.size(), 3u);
  for (const auto& request : received) {
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/events");
    EXPECT_EQ(request.headers.at("content-type"), "application/json");
  }
  const auto first = nlohmann::json::parse(received[0].body);
  EXPECT_EQ(first["api_key"], "test-key");
  EXPECT_EQ(first["events"][0]["event_properties"], nlohmann::json({{"n", "a"}}));
  using Batches = std::vector<std::pair<std::int64_t, std::vector<std::string>>>;
  EXPECT_EQ(Delivered(), (Batches{{1, {"a", "b"}}, {2, {"c", "d"}}, {3, {"e"}}}));
}

TEST_F(EventCollectionTest, ABatchTimerSendsAnUnfilledBatch) {
  // A size of 100 keeps the single event from filling the batch, so only the timer can send it. It
  // runs for 1000 ms, 60 frames, and the check after 30 falls halfway.
  Start(R"({"eventCollectionBatchSize": 100, "eventCollectionFlushAfterMs": 1000})");
  Log("a");
  Frames(30);
  EXPECT_TRUE(server_.Received().empty());
  // The server has the request before the client has handled the answer, so both conditions are
  // needed before the held count is read.
  ASSERT_TRUE(StepUntil([&] { return server_.Received().size() == 1u && !Sdk::EventCollection().IsPosting(); }));
  EXPECT_EQ(Sdk::EventCollection().HeldBatches(), 0u);
}

TEST_F(EventCollectionTest, AFailedPostIsKeptAndSentOnceAtTheNextAttempt) {
  Start(R"({"eventCollectionBatchSize": 1, "eventCollectionFlushAfterMs": -1})");
  down_ = true;
  Log("a");
  ASSERT_TRUE(Settled());
  EXPECT_EQ(Sdk::EventCollection().HeldBatches(), 1u);
  ASSERT_EQ(server_.Received().size(), 1u);

  down_ = false;
  Log("b");  // the next attempt: the kept batch first, then the new one
  ASSERT_TRUE(StepUntil([] { return Sdk::EventCollection().HeldBatches() == 0; }));
  Sdk::EventCollection().Flush();  // nothing left: posts nothing more
  // Together with the exact list below, this shows that the extra Flush sent no batch a second
  // time.
  ASSERT_TRUE(Settled());
  using Batches = std::vector<std::pair<std::int64_t, std::vector<std::string>>>;
  // The first request is the one answered with 500, so it is skipped. Batch 1 keeps its id when it
  // is sent again and goes ahead of batch 2.
  EXPECT_EQ(Delivered(1), (Batches{{1, {"a"}}, {2, {"b"}}}));
}

TEST_F(EventCollectionTest, ABatchOnItsWayIsNotPostedAgain) {
  LoopbackHttpServer silent([](const HttpRequest&) { return HttpAnswer{200, "OK", "", true}; });
  Configure(R"({"analytics": {"eventCollectionBatchSize": 1, "eventCollectionFlushAfterMs": -1}})");
  Sdk::EventCollection().Init(silent.Url(""), "k");
  Log("a");
  ASSERT_TRUE(StepUntil([&] { return silent.Received().size() == 1u; }));
  // While the post of "a" is open, neither a flush nor another full batch starts a second one. "a"
  // stays held until it is answered and "b" waits behind it, which makes two.
  Sdk::EventCollection().Flush();
  Log("b");
  Frames(30);
  EXPECT_EQ(silent.Received().size(), 1u);
  EXPECT_TRUE(Sdk::EventCollection().IsPosting());
  EXPECT_EQ(Sdk::EventCollection().HeldBatches(), 2u);
}

TEST_F(EventCollectionTest, UndeliveredBatchesAreCappedOldestFirst) {
  Start(R"({"eventCollectionBatchSize": 1, "eventCollectionMaxBatches": 3, "eventCollectionFlushAfterMs": -1})");
  down_ = true;
  for (const char* name : {"a", "b", "c", "d", "e", "f"}) {
    Log(name);
    // Letting the client settle after each event gives every new batch its own attempt, so the
    // limit is checked while posts keep failing.
    ASSERT_TRUE(Settled());
    EXPECT_LE(Sdk::EventCollection().HeldBatches(), 3u);
  }
  // Taken before the server recovers, so it counts exactly the failed requests that Delivered has
  // to skip.
  const std::size_t failed = server_.Received().size();
  down_ = false;
  Sdk::EventCollection().Flush();
  ASSERT_TRUE(StepUntil([] { return Sdk::EventCollection().HeldBatches() == 0; }));
  using Batches = std::vector<std::pair<std::int64_t, std::vector<std::string>>>;
  // Six batches against a limit of 3 leave the newest three. They keep the ids 4 to 6, so the
  // dropped ones show as a gap in the numbering.
  EXPECT_EQ(Delivered(failed), (Batches{{4, {"d"}}, {5, {"e"}}, {6, {"f"}}}));
}

TEST_F(SdkTest, EventsBeforeInitOrWithARefusedAddressStayUnsent) {
  LoopbackHttpServer server([](const HttpRequest&) { return HttpAnswer{}; });
  Configure(R"({"analytics": {"eventCollectionBatchSize": 1, "eventCollectionFlushAfterMs": -1}})");
  auto& client = Sdk::EventCollection();
  client.LogEvent("early", nlohmann::ordered_json::object());
  // A batch size of 1 closes the batch at once, but without an address it is only held.
  EXPECT_EQ(client.HeldBatches(), 1u);
  // Refused: not http(s), a path of its own, credentials; the events wait.
  const int port = server.Port();
  // The last address is plain http to a host other than the loopback one.
  for (const std::string& url : {"ftp://127.0.0.1:" + std::to_string(port), server.Url("/other"),
                                 "http://user@127.0.0.1:" + std::to_string(port), std::string("http://example.com")}) {
    SCOPED_TRACE(url);
    client.Init(url, "k");
    EXPECT_FALSE(client.IsPosting());
  }
  client.Init(server.Url("/"), "k");  // accepted: the waiting batch goes out
  ASSERT_TRUE(StepUntil([&] { return client.HeldBatches() == 0; }));
  // Three of the refused addresses name this server's port, so a single request shows that none of
  // them was used, and that the waiting event was sent once.
  ASSERT_EQ(server.Received().size(), 1u);
  EXPECT_EQ(server.Received()[0].path, "/events");
}

}  // namespace

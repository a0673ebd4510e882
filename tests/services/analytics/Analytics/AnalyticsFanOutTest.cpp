// SPDX-License-Identifier: MIT
// The analytics fan-out over the five networks and the real SDK stand-ins, stepped headless:
// which network takes which event, with what parameters, and the events held until a network is
// ready (delivered once, in order, and capped when it never is). What each SDK received is read
// back from the calls file.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/Core/AppEventsBroadcaster.h"
#include "platform/Sdk.h"
#include "platform/SdkSettings.h"
#include "services/analytics/Analytics/AnalyticsNetworks.h"
#include "services/analytics/Analytics/AnalyticsService.h"
#include "services/analytics/Analytics/FirebaseService.h"
#include "test_support/EngineFixture.h"

using namespace Analytics;

namespace {

// The SDK services and calls of an event, per network.
struct Sink {
  // Must equal the "service" text in the calls file exactly. A wrong text matches no line and
  // gives an empty list, which a check for emptiness would accept.
  const char* service;
  const char* call;
};
constexpr Sink kCollection{"eventCollection", "LogEvent"};
constexpr Sink kEventLog{"eventLog", "ReportEvent"};
constexpr Sink kAttribution{"attribution", "SendEvent"};
constexpr Sink kAppEvents{"appEvents", "LogAppEvent"};
constexpr Sink kFirebase{"analytics", "LogEvent"};

// Start builds the service over the real networks, Track sends events through it, and Calls and
// Names read back what each SDK got. Tests step frames in between, because the networks become
// ready over time.
class AnalyticsFanOutTest : public test_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The SDK state is static and outlives a test, so it is reset before and after each one; the
    // exact call counts below depend on that.
    platform::Sdk::Reset();
  }
  void TearDown() override {
    // The networks were created with a reference to the Firebase service, so the analytics service
    // that owns them goes first. Both go before the engine is torn down.
    service_.reset();
    firebase_.reset();
    platform::Sdk::Reset();
    EngineTest::TearDown();
  }

  // Composes the service as the project context does: the service start-up first (the
  // container's initialise step), then the networks' Init.
  void Start(const std::string& analyticsSettings, Core::AppEventsBroadcaster* broadcaster = nullptr) {
    // The text given is only the inner object: {"readyAfterMs": 0} becomes {"analytics":
    // {"readyAfterMs": 0}}. It has to be in place before the services start.
    platform::Sdk::Configure(platform::SdkSettings::Parse(R"({"analytics": )" + analyticsSettings + "}", "test"));
    firebase_ = std::make_unique<FirebaseService>();
    service_ = std::make_unique<AnalyticsService>(AnalyticsService::CreateNetworks(*firebase_, broadcaster), nullptr);
    firebase_->Initialize();
    service_->Init();
  }

  template <class T>
  T& Network() {
    // The reference points to a network owned by service_, so it is valid only until TearDown. A
    // missing type throws, which fails the test with a message instead of using a null pointer.
    for (const auto& network : service_->AllNetworks())
      if (auto* typed = dynamic_cast<T*>(network.get())) return *typed;
    throw std::logic_error("no such network");
  }

  // Reads the whole file anew on each call, one JSON object per line, and returns the arguments of
  // the matching lines in the order they were written. The result is a snapshot, so step the
  // frames before asking.
  std::vector<nlohmann::json> Calls(const char* service, const char* call) const {
    std::vector<nlohmann::json> out;
    std::istringstream lines(test_support::ReadFile(platform::Sdk::CallsFilePath()));
    for (std::string line; std::getline(lines, line);) {
      auto parsed = nlohmann::json::parse(line);
      if (parsed["service"] == service && parsed["call"] == call) out.push_back(parsed["args"]);
    }
    return out;
  }
  std::vector<std::string> Names(Sink sink) const {
    std::vector<std::string> names;
    for (const auto& args : Calls(sink.service, sink.call)) names.push_back(args["name"]);
    return names;
  }

  // The default is an empty object and not null; the null case is tested separately by calling the
  // service directly.
  void Track(const std::string& name, EventParameters parameters = EventParameters::object()) {
    service_->Track(name, parameters, true, -1);
  }

  // Declared before service_, so that it is destroyed after it even without TearDown.
  std::unique_ptr<FirebaseService> firebase_;
  std::unique_ptr<AnalyticsService> service_;
};

using NameList = std::vector<std::string>;

struct ReadinessCase {
  const char* name;
  const char* settings;
  // Frames after which every network should be ready. Half are stepped before the event "c" and
  // half plus three after it: 120 gives 60 and then 63.
  int framesToReady;
};

class HeldUntilReadyTest : public AnalyticsFanOutTest, public ::testing::WithParamInterface<ReadinessCase> {};

// "a" and "b" are tracked before any frame, "c" halfway, and "d" once the networks are ready. The
// held events must come out before "d", each once, whichever network was late.
TEST_P(HeldUntilReadyTest, EventsBeforeReadinessReachEveryNetworkOnceInOrder) {
  Start(GetParam().settings);
  Track("a", {{"v", 1}});
  Track("b");
  Frames(GetParam().framesToReady / 2);
  Track("c");
  Frames(GetParam().framesToReady / 2 + 3);
  EXPECT_TRUE(Network<FirebaseAnalyticsNetwork>().IsReady());
  Track("d");
  Frames(2);

  for (Sink sink : {kCollection, kEventLog, kAppEvents, kFirebase}) {
    SCOPED_TRACE(sink.service);
    EXPECT_EQ(Names(sink), (NameList{"a", "b", "c", "d"}));
  }
  EXPECT_TRUE(Names(kAttribution).empty());  // Track never reaches the attribution network
  // The first event is "a", so this shows that a held event keeps its parameters.
  EXPECT_EQ(Calls(kFirebase.service, kFirebase.call)[0]["parameters"], nlohmann::json({{"v", 1}}));
  EXPECT_TRUE(Network<FirebaseAnalyticsNetwork>().Buffer().Buffer().empty());
  EXPECT_TRUE(Network<FacebookAnalyticsNetwork>().Buffer().Buffer().empty());
}

// One case has both SDKs ready at once, and in the other two one of them is late while the other
// is quick. The lambda makes the case name part of the test name, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Delays, HeldUntilReadyTest,
    ::testing::Values(ReadinessCase{"AtOnce", R"({"readyAfterMs": 0, "appEventsReadyAfterMs": 0})", 2},
                      ReadinessCase{"ServiceLate", R"({"readyAfterMs": 2000, "appEventsReadyAfterMs": 100})", 120},
                      ReadinessCase{"SocialLate", R"({"readyAfterMs": 100, "appEventsReadyAfterMs": 2000})", 120}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(AnalyticsFanOutTest, NetworksThatNeverBecomeReadySendNothingAndHoldAtMostTheirCap) {
  Start(R"({"readyAfterMs": -1, "appEventsReadyAfterMs": -1})");
  // Five events more than a buffer holds, so e0 to e4 are pushed out and e5 is the oldest one
  // left.
  const int total = static_cast<int>(EventBuffer::kDefaultCapacity) + 5;
  for (int i = 0; i < total; ++i) Track("e" + std::to_string(i));
  Frames(300);

  EXPECT_TRUE(Names(kFirebase).empty());
  EXPECT_TRUE(Names(kAppEvents).empty());
  // Readiness is a matter for each network alone: the event log gets all the events while two
  // others still wait.
  EXPECT_EQ(Names(kEventLog).size(), static_cast<std::size_t>(total));  // the others are not held up
  for (const EventBuffer* buffer :
       {&Network<FirebaseAnalyticsNetwork>().Buffer(), &Network<FacebookAnalyticsNetwork>().Buffer()}) {
    ASSERT_EQ(buffer->Buffer().size(), EventBuffer::kDefaultCapacity);
    EXPECT_EQ(buffer->Buffer().front().EventName, "e5");  // the oldest went first
    EXPECT_EQ(buffer->Buffer().back().EventName, "e" + std::to_string(total - 1));
  }
}

TEST_F(AnalyticsFanOutTest, InitTwiceStartsAndSubscribesOnce) {
  auto& relay = engine().ActiveScene().CreateGameObject("relay").AddComponent<Core::AppEventsBroadcaster>();
  Start(R"({"readyAfterMs": 500, "appEventsReadyAfterMs": 0})", &relay);
  // Start has already called Init once, so this is the second call. Each SDK start below must
  // still be counted once.
  service_->Init();
  Track("a");
  Frames(40);

  EXPECT_EQ(Names(kFirebase), (NameList{"a"}));  // one flush, one send
  EXPECT_EQ(Calls("attribution", "InitSdk").size(), 1u);
  EXPECT_EQ(Calls("attribution", "StartSdk").size(), 1u);
  EXPECT_EQ(Calls("eventCollection", "Init").size(), 1u);
  EXPECT_EQ(Calls("appEvents", "ActivateApp").size(), 1u);

  // Going into pause activates nothing, so the count stays at the one from the start-up; only the
  // resume adds to it.
  relay.ApplicationPause.Invoke(true);
  EXPECT_EQ(Calls("appEvents", "ActivateApp").size(), 1u);
  relay.ApplicationPause.Invoke(false);  // each resume activates once
  EXPECT_EQ(Calls("appEvents", "ActivateApp").size(), 2u);
}

TEST_F(AnalyticsFanOutTest, ASocialSdkThatFailsToStartHoldsItsEventsAndTriesAgainOnResume) {
  auto& relay = engine().ActiveScene().CreateGameObject("relay").AddComponent<Core::AppEventsBroadcaster>();
  Start(R"({"appEventsFail": true})", &relay);
  Track("a");
  Frames(2);
  EXPECT_TRUE(Names(kAppEvents).empty());
  EXPECT_EQ(Network<FacebookAnalyticsNetwork>().Buffer().Buffer().size(), 1u);
  EXPECT_EQ(Calls("appEvents", "Init").size(), 1u);

  // The resume makes a second attempt at starting. The settings still let it fail, so the event
  // stays in the buffer, neither lost nor doubled.
  relay.ApplicationPause.Invoke(false);
  EXPECT_EQ(Calls("appEvents", "Init").size(), 2u);
  EXPECT_EQ(Network<FacebookAnalyticsNetwork>().Buffer().Buffer().size(), 1u);
  EXPECT_EQ(Names(kEventLog), (NameList{"a"}));
}

TEST_F(AnalyticsFanOutTest, EachNetworkTakesItsKindOfEventWithItsKindOfParameters) {
  Start(R"({"readyAfterMs": 0})");
  Frames(2);
  Track("game_settings_saved", {{"sound", true}, {"music", false}, {"haptic", true}});
  // Covers the kinds of value: Firebase leaves out the null and keeps the text, the whole number
  // and the fraction, while the other networks pass the null on.
  Track("with_null", {{"gone", nullptr}, {"kept", "x"}, {"count", 3}, {"ratio", 0.5}});
  // Null in place of parameters arrives at the networks as an empty object.
  service_->Track("absent", nullptr, true, -1);
  service_->TrackUA("sessions_start_1", {{"n", 1}});
  service_->TrackDayOne("day_1_retention", {{"appsflyer_device_id", "dev"}, {"n", 2}});
  Frames(1);

  const auto firebase = Calls(kFirebase.service, kFirebase.call);
  // Three tracked events, the user-acquisition event and the day-1 event: Firebase is the one
  // network here that takes all five.
  ASSERT_EQ(firebase.size(), 5u);
  EXPECT_EQ(firebase[0]["parameters"], nlohmann::json::object());  // bools are not taken
  EXPECT_EQ(firebase[1]["parameters"], nlohmann::json({{"kept", "x"}, {"count", 3}, {"ratio", 0.5}}));
  EXPECT_EQ(firebase[2]["parameters"], nlohmann::json::object());
  EXPECT_EQ(firebase[3]["name"], "sessions_start_1");
  EXPECT_EQ(firebase[4]["name"], "day_1_retention");

  for (Sink sink : {kCollection, kEventLog, kAppEvents}) {
    SCOPED_TRACE(sink.service);
    const auto calls = Calls(sink.service, sink.call);
    ASSERT_EQ(calls.size(), 4u);  // no user-acquisition event; the day-1 event through Track
    EXPECT_EQ(calls[0]["parameters"], nlohmann::json({{"sound", true}, {"music", false}, {"haptic", true}}));
    EXPECT_TRUE(calls[1]["parameters"].contains("gone"));
    EXPECT_EQ(calls[2]["parameters"], nlohmann::json::object());
    EXPECT_EQ(calls[3]["name"], "day_1_retention");
  }

  const auto attribution = Calls(kAttribution.service, kAttribution.call);
  ASSERT_EQ(attribution.size(), 2u);  // TrackUA and the day-1 event only, values as texts
  EXPECT_EQ(attribution[0], nlohmann::json({{"name", "sessions_start_1"}, {"values", {{"n", "1"}}}}));
  EXPECT_EQ(attribution[1]["values"], nlohmann::json({{"appsflyer_device_id", "dev"}, {"n", "2"}}));
  EXPECT_EQ(Network<AppsFlyerAnalyticsNetwork>().DeviceId(), platform::Sdk::Settings().analytics.attributionDeviceId);
}

// A network that fails: its failures are logged and the other networks go on.
class BrokenNetwork : public IAnalyticsNetwork {
 public:
  // Raised before the throw, so the test can see that the network was called although its Init had
  // failed.
  int tracks = 0;
  void Init() override { throw std::runtime_error("no SDK"); }
  void Track(const std::string&, const EventParameters&, bool, int) override {
    ++tracks;
    throw std::runtime_error("lost");
  }
  void TrackUA(const std::string&, const EventParameters&) override { throw std::runtime_error("lost"); }
};

class RecordingNetwork : public IAnalyticsNetwork {
 public:
  int inits = 0;
  std::vector<EventParameters> received;
  void Init() override { ++inits; }
  void Track(const std::string&, const EventParameters& parameters, bool add, int mask) override {
    // Checked inside the network, because the service replaces the caller's mask: the test passes
    // 8 and -1 must arrive.
    EXPECT_TRUE(add);
    EXPECT_EQ(mask, -1);
    received.push_back(parameters);
  }
  void TrackUA(const std::string&, const EventParameters& parameters) override { received.push_back(parameters); }
};

TEST_F(AnalyticsFanOutTest, ANetworkThatThrowsNeitherStopsTheOthersNorLosesLaterEvents) {
  // The failing network is listed first, so each of its exceptions comes before the recording
  // network has had its turn.
  auto broken = std::make_shared<BrokenNetwork>();
  auto recording = std::make_shared<RecordingNetwork>();
  AnalyticsService service({broken, recording}, nullptr);
  service.Init();
  EXPECT_EQ(recording->inits, 1);
  service.Track("a", nullptr, true, 8);  // the caller's mask does not narrow the fan-out
  service.TrackUA("b", {{"k", 1}});
  EXPECT_EQ(broken->tracks, 1);
  ASSERT_EQ(recording->received.size(), 2u);
  EXPECT_EQ(recording->received[0], EventParameters::object());
  EXPECT_EQ(recording->received[1], EventParameters({{"k", 1}}));
}

}  // namespace

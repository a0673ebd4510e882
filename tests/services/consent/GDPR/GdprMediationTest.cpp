// SPDX-License-Identifier: MIT
// The consent answers reaching the outside SDKs: the receivers that the game's analytics starts
// when a registered consent controller blocks analytics, each SDK's switch as recorded in the
// calls file, SDKs that become ready after the answer, and the holder's disposal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Sdk.h"
#include "services/consent/GDPR/Analytics/AnalyticsEventDispatcher.h"
#include "services/consent/GDPR/Example/AnalyticsExample.h"
#include "services/consent/GDPR/Scripts/Mediation/GdprMediationController.h"
#include "services/consent/GDPR/Scripts/Mediation/Mediations.h"
#include "tests/services/consent/GDPR/ConsentFixture.h"

namespace {

using analytics_test::Sink;
using consent_test::ConsentTest;
using Json = nlohmann::json;

// What is followed here is a consent answer on its way from the model or controller, through the
// controller's static events, to the receivers that switch the outside SDKs. Each Sink pairs a
// service with a call name and is used to look up the recorded calls. StartBlockedAnalytics()
// builds the path in the order it needs: controller made, controller registered, analytics
// started, receivers given time to start. Recorded calls accumulate over a test, so checks use the
// last value, a difference in counts or a whole list. The final test leaves this path and drives
// the example listener through the event dispatcher.
constexpr Sink kSessionEvents{"eventCollection", "TrackSessionEvents"};
constexpr Sink kStatistics{"eventLog", "SetStatisticsSending"};
constexpr Sink kAutoLog{"appEvents", "SetAutoLogAppEventsEnabled"};
constexpr Sink kAdvertiserId{"appEvents", "SetAdvertiserIdCollectionEnabled"};
// analytics_test has a kCollection of its own, used below with its qualifier; the bare name means
// this switch.
constexpr Sink kCollection{"analytics", "SetAnalyticsCollectionEnabled"};
constexpr Sink kGrant{"mediation", "GrantConsent"};
constexpr Sink kRevoke{"mediation", "RevokeConsent"};

class GdprMediationTest : public ConsentTest {
 protected:
  /// A registered controller, then the game's analytics start-up: the receivers start 3 s later.
  void StartBlockedAnalytics() {
    MakeController();
    // Registration has to come before Init(), since a start without a registered controller brings
    // up no receivers.
    GDPR::GdprInstance::Set(controller_);
    Analytics().Init(Profile());
    // Enough frames to pass the delay; a longer delay needs a larger number here.
    Frames(200);
    ASSERT_NE(Analytics().GdprMediation(), nullptr);
  }
  /// The ad-mediation SDK started as the game's adapter starts it.
  static void StartMediationSdk() { platform::Sdk::Mediation().InitializeSdk({"unit", "info"}); }

  /// The `enabled` values recorded for `sink`, in order.
  std::vector<bool> Switches(Sink sink) const {
    // Works only for calls recorded with an `enabled` argument. Grants and revokes are told apart
    // by call name, so they go through CountOf().
    std::vector<bool> values;
    for (const auto& args : Calls(sink)) values.push_back(args["enabled"].get<bool>());
    return values;
  }
  int CountOf(Sink sink) const { return static_cast<int>(Calls(sink).size()); }
};

TEST_F(GdprMediationTest, WithARegisteredControllerEveryNetworkDropsEveryEvent) {
  StartBlockedAnalytics();
  EXPECT_TRUE(Analytics::GameAnalytics::ShouldBlockAnalyticsSending());
  Analytics().StartLevel(Profile(), 1);
  Analytics().TrackAgreementAccepted("gdpr_accepted");
  Analytics().UaAnalytics.TryTrackAdShown();
  Frames(10);
  // No count is taken beforehand, so an event let through during Init() would fail here as well.
  for (Sink sink : {analytics_test::kCollection, analytics_test::kEventLog, analytics_test::kAppEvents,
                    analytics_test::kFirebase, analytics_test::kAttribution})
    EXPECT_TRUE(Calls(sink).empty()) << sink.service;
  EXPECT_EQ(Analytics().SentEvents().back().eventName, "gdpr_accepted") << "the facade still built the event";

  // Blocking depends on the registration, not on the controller's life: the fixture still owns the
  // controller, yet sending is open again at once.
  GDPR::GdprInstance::Reset();
  EXPECT_FALSE(Analytics::GameAnalytics::ShouldBlockAnalyticsSending());
}

TEST_F(GdprMediationTest, WithoutARegisteredControllerNoReceiversStart) {
  Analytics().Init(Profile());
  // The same wait as in StartBlockedAnalytics(), so a missing holder cannot be put down to too few
  // frames.
  Frames(200);
  EXPECT_EQ(Analytics().GdprMediation(), nullptr);
}

TEST_F(GdprMediationTest, EveryAnswerReachesEverySdkSwitch) {
  StartBlockedAnalytics();
  // Started before the answers so that each one leads to a grant or revoke within the next frame.
  StartMediationSdk();
  Frames(2);
  // The two answers differ in each row, so a receiver wired to the wrong one is caught. For {true,
  // false} the five analytics switches end at false, with one new grant and no new revoke.
  const struct {
    bool ads;
    bool analytics;
  } cases[] = {{true, false}, {false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.ads) + std::to_string(c.analytics));
    // Taken anew for each row because the calls of earlier rows stay in the record.
    const int grants = CountOf(kGrant);
    const int revokes = CountOf(kRevoke);
    model_->SetShareAdvertisementDataNotify(c.ads);
    model_->SetShareAnalyticsAndSupportDataNotify(c.analytics);
    Frames(1);
    EXPECT_EQ(Switches(kSessionEvents).back(), c.analytics);
    EXPECT_EQ(Switches(kStatistics).back(), c.analytics);
    EXPECT_EQ(Switches(kAutoLog).back(), c.analytics);
    // Advertiser id collection follows the analytics answer, not the advertising one.
    EXPECT_EQ(Switches(kAdvertiserId).back(), c.analytics);
    EXPECT_EQ(Switches(kCollection).back(), c.analytics);
    EXPECT_EQ(CountOf(kGrant) - grants, c.ads ? 1 : 0);
    EXPECT_EQ(CountOf(kRevoke) - revokes, c.ads ? 0 : 1);
  }
  // The last row refuses advertising, so the SDK must end up revoked despite the earlier grant.
  EXPECT_EQ(platform::Sdk::Mediation().ConsentStatus(), platform::MediationConsentStatus::Revoked);
}

TEST_F(GdprMediationTest, SdksThatBecomeReadyLaterGetTheLastAnswer) {
  // The delays must outlast the frames spent in StartBlockedAnalytics(), or the zero counts below
  // would fail. Restart() follows so that the run begins under this configuration.
  ConfigureSdk(R"({"analytics": {"readyAfterMs": 5000, "appEventsReadyAfterMs": 5000}})");
  Restart();
  StartBlockedAnalytics();
  // Accepted while the ad-mediation SDK, the social SDK and the analytics service all still start.
  const auto sessionSwitches = Switches(kSessionEvents).size();  // the network's own start-up
  controller_->AcceptPrivacyPolicy(true, false);
  Frames(1);
  // Exactly one call more: a receiver that also repeated the answer would fail.
  EXPECT_EQ(Switches(kSessionEvents).size(), sessionSwitches + 1) << "ready from the start";
  EXPECT_FALSE(Switches(kSessionEvents).back());
  for (Sink sink : {kAutoLog, kAdvertiserId, kCollection, kGrant, kRevoke})
    EXPECT_EQ(CountOf(sink), 0) << sink.service << " " << sink.call;

  // The ad-mediation SDK waits for this call, not for the configured delays. The advertising
  // answer given earlier must be kept until now and then delivered once.
  StartMediationSdk();
  Frames(2);
  EXPECT_EQ(CountOf(kGrant), 1);
  EXPECT_EQ(platform::Sdk::Mediation().ConsentStatus(), platform::MediationConsentStatus::Granted);

  // Readiness is awaited for one switch of each delayed SDK; advertiser id collection belongs to
  // the same service as auto-logging and needs no wait of its own.
  ASSERT_TRUE(web_test::StepUntilRealTime(engine(), [&] { return CountOf(kCollection) > 0 && CountOf(kAutoLog) > 0; }));
  // Comparing whole lists proves a single call with the refused answer, with no passing true
  // before it.
  EXPECT_EQ(Switches(kCollection), std::vector<bool>{false});
  EXPECT_EQ(Switches(kAutoLog), std::vector<bool>{false});
  EXPECT_EQ(Switches(kAdvertiserId), std::vector<bool>{false});
}

TEST_F(GdprMediationTest, DisposingTheHolderTwiceLeavesNoHandler) {
  // The fixture's own recorders are subscribed to these static events, so disposal is measured
  // against this starting count and not against zero.
  const auto adsBefore = GDPR::GdprController::ShareAdvertisementDataValueSet().Count();
  const auto analyticsBefore = GDPR::GdprController::ShareAnalyticsDataValueSet().Count();
  const auto acceptedBefore = GDPR::GdprController::PrivacyPolicyAccepted().Count();
  StartBlockedAnalytics();
  // The start adds seven handlers to the analytics event; adding or removing a receiver of that
  // event changes this number.
  EXPECT_EQ(GDPR::GdprController::ShareAnalyticsDataValueSet().Count(), analyticsBefore + 7);
  // The reference is used only before Analytics().Dispose(), after which GdprMediation() returns
  // null.
  auto& holder = *Analytics().GdprMediation();
  holder.Dispose();
  holder.Dispose();
  EXPECT_EQ(GDPR::GdprController::ShareAdvertisementDataValueSet().Count(), adsBefore);
  EXPECT_EQ(GDPR::GdprController::ShareAnalyticsDataValueSet().Count(), analyticsBefore);
  EXPECT_EQ(GDPR::GdprController::PrivacyPolicyAccepted().Count(), acceptedBefore);
  Analytics().Dispose();
  Analytics().Dispose();
  EXPECT_EQ(Analytics().GdprMediation(), nullptr);

  // Started only after disposal, so a receiver still waiting for this SDK would show itself by a
  // grant.
  StartMediationSdk();
  Frames(2);
  const auto sessionSwitches = CountOf(kSessionEvents);  // the network's own start-up
  // The controller is still alive and raises its events; what is missing is the handlers.
  controller_->AcceptPrivacyPolicy(true, true);
  Frames(2);
  EXPECT_EQ(CountOf(kSessionEvents), sessionSwitches);
  for (Sink sink : {kStatistics, kAutoLog, kAdvertiserId, kCollection, kGrant, kRevoke})
    EXPECT_EQ(CountOf(sink), 0) << sink.service << " " << sink.call;
}

TEST_F(GdprMediationTest, TheExampleListensWithoutLoggingTheAdvertisingId) {
  ConfigureSdk(R"({"advertisingId": {"supported": true, "id": "38400000-8cf0-11bd-b23e-10b96e40000d",
                   "trackingEnabled": true, "answerAfterMs": 0}})");
  Restart();
  std::vector<std::string> lines;
  // The sink writes into the local vector by reference, so it is removed before the test ends. It
  // is added before the object exists in order to catch the first lines too.
  const auto sink =
      platform::Log::AddSink([&](platform::LogLevel, std::string_view line) { lines.emplace_back(line); });
  auto& object = engine().ActiveScene().CreateGameObject("Example");
  auto& example = object.AddComponent<GDPR::Example::AnalyticsExample>();
  Frames(2);
  ASSERT_NE(example.Listener(), nullptr);
  // The listener holds the full id, which makes its absence from the log meaningful.
  EXPECT_EQ(example.Listener()->DeviceId(), "38400000-8cf0-11bd-b23e-10b96e40000d");
  GDPR::Analytics::AnalyticsEventDispatcher::InvokePrivacySettingsSaved("gdpr_settings_saved", "popup", true, false);
  // The sink stays in place for one more frame so that lines written during teardown are searched
  // as well.
  platform::Destroy(object);
  Frames(1);
  platform::Log::RemoveSink(sink);
  bool idLine = false;
  bool savedLine = false;
  for (const auto& line : lines) {
    // Only the first group of the id is searched for, so a shortened id in a line would also fail.
    EXPECT_EQ(line.find("38400000"), std::string::npos) << line;
    idLine = idLine || line.find("advertisingId <set> True") != std::string::npos;
    savedLine =
        savedLine || line.find("OnPrivacySettingsSaved: gdpr_settings_saved:popup:True:False") != std::string::npos;
  }
  EXPECT_TRUE(idLine);
  EXPECT_TRUE(savedLine);
  EXPECT_EQ(GDPR::Analytics::AnalyticsEventDispatcher::SubscriberCount(), 0u) << "the listener let go";
}

}  // namespace

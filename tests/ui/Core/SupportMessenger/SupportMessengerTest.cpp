// SPDX-License-Identifier: MIT
// The support messenger of each platform: its initialisation (region lookup against a loopback
// server, the advertising identifier as the platform answers it) and the mail it opens, read
// from the link the platform's link opener recorded.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "foundation/Core/EmailManager.h"
#include "platform/Application.h"
#include "platform/Sdk.h"
#include "test_support/EngineFixture.h"
#include "test_support/LoopbackHttpServer.h"
#include "test_support/TempDir.h"
#include "ui/Core/SupportMessenger/AndroidSupportMessenger.h"
#include "ui/Core/SupportMessenger/IosSupportMessenger.h"

using Core::SupportMessenger::AndroidSupportMessenger;
using Core::SupportMessenger::IosSupportMessenger;
using Core::SupportMessenger::SupportMessenger;
using Core::SupportMessenger::SupportSettings;
using QuillonCommon::Common::Geolocation::GeolocationManager;

namespace {

class SupportMessengerTest : public test_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    support_.NameOfTheGame = "Swing Route";
    support_.SupportEmail = "help@example.com";
  }
  // The messenger was built on the manager, so it goes first, and both are gone before the SDK and
  // the engine are taken down.
  void TearDown() override {
    messenger_.reset();
    manager_.reset();
    platform::Sdk::Reset();
    EngineTest::TearDown();
  }

  // Call it before Make, so that the identifier request made during initialisation meets this
  // script.
  void Sdk(const std::string& json) { platform::Sdk::Configure(platform::SdkSettings::Parse(json, "test")); }
  // Where the lookup asks: a server answering with a country, or a port where nobody listens.
  void Online() {
    // Any request gets this same answer. The mail shows the countryCode, so the tests expect
    // "Region: DE" and not "Germany".
    server_ = std::make_unique<web_test::LoopbackHttpServer>([](const web_test::HttpRequest&) {
      return web_test::HttpAnswer{200, "OK", R"({"country": "Germany", "countryCode": "DE"})"};
    });
    geo_.url = server_->Url("/json/");
  }
  // A loopback port without a listener makes the lookup fail without depending on an outside
  // network.
  void Offline() { geo_.url = "http://127.0.0.1:" + std::to_string(web_test::UnusedPort()) + "/json/"; }

  template <class Messenger>
  SupportMessenger& Make() {
    // The manager gets the address of geo_, so the url has to be set by now and geo_ has to
    // outlive the manager.
    manager_ = std::make_unique<GeolocationManager>(&geo_);
    messenger_ = std::make_unique<Messenger>(*manager_, support_);
    messenger_->Initialize();  // as the container's initialise step does
    return *messenger_;
  }

  // The links the link opener was asked to open, in order.
  std::vector<std::string> OpenedLinks() const {
    std::vector<std::string> links;
    std::istringstream lines(test_support::ReadFile(platform::Sdk::CallsFilePath()));
    for (std::string line; std::getline(lines, line);) {
      // The file holds one JSON object per line for calls to different services, hence the filter
      // on the service name. A line that is not JSON throws here and fails the test.
      const auto call = nlohmann::json::parse(line);
      if (call["service"] == "urlOpener") links.push_back(call["args"]["url"]);
    }
    return links;
  }
  // Waits in real time because the region lookup goes over a real socket. Gives the newest link,
  // so a second call in one test returns the second mail, and an empty string when nothing was
  // opened.
  std::string SentMail() {
    auto messaging = messenger_->StartMessaging();
    EXPECT_TRUE(web_test::StepUntilRealTime(engine(), [&] { return messaging.IsCompleted(); }));
    messaging.Result();
    const auto links = OpenedLinks();
    return links.empty() ? "" : links.back();
  }

  SupportSettings support_;
  Core::GeoLocation::GeolocationSettings geo_;
  std::unique_ptr<web_test::LoopbackHttpServer> server_;
  std::unique_ptr<GeolocationManager> manager_;
  std::unique_ptr<SupportMessenger> messenger_;
};

// Expected texts pass through the game's own escaping, so the tests compare wording. That blanks
// become %20 is checked apart, in the iOS test.
std::string Escaped(const std::string& text) { return Core::EmailManager::MyEscapeURL(text); }

}  // namespace

// Compares the complete link, so an added, missing or reordered line in the body fails the test.
TEST_F(SupportMessengerTest, TheIosMailCarriesItsSystemLabelTheRegionAndTheIdentifier) {
  Sdk(R"({"advertisingId": {"supported": true, "id": "38400000-8cf0-11bd", "answerAfterMs": 50}})");
  Online();
  auto& messenger = Make<IosSupportMessenger>();
  // No frame has run since Make and the identifier takes 50 ms, so initialisation cannot have
  // ended yet.
  EXPECT_FALSE(messenger.IsInitialized()) << "the lookup is under way";

  const std::string body = "\n\n\nDevice: n/a\niOS version: " + platform::Application::OperatingSystem() +
                           "\nApp version: " + platform::Application::Version() +
                           "\nRegion: DE\nAdvertising ID: 38400000-8cf0-11bd\n";
  EXPECT_EQ(SentMail(), "mailto:help@example.com?subject=Swing%20Route&body=" + Escaped(body));
  EXPECT_EQ(messenger.AdvertisingId(), "38400000-8cf0-11bd");
  EXPECT_EQ(SentMail().find('+'), std::string::npos) << "blanks are %20, never +";
  // SentMail ran twice above, and each run added one link.
  EXPECT_EQ(OpenedLinks().size(), 2u) << "every start opens the mail again";
}

// Each expected line is searched with its line breaks on both sides, so a longer value such as
// "n/a (error)" would not match.
TEST_F(SupportMessengerTest, TheAndroidMailOfflineReadsNotAvailableAndNamesTheMissingIdentifier) {
  Offline();  // the lookup fails; the platform has no advertising identifier (the default)
  Make<AndroidSupportMessenger>();
  const std::string mail = SentMail();
  EXPECT_NE(mail.find(Escaped("\nAndroid version: " + platform::Application::OperatingSystem() + "\n")),
            std::string::npos)
      << mail;
  EXPECT_NE(mail.find(Escaped("\nRegion: n/a\n")), std::string::npos) << mail;
  EXPECT_NE(mail.find(Escaped("\nAdvertising ID: Platform doesn't support Advertising Identifiers\n")),
            std::string::npos)
      << mail;
}

// The script gives both an id and an error, which shows that the error wins even when an id is
// present.
TEST_F(SupportMessengerTest, AnErrorTheIdentifierRequestReportsTakesTheIdentifiersPlace) {
  Sdk(R"({"advertisingId": {"supported": true, "id": "ignored", "error": "Tracking is limited"}})");
  Offline();
  auto& messenger = Make<AndroidSupportMessenger>();
  // Nothing starts a mail here: initialisation runs to its end by itself, even though the region
  // lookup fails.
  ASSERT_TRUE(web_test::StepUntilRealTime(engine(), [&] { return messenger.IsInitialized(); }));
  EXPECT_EQ(messenger.AdvertisingId(), "Tracking is limited");
}

TEST_F(SupportMessengerTest, AMessengerThatGoesWhileItWaitsIsNotTouchedLater) {
  Sdk(R"({"advertisingId": {"supported": true, "id": "late", "answerAfterMs": 100}})");
  Offline();
  auto& messenger = Make<AndroidSupportMessenger>();
  auto messaging = messenger.StartMessaging();
  // A recorded call shows that a request is out. With the answer set 100 ms later, the reset below
  // falls into the wait.
  ASSERT_TRUE(web_test::StepUntilRealTime(
      engine(), [&] { return !test_support::ReadFile(platform::Sdk::CallsFilePath()).empty(); }));
  messenger_.reset();  // the interface scene ends before the identifier comes
  Frames(10);
  // Destroying the messenger cancels the task that was waiting on it instead of leaving it
  // pending, and no mail is opened.
  EXPECT_TRUE(messaging.IsCanceled());
  EXPECT_TRUE(OpenedLinks().empty());
}

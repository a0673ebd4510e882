// SPDX-License-Identifier: MIT
// The connectivity probe against a loopback server: a HEAD request, connected only when the
// server answers (any status), a new probe 5 s of real time after the previous one ended.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/Log.h"
#include "platform/Time.h"
#include "tests/services/adsframework/AdsFrameworkFixture.h"

using Ads::Service::Web::NetworkConnectionTracker;

namespace {

class ConnectivityTest : public ads_test::AdsFrameworkTest {
 protected:
  std::string UnusedAddress() { return "http://127.0.0.1:" + std::to_string(web_test::UnusedPort()) + "/"; }

  // Starts the tracker (if it is not running) and steps until the probe in flight has ended;
  // the tracker has then set its flag from it. Gives the probe's outcome.
  bool AwaitProbe() {
    auto probe = NetworkConnectionTracker::CheckConnection({});
    EXPECT_TRUE(StepUntil([&] { return probe.IsCompleted(); }));
    return probe.IsCompleted() && probe.Result();
  }
};

}  // namespace

TEST_F(ConnectivityTest, AnyHttpAnswerMeansConnectedAndNoAnswerMeansNot) {
  struct Case {
    const char* name;
    int status;
    bool hang;
    const char* address;  // instead of the server's; "" for the server
    bool connected;
  };
  const Case cases[] = {
      {"200", 200, false, "", true},
      {"500", 500, false, "", true},
      {"404", 404, false, "", true},
      {"no answer within the time-out", 200, true, "", false},
      {"no server", 200, false, "unused", false},
      {"https to a server without TLS", 200, false, "https", false},
      {"not a web address", 200, false, "ftp://127.0.0.1/", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ads_test::ResetFramework();
    status_ = c.status;
    hang_ = c.hang;
    ServeProbe();
    const std::string address = c.address;
    if (address == "unused") ProbeAt(UnusedAddress());
    if (address == "https") ProbeAt("https://127.0.0.1:" + std::to_string(server_->Port()) + "/");
    if (address.starts_with("ftp")) ProbeAt(address);

    platform::ScopedLogCapture log(true);
    std::vector<bool> changes;
    NetworkConnectionTracker::OnConnectivityChangedEvent().Subscribe([&changes](bool v) { changes.push_back(v); });
    EXPECT_EQ(AwaitProbe(), c.connected);
    EXPECT_EQ(NetworkConnectionTracker::HasConnection(), c.connected);
    EXPECT_EQ(changes, c.connected ? std::vector<bool>{true} : std::vector<bool>{});
    EXPECT_EQ(log.Count("Network status update. Has connection : True"), c.connected ? 1 : 0);
    if (address.empty()) {
      ASSERT_FALSE(server_->Received().empty());
      EXPECT_EQ(server_->Received().front().method, "HEAD");
    }
    hang_ = false;
  }
}

TEST_F(ConnectivityTest, TheNextProbeStartsFiveSecondsOfRealTimeAfterThePreviousEnded) {
  ServeProbe();
  ASSERT_TRUE(AwaitProbe());
  const double ended = platform::Time::UnscaledTime();
  platform::Time::SetTimeScale(0.f);  // the probe follows real time, also in a paused game
  Frames(49, 0.1f);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(server_->Received().size(), 1u) << "a probe before 5 s had passed";
  ASSERT_TRUE(StepUntil([&] { return server_->Received().size() >= 2; }));
  EXPECT_GE(platform::Time::UnscaledTime() - ended, 5.0 - 1e-3);
  platform::Time::SetTimeScale(1.f);
}

TEST_F(ConnectivityTest, LosingTheConnectionRaisesOneChangeToEverySubscriberInOrder) {
  ServeProbe();
  std::vector<std::string> heard;
  NetworkConnectionTracker::OnConnectivityChangedEvent().Subscribe(
      [&heard](bool v) { heard.push_back(std::string("first ") + (v ? "true" : "false")); });
  NetworkConnectionTracker::OnConnectivityChangedEvent().Subscribe(
      [&heard](bool v) { heard.push_back(std::string("second ") + (v ? "true" : "false")); });
  ASSERT_TRUE(AwaitProbe());
  ASSERT_TRUE(AwaitProbe());  // an unchanged flag raises nothing

  platform::ScopedLogCapture log(true);
  ProbeAt(UnusedAddress());
  ASSERT_TRUE(StepUntil([] { return !NetworkConnectionTracker::HasConnection(); }));
  EXPECT_EQ(heard, (std::vector<std::string>{"first true", "second true", "first false", "second false"}));
  EXPECT_EQ(log.Count("Network status update. Has connection : False"), 1);
}

TEST_F(ConnectivityTest, AProbeThatCannotBeMadeLogsAndCountsAsNotConnected) {
  ServeProbe();
  ASSERT_TRUE(AwaitProbe());
  platform::ScopedLogCapture log(true);
  ProbeAt(server_->Url("/"), -1.0);  // a time-out the request refuses
  ASSERT_TRUE(StepUntil([] { return !NetworkConnectionTracker::HasConnection(); }));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Connectivity check failed will try again in 5 seconds: "));
  EXPECT_EQ(server_->Received().size(), 1u);
}

TEST_F(ConnectivityTest, TheProbeAddressComesFromTheSettingsAsset) {
  const auto settings = Ads::Service::Web::NetworkConnectionSettings::LoadOrDefault();
  EXPECT_TRUE(settings->url.starts_with("https://"));
  EXPECT_GT(settings->timeoutSeconds, 0.0);
}

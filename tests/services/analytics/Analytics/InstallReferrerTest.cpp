// SPDX-License-Identifier: MIT
// The install-referrer bridge over the SDK stand-in, stepped headless: one request at a time
// that later requests join, failures, and the text passed on opaque but capped and valid.
#include <gtest/gtest.h>

#include <string>

#include "platform/Sdk.h"
#include "platform/SdkSettings.h"
#include "services/analytics/InstallReffererBridge.h"
#include "test_support/EngineFixture.h"

namespace {

class InstallReferrerTest : public test_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The bridge keeps its pending request in static state, so it is reset before and after each
    // test to stop one test's request from being joined by the next.
    InstallReffererBridge::Reset();
  }
  void TearDown() override {
    InstallReffererBridge::Reset();
    platform::Sdk::Reset();
    EngineTest::TearDown();
  }
  static void Script(const std::string& json) {
    // Wraps the given object as the installReferrer setting. A test may call it again in mid-run,
    // and the next request then follows the new script.
    platform::Sdk::Configure(platform::SdkSettings::Parse(R"({"installReferrer": )" + json + "}", "test"));
  }
  int Requests() const {
    const std::string calls = test_support::ReadFile(platform::Sdk::CallsFilePath());
    int n = 0;
    // Counts plain occurrences of the call's name in the calls file, moving one character past
    // each hit, so the total covers the whole run so far.
    for (auto at = calls.find("GetInstallReferrerAsync"); at != std::string::npos;
         at = calls.find("GetInstallReferrerAsync", at + 1))
      ++n;
    return n;
  }
};

TEST_F(InstallReferrerTest, ASecondRequestWhileOneIsUnderWayJoinsIt) {
  Script(R"({"referrer": "utm_source=ads", "answerAfterMs": 500})");
  auto first = InstallReffererBridge::GetAttributionDetails();
  Frames(10);
  auto second = InstallReffererBridge::GetAttributionDetails();
  EXPECT_TRUE(InstallReffererBridge::IsPending());
  // 10 + 25 frames cover the 500 ms counted from the first request. The second one joined late and
  // still completes with the same answer.
  Frames(25);
  ASSERT_TRUE(first.IsCompletedSuccessfully());
  ASSERT_TRUE(second.IsCompletedSuccessfully());
  EXPECT_EQ(first.Result(), "utm_source=ads");
  EXPECT_EQ(second.Result(), "utm_source=ads");
  EXPECT_EQ(Requests(), 1) << "the bridge is asked once";
  EXPECT_FALSE(InstallReffererBridge::IsPending());

  auto later = InstallReffererBridge::GetAttributionDetails();  // after the answer: a new request
  Frames(35);
  EXPECT_TRUE(later.IsCompletedSuccessfully());
  EXPECT_EQ(Requests(), 2);
}

TEST_F(InstallReferrerTest, AFailureEndsEveryWaitingRequestAndTheNextOneStartsAfresh) {
  Script(R"({"fail": true, "answerAfterMs": 100})");
  auto first = InstallReffererBridge::GetAttributionDetails();
  auto second = InstallReffererBridge::GetAttributionDetails();
  // One failing answer has to fault both waiting tasks; a joined request left out would stay
  // incomplete for good.
  Frames(10);
  EXPECT_TRUE(first.IsFaulted());
  EXPECT_TRUE(second.IsFaulted());
  // The retry succeeds only if the failure cleared the pending state; otherwise it would join the
  // request that has already failed.
  Script(R"({"referrer": "utm_source=organic", "answerAfterMs": 0})");
  auto retry = InstallReffererBridge::GetAttributionDetails();
  Frames(2);
  ASSERT_TRUE(retry.IsCompletedSuccessfully());
  EXPECT_EQ(retry.Result(), "utm_source=organic");
}

TEST_F(InstallReferrerTest, ANativeAnswerWithNoRequestChangesNothing) {
  InstallReffererBridge::AndroidCallback("stray");
  EXPECT_FALSE(InstallReffererBridge::IsPending());
}

TEST(InstallReferrerText, IsPassedOnAsItIsButCappedAndValid) {
  // The cap counts bytes, not characters. The straddling input is cap + 1 bytes long, and a plain
  // cut at the cap would keep the lone lead byte \xC3.
  const std::size_t cap = InstallReffererBridge::MaxDetailsLength;
  const std::string json = R"({"utm_source":"x","nested":{"a":[1,2]},"ü":"€"})";
  const std::string longAscii(cap + 10, 'a');
  // A two-byte character that would straddle the cap is left out whole.
  const std::string straddling = std::string(cap - 1, 'a') + "\xC3\xBC";
  // Each invalid byte becomes one U+FFFD, written EF BF BD. In the fifth row \xFF and \xC3 give
  // two of them and the bracket after \xC3 survives; the three surrogate bytes give three.
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {json, json},
      {"", ""},
      {longAscii, std::string(cap, 'a')},
      {straddling, std::string(cap - 1, 'a')},
      {"ok\xFF\xC3(end", "ok\xEF\xBF\xBD\xEF\xBF\xBD(end"},
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate is not UTF-8
  };
  // The input is shortened in the failure message because two of the rows are about as long as the
  // cap.
  for (const auto& c : cases) EXPECT_EQ(InstallReffererBridge::Sanitize(c.in), c.out) << c.in.substr(0, 40);
}

}  // namespace

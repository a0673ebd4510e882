// SPDX-License-Identifier: MIT
// The store review flow and the install-referrer bridge, scripted to succeed and to fail.
#include <gtest/gtest.h>

#include <string>

#include "tests/platform/sdk/SdkTestSupport.h"

using namespace platform;
using sdk_test::SdkFault;
using sdk_test::SdkTest;

namespace {

// Runs the review flow and the install-referrer lookup against scripted settings and checks the
// result or the fault message. A review takes two steps: the request yields a ReviewInfo, and the
// launch needs that same ticket. Each step gets one frame to answer.
TEST_F(SdkTest, ReviewFlowIsRequestedAndLaunchedAsScripted) {
  struct Case {
    const char* settings;
    // An empty string means the step succeeds, matching what SdkFault returns for a task without a
    // fault.
    std::string requestFault;
    std::string launchFault;
  };
  const Case cases[] = {
      {R"({"review": {}})", "", ""},
      {R"({"review": {"fail": true}})", "The review flow could not be requested", ""},
      {R"({"review": {"launchFail": true}})", "", "The review flow could not be launched"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.settings);
    Configure(c.settings);
    auto request = Sdk::Review().RequestReviewFlowAsync();  // answers at once by default
    Frames(1);
    ASSERT_TRUE(request.IsCompleted());
    EXPECT_EQ(SdkFault(request), c.requestFault);
    // A failed request has no ticket to read, so the launch half is skipped.
    if (!c.requestFault.empty()) continue;

    const ReviewInfo info = request.Result();
    EXPECT_TRUE(info.IsValid());
    auto launch = Sdk::Review().LaunchReviewFlowAsync(info);
    Frames(1);
    ASSERT_TRUE(launch.IsCompleted());
    EXPECT_EQ(SdkFault(launch), c.launchFault);
  }
  // A ticket the store never handed out cannot launch the flow.
  auto forged = Sdk::Review().LaunchReviewFlowAsync(ReviewInfo{99});
  // No frame is stepped, so the refusal must already be there when the call returns.
  EXPECT_NE(SdkFault(forged), "");
}

TEST_F(SdkTest, InstallReferrerAnswersWithTheScriptedReferrerOrFails) {
  Configure(R"({"installReferrer": {"referrer": "utm_source=campaign&utm_medium=cpi", "answerAfterMs": 100}})");
  auto referrer = Sdk::InstallReferrer().GetInstallReferrerAsync();
  // Five frames are about 83 ms, still short of the scripted 100 ms.
  Frames(5);
  EXPECT_FALSE(referrer.IsCompleted());
  Frames(1);  // 100 ms after frame 6
  ASSERT_TRUE(referrer.IsCompletedSuccessfully());
  EXPECT_EQ(referrer.Result(), "utm_source=campaign&utm_medium=cpi");

  // Configuring again in the middle of a test replaces the script, so the next lookup fails
  // without the earlier delay.
  Configure(R"({"installReferrer": {"fail": true}})");
  auto failed = Sdk::InstallReferrer().GetInstallReferrerAsync();
  Frames(1);
  EXPECT_EQ(SdkFault(failed), "The install referrer could not be read");
}

}  // namespace

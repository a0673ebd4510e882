// SPDX-License-Identifier: MIT
// The analytics-and-configuration service's start-up thread, and the calls file that every
// stand-in writes.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "platform/MainThread.h"
#include "platform/MainThreadQueue.h"
#include "tests/platform/sdk/SdkTestSupport.h"

using namespace platform;
using namespace std::chrono_literals;
using sdk_test::SdkTest;

namespace {

// Follows a readiness callback from a worker thread to the main thread, and checks the calls file
// that the services write. In the first test the callback notes its thread and posts a closure to
// the main-thread queue, and stepping frames runs that closure. The second makes six calls across
// four services, reads the file back as JSON, then resets and finds only the new call.
TEST_F(SdkTest, ReadinessIsCalledOnAWorkerThreadAndReachesTheGameThroughTheQueue) {
  auto& service = Sdk::AnalyticsConfig();
  EXPECT_FALSE(service.IsInitialized());

  std::mutex mutex;
  std::thread::id calledOn;
  bool initializedInCallback = false;
  bool readyOnMain = false;
  service.Initialize([&] {
    {
      // Guards the two values written on the worker and read by the test. The flag set by the
      // posted closure needs no lock, since it is written and read on the main thread.
      std::lock_guard lock(mutex);
      calledOn = std::this_thread::get_id();
      initializedInCallback = service.IsInitialized();
    }
    MainThreadQueue::Instance().Post([&] { readyOnMain = IsMainThread(); });
  });
  // The closure is posted after the locked block, so once it has run both values are written.
  ASSERT_TRUE(StepUntil([&] { return readyOnMain; }));

  std::lock_guard lock(mutex);
  // A default-constructed id stands for no thread, so this shows that the callback stored one.
  EXPECT_NE(calledOn, std::thread::id());
  EXPECT_NE(calledOn, std::this_thread::get_id());
  EXPECT_TRUE(initializedInCallback);
  EXPECT_TRUE(service.IsInitialized());
}

TEST_F(SdkTest, EveryCallIsRecordedAsOneJsonLineInTheDataFolder) {
  EXPECT_EQ(Sdk::CallsFilePath(), dir_.Path() / "sdk-calls.jsonl");
  Sdk::AnalyticsConfig().LogEvent("game_start_level", {{"coins", 120}, {"sublevel_id", "Level_3"}, {"ratio", 0.5}});
  Sdk::AnalyticsConfig().LogEvent("app_open");
  auto fetch = Sdk::RemoteConfig().FetchAsync(0ms);
  Sdk::Haptics().Play(HapticPattern::MediumImpact, false);
  Sdk::Haptics().Cancel();
  auto referrer = Sdk::InstallReferrer().GetInstallReferrerAsync();

  // Read while the services are alive: each line is on disk as soon as its call returns.
  const auto calls = Calls();
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_EQ(calls[0], nlohmann::json::parse(R"({"service": "analytics", "call": "LogEvent", "args": {
      "name": "game_start_level", "parameters": {"coins": 120, "sublevel_id": "Level_3", "ratio": 0.5}}})"));
  // The JSON library compares numbers by value, so 120 equals 120.0 in the check above. The stored
  // type has to be checked separately.
  EXPECT_TRUE(calls[0]["args"]["parameters"]["coins"].is_number_integer());
  EXPECT_TRUE(calls[0]["args"]["parameters"]["ratio"].is_number_float());
  EXPECT_EQ(calls[1]["args"], nlohmann::json::parse(R"({"name": "app_open", "parameters": {}})"));
  EXPECT_EQ(calls[2], nlohmann::json::parse(
                          R"({"service": "remoteConfig", "call": "FetchAsync", "args": {"cacheExpirationMs": 0}})"));
  EXPECT_EQ(calls[3], nlohmann::json::parse(R"({"service": "haptics", "call": "Play",
      "args": {"pattern": "MediumImpact", "fallbackToVibration": false}})"));
  EXPECT_EQ(calls[4]["call"], "Cancel");
  EXPECT_EQ(calls[5]["service"], "installReferrer");

  // A new configuration starts the file afresh.
  Sdk::Reset();
  Sdk::Haptics().Play(HapticPattern::None, true);
  ASSERT_EQ(Calls().size(), 1u);
  EXPECT_EQ(Calls()[0]["args"]["pattern"], "None");
}

}  // namespace

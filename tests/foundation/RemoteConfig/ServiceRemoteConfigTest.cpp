// SPDX-License-Identifier: MIT
// The remote configuration over the analytics-and-configuration service, composed by the real
// installers in a project context, with the SDK stand-in scripted per test.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "foundation/Installers/IntegrationInstaller.h"
#include "foundation/RemoteConfig/GameAdsRemoteConfig.h"
#include "foundation/RemoteConfig/GameRemoteConfig.h"
#include "foundation/RemoteConfig/RateUsRemoteConfig.h"
#include "foundation/RemoteConfig/RemoteConfigInstaller.h"
#include "foundation/RemoteConfig/ServiceRemoteConfig.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/ProjectContext.h"
#include "platform/Sdk.h"
#include "platform/SdkError.h"
#include "services/analytics/Analytics/FirebaseService.h"
#include "test_support/EngineFixture.h"
#include "test_support/TempDir.h"

using RemoteConfig::GameAdsRemoteConfig;
using RemoteConfig::GameRemoteConfig;

namespace {

// Runs the remote-configuration assets against a scripted service and checks which values they end
// up holding. Compose feeds JSON settings to the SDK, runs the installers and hands back their
// container; a test then resolves an asset, lets frames pass and reads its fields, while SdkCalls
// counts the requests from the file the SDK writes. The last test leaves the project out: it puts
// FakeService under the provider, so that readiness comes from another thread and the outcome of
// the fetch is chosen per case.
class ServiceRemoteConfigTest : public test_support::EngineTest {
 protected:
  // The project's object is destroyed and the queued destruction carried out while the SDK still
  // has its settings; only then is the SDK reset for the next test. project_ stays null in a test
  // that does not call Compose.
  void TearDown() override {
    if (project_) platform::Destroy(project_->GetGameObject());
    engine().FlushDestroys();
    platform::Sdk::Reset();
    EngineTest::TearDown();
  }

  // The SDK is configured before the context is created and run, so whatever the installers build
  // starts with this test's script. The container belongs to the context, so references resolved
  // from it are good only until TearDown. Call it once per test: project_ remembers a single
  // context.
  platform::DiContainer& Compose(const std::string& sdkSettings) {
    platform::Sdk::Configure(platform::SdkSettings::Parse(sdkSettings, "test"));
    project_ = &platform::ProjectContext::Create();
    project_->AddInstaller<Installers::IntegrationInstaller>();
    project_->AddInstaller<RemoteConfig::RemoteConfigInstaller>();
    project_->Run();
    return project_->Container();
  }

  // Counts occurrences of the text in the calls file, which is read afresh each time. Callers
  // include the quotation marks, as in "FetchAsync" with its quotes, so that a longer name
  // containing the same word is not counted.
  int SdkCalls(const std::string& call) const {
    const std::string calls = test_support::ReadFile(platform::Sdk::CallsFilePath());
    int n = 0;
    for (std::size_t at = calls.find(call); at != std::string::npos; at = calls.find(call, at + 1)) ++n;
    return n;
  }

  platform::ProjectContext* project_ = nullptr;
};

}  // namespace

TEST_F(ServiceRemoteConfigTest, TheAssetsTakeTheServersValuesOnceTheServiceIsReady) {
  // The answer is delayed by 100 ms so that the test can still see the asset before its update.
  // The placements value is JSON text inside a JSON string, hence the escaped quotes.
  auto& c = Compose(R"({"remoteConfig": {"answerAfterMs": 100, "values": {
      "ab_level_set": 2, "group_id": "b", "ad_interstitial_minlevel": 5,
      "ad_inter_placements": "{\"value\": [\"level_fail\"]}", "rateus_frequency": 7}}})");
  auto& game = c.Resolve<GameRemoteConfig>();
  auto& ads = c.Resolve<GameAdsRemoteConfig>();
  auto& rateUs = c.Resolve<RemoteConfig::RateUsRemoteConfig>();
  EXPECT_FALSE(game.IsRemoteConfigUpdated);

  ASSERT_TRUE(engine().RunUntil([&] { return game.IsRemoteConfigUpdated; }, 120, test_support::kFrame));
  EXPECT_TRUE(game.SetupData().fromServer);
  EXPECT_EQ(game.abTestLevelIndex, 2);
  EXPECT_TRUE(game.ShouldTrackAbTestGroupId);
  // The wait above watches the game asset alone; these frames let the other two assets finish
  // their own updates before their fields are read.
  Frames(2);
  EXPECT_EQ(ads.interMinLevel, 5);
  ASSERT_TRUE(ads.InterPlacements);
  EXPECT_EQ(ads.InterPlacements->value, std::vector<std::string>{"level_fail"});
  ASSERT_TRUE(ads.RewardedPlacements);  // authored in the asset
  EXPECT_EQ(ads.RewardedPlacements->value.front(), "revive");
  EXPECT_EQ(rateUs.rateUsFrequency, 7);
  EXPECT_EQ(rateUs.rateUsFirstShow, 3);      // the asset's value: the server has no such key
  EXPECT_EQ(SdkCalls("\"FetchAsync\""), 3);  // one fetch per asset
}

TEST_F(ServiceRemoteConfigTest, ANumberBeyondItsFieldsTypeKeepsTheFieldAndIsLoggedAndTheLargestOneIsTaken) {
  platform::ScopedLogCapture log(true);
  // 4294967298 is 2^32 + 2, so cutting it to 32 bits would give a believable 2 instead of a
  // refusal. 2147483647 and 3.4028234663852886e38 are the largest 32-bit integer and float;
  // 2147483648 and 3.5e38 lie beyond them.
  auto& c = Compose(R"({"remoteConfig": {"values": {"ab_level_set": 4294967298, "shop_ad_max_click_count": 5,
      "shop_ad_click_timeout_minutes": 2147483647, "rateus_frequency": 2147483648,
      "tutorial_timer_sec": 3.4028234663852886e38, "hide_weapon_delay_sec": 3.5e38}}})");
  auto& game = c.Resolve<GameRemoteConfig>();
  auto& rateUs = c.Resolve<RemoteConfig::RateUsRemoteConfig>();
  // The rows below read both assets, so both must have finished.
  ASSERT_TRUE(engine().RunUntil([&] { return game.IsRemoteConfigUpdated && rateUs.SetupData().isUpdateFinished; }, 60,
                                test_support::kFrame));
  // Each field starts at its asset's value, which is not the remote one.
  struct Row {
    const char* key;
    double field;
    double expected;
    bool refused;
  };
  // A double holds each 32-bit integer and each float exactly, so the fields can be compared for
  // equality after the conversion.
  const Row rows[] = {
      {"ab_level_set", static_cast<double>(game.abTestLevelIndex), 0, true},
      {"shop_ad_max_click_count", static_cast<double>(game.shopAdMaxClickCount), 5, false},
      {"shop_ad_click_timeout_minutes", static_cast<double>(game.shopAdClickTimeoutMinutes),
       std::numeric_limits<std::int32_t>::max(), false},
      {"rateus_frequency", static_cast<double>(rateUs.rateUsFrequency), 5, true},  // one past the largest
      {"tutorial_timer_sec", static_cast<double>(game.TutorialTimer), std::numeric_limits<float>::max(), false},
      {"hide_weapon_delay_sec", static_cast<double>(game.hideWeaponDelaySec), 2, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.key);
    EXPECT_EQ(row.field, row.expected);
    // Checked in both directions: a refused value must be logged under its key, and an accepted
    // one must not be.
    EXPECT_EQ(log.Contains(platform::LogLevel::Warning, fmt::format("\"{}\" cannot be read as", row.key)), row.refused);
  }
}

TEST_F(ServiceRemoteConfigTest, AFailingServiceIsAskedThreeTimesThenTheAssetsGoOnWithTheirValues) {
  auto& c = Compose(R"({"remoteConfig": {"fail": true, "values": {"ab_level_set": 2}}})");
  auto& game = c.Resolve<GameRemoteConfig>();
  // After 300 frames the attempts are still going on; 420 frames are enough for them to end.
  Frames(5 * 60);
  EXPECT_FALSE(game.IsRemoteConfigUpdated);
  Frames(2 * 60);
  // The flag says that the update is over, not that the server answered: fromServer stays false
  // and the scripted 2 does not reach the field.
  EXPECT_TRUE(game.IsRemoteConfigUpdated);
  EXPECT_FALSE(game.SetupData().fromServer);
  EXPECT_EQ(game.abTestLevelIndex, 0);
  EXPECT_EQ(SdkCalls("\"FetchAsync\""), 3);
  EXPECT_EQ(SdkCalls("\"ActivateAsync\""), 0);
}

namespace {

// A service whose readiness comes from a thread of its own and whose fetch a test scripts.
class FakeRemoteConfig : public platform::IRemoteConfig {
 public:
  enum class Fetch { Succeed, Cancel, Fault };
  Fetch fetch = Fetch::Succeed;
  bool fetchedOnMainThread = false;
  int activations = 0;

  // Each outcome is a task that is already finished when it is returned, so the fetch itself adds
  // no waiting. The thread is recorded at the call, before the outcome is chosen.
  platform::Task<void> FetchAsync(std::chrono::milliseconds) override {
    fetchedOnMainThread = platform::IsMainThread();
    if (fetch == Fetch::Cancel) return platform::FromCanceled();
    if (fetch == Fetch::Fault) return platform::FromException(std::make_exception_ptr(platform::SdkError("down")));
    return platform::CompletedTask();
  }
  platform::Task<bool> ActivateAsync() override {
    ++activations;
    return platform::FromResult(true);
  }
  platform::ConfigValue GetValue(std::string_view key) const override { return {std::string(key), "", {}}; }
  std::vector<std::string> Keys() const override { return {}; }
  void SetDefaults(std::map<std::string, std::string>) override {}
};

// Reports readiness from its own thread, so a caller has to bring the work back to the main thread
// itself.
class FakeService : public platform::IAnalyticsConfigService {
 public:
  // Destroying a std::thread that is still joinable ends the program, so the thread is joined here
  // unless the test has already done it.
  ~FakeService() override {
    if (thread.joinable()) thread.join();
  }
  void Initialize(ReadyCallback onReady) override {
    // ready is set before the callback runs, so code reached from onReady already sees
    // IsInitialized return true. The thread uses this object, which therefore has to outlive it.
    thread = std::thread([this, onReady] {
      ready = true;
      onReady();
    });
  }
  bool IsInitialized() const override { return ready; }
  void LogEvent(std::string_view, const std::vector<platform::AnalyticsParameter>&) override {}
  platform::IRemoteConfig& RemoteConfig() override { return remote; }

  FakeRemoteConfig remote;
  // Atomic because it is written on the worker thread and may be read on another.
  std::atomic<bool> ready{false};
  std::thread thread;
};

}  // namespace

TEST_F(ServiceRemoteConfigTest, ReadinessOnAWorkerThreadStartsTheFetchOnTheMainThreadAndOnlyASucceededFetchCounts) {
  struct Case {
    const char* name;
    FakeRemoteConfig::Fetch fetch;
    bool result;
    int activations;
  };
  for (const Case& k : {Case{"succeeds", FakeRemoteConfig::Fetch::Succeed, true, 1},
                        Case{"cancelled", FakeRemoteConfig::Fetch::Cancel, false, 0},
                        Case{"faulted", FakeRemoteConfig::Fetch::Fault, false, 0}}) {
    SCOPED_TRACE(k.name);
    platform::ScopedLogCapture log(true);
    // Declared before the two objects built on it, so it is destroyed after them.
    FakeService service;
    service.remote.fetch = k.fetch;
    Analytics::FirebaseService firebase(service);
    RemoteConfig::ServiceRemoteConfig provider(firebase);

    // The fetch is requested before the service is initialized, so it has to wait for readiness.
    auto result = provider.FetchFromServerAsync();
    firebase.Initialize();
    // Joining makes the next check certain: the callback has returned, yet no frame has run on the
    // main thread.
    service.thread.join();
    EXPECT_FALSE(result.IsCompleted());  // the worker thread only posted to the main thread
    Frames(1);
    ASSERT_TRUE(result.IsCompleted());
    EXPECT_EQ(result.Result(), k.result);
    EXPECT_TRUE(service.remote.fetchedOnMainThread);
    // Activation follows a successful fetch only; a cancelled or faulted one yields false instead
    // of an exception from Result.
    EXPECT_EQ(service.remote.activations, k.activations);
  }
}

// SPDX-License-Identifier: MIT
// The splash-to-interface chain through the game's own scene files, with the remote
// configuration scripted to answer at once, after a delay or never.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/Core/Scenes/SceneFlowState.h"
#include "foundation/Game/Settings/LevelReward.h"
#include "foundation/QuillonCommon/SaveSystem/DataContainer.h"
#include "foundation/RemoteConfig/GameRemoteConfig.h"
#include "platform/Application.h"
#include "platform/Delay.h"
#include "platform/DiContainer.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ProjectContext.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Sdk.h"
#include "platform/SdkSettings.h"
#include "platform/Time.h"
#include "services/adsframework/Ads/Service/Web/NetworkConnectionTracker.h"
#include "startup/Core/Startup/GameStartup.h"
#include "test_support/GameAssetsFixture.h"
#include "test_support/PrefsFixture.h"
#include "test_support/TempDir.h"

using platform::SceneManager;

namespace {

// The game scene starts the ads framework, whose connectivity loop waits between its checks
// for the whole run; once it is stopped, nothing else may still be waiting.
void ExpectNoDelayButTheConnectivityLoops() {
  Ads::Service::Web::NetworkConnectionTracker::Reset();
  platform::Engine::Current().RunFrames(1, test_support::kFrame);
  EXPECT_EQ(platform::PendingDelayCount(), 0u);
}

class StartupChainTest : public test_support::PrefsEngineTest {
 protected:
  void TearDown() override {
    unloaded_.Reset();
    platform::Sdk::Reset();
    PrefsEngineTest::TearDown();
  }

  /// Boots the chain with these SDK settings and runs until the loading scene is gone.
  bool Boot(const std::string& sdkSettings, int maxFrames = 900) {
    platform::Sdk::Configure(platform::SdkSettings::Parse(sdkSettings, "test"));
    unloaded_ = SceneManager::SceneUnloaded().SubscribeScoped([this](platform::Scene& s) {
      if (s.Name() == "Loading") loadingGone_ = true;
    });
    project_ = &Core::Startup::StartGame();
    return engine().RunUntil([&] { return loadingGone_ || platform::Application::HasFatalError(); }, maxFrames,
                             test_support::kFrame);
  }

  std::vector<std::string> LoadingLines() const {
    std::vector<std::string> out;
    for (const auto& t : log_.Texts())
      if (t.starts_with("LOADING:")) out.push_back(t);
    return out;
  }

  platform::ScopedLogCapture log_{true};
  platform::ProjectContext* project_ = nullptr;
  bool loadingGone_ = false;
  platform::ScopedSubscription unloaded_;
};

const std::vector<std::string> kWithoutWaiting = {"LOADING: RunSceneFlow",   "LOADING: 0.3",          "LOADING: 0.9",
                                                  "LOADING: load game step", "LOADING: load ui step", "LOADING: 1!"};

}  // namespace

TEST_F(StartupChainTest, AnsweringAtOnceLoadsGameAndUiWithoutWaitingAndTheRemoteValuesApply) {
  ASSERT_TRUE(Boot(R"({"remoteConfig": {"answerAfterMs": 0, "values": {"ab_level_set": 1}}})"));
  EXPECT_EQ(LoadingLines(), kWithoutWaiting);
  EXPECT_NE(SceneManager::GetSceneByName("Game"), nullptr);
  EXPECT_NE(SceneManager::GetSceneByName("Ui"), nullptr);
  EXPECT_EQ(SceneManager::GetSceneByName("Loading"), nullptr);
  EXPECT_EQ(SceneManager::GetSceneByName("Splash"), nullptr);
  EXPECT_TRUE(project_->Container().Resolve<Core::Scenes::SceneFlowState>().IsStartedFromSplash());
  auto& remote = project_->Container().Resolve<RemoteConfig::GameRemoteConfig>();
  EXPECT_TRUE(remote.IsRemoteConfigUpdated);
  EXPECT_EQ(remote.abTestLevelIndex, 1);
  // The settings assets are bound for the project, the level reward asset among them.
  EXPECT_EQ(project_->Container().Resolve<Game::Settings::LevelReward>().Multiplier, 1);
}

TEST_F(StartupChainTest, NeverAnsweringWaitsExactlyNineSecondsInFortyFiveSteps) {
  ASSERT_TRUE(Boot(R"({"remoteConfig": {"answerAfterMs": -1}})"));
  auto lines = LoadingLines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "LOADING: timeout 200"), 45);
  std::erase(lines, "LOADING: timeout 200");
  EXPECT_EQ(lines, kWithoutWaiting);
  EXPECT_GE(platform::Time::UnscaledTime(), 9.0);
  EXPECT_FALSE(project_->Container().Resolve<RemoteConfig::GameRemoteConfig>().IsRemoteConfigUpdated);
  EXPECT_NE(SceneManager::GetSceneByName("Game"), nullptr);
}

TEST_F(StartupChainTest, TheRemoteConfigurationWaitRunsInRealTimeSoAPausedStartStillEnds) {
  platform::Time::SetTimeScale(0.f);
  double gameTimeAtGameLoad = -1.0;
  auto loaded = SceneManager::SceneLoaded().SubscribeScoped([&](platform::Scene& s, platform::LoadSceneMode) {
    if (s.Name() == "Game") gameTimeAtGameLoad = platform::Time::GameTime();
  });
  ASSERT_TRUE(Boot(R"({"remoteConfig": {"answerAfterMs": -1}})"));
  const auto lines = LoadingLines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "LOADING: timeout 200"), 45);
  EXPECT_EQ(lines.back(), "LOADING: 1!");
  EXPECT_EQ(gameTimeAtGameLoad, 0.0) << "the game clock stood still through the wait";
}

TEST_F(StartupChainTest, AnswerDuringTheWaitEndsItAfterThatStep) {
  ASSERT_TRUE(Boot(R"({"remoteConfig": {"answerAfterMs": 1000}})"));
  const auto lines = LoadingLines();
  const auto waits = std::count(lines.begin(), lines.end(), "LOADING: timeout 200");
  EXPECT_GE(waits, 5);
  EXPECT_LE(waits, 6);
  EXPECT_TRUE(project_->Container().Resolve<RemoteConfig::GameRemoteConfig>().IsRemoteConfigUpdated);
}

TEST_F(StartupChainTest, FirstStartCreatesEveryProjectRecordAndQuittingWritesThemAgain) {
  ASSERT_TRUE(Boot(R"({"remoteConfig": {"answerAfterMs": 0}})"));
  const auto saves = dir_.Path() / "Saves";
  for (const char* record : {"UserInventory", "UserData", "UserProgressData", "PlayerSettingsData", "AnalyticsData",
                             "SettingsData", "WindowSettingsData"})
    EXPECT_TRUE(std::filesystem::exists(saves / (std::string(record) + ".sav"))) << record;
  // Quitting disposes the project context, which writes every record once more.
  const auto before = std::filesystem::last_write_time(saves / "UserData.sav");
  std::filesystem::last_write_time(saves / "UserData.sav", before - std::chrono::hours(1));
  project_->Dispose();
  EXPECT_GT(std::filesystem::last_write_time(saves / "UserData.sav"), before - std::chrono::hours(1));
}

TEST_F(StartupChainTest, LosingFocusWritesTheRecords) {
  ASSERT_TRUE(Boot(R"({"remoteConfig": {"answerAfterMs": 0}})"));
  const auto file = dir_.Path() / "Saves/SettingsData.sav";
  std::filesystem::remove(file);
  engine().SetApplicationFocus(true);
  EXPECT_FALSE(std::filesystem::exists(file)) << "regaining focus writes nothing";
  engine().SetApplicationFocus(false);
  EXPECT_TRUE(std::filesystem::exists(file));
}

namespace {

struct MidWait {
  const char* name;
  // The game's events go to the event-collection client, whose batch timer (a delay of its own)
  // is switched off: these runs look for leftover delays of the start-up flow.
  const char* sdk;
  const char* waitingAfter;  // the last line before the wait in which the scene is unloaded
  int linesSeen;             // how many times it has been written by then
};

void PrintTo(const MidWait& wait, std::ostream* out) { *out << wait.name; }

class LoadingSceneUnloadedMidWait : public StartupChainTest, public testing::WithParamInterface<MidWait> {};

}  // namespace

TEST_P(LoadingSceneUnloadedMidWait, EndsTheFlowThereAndNothingOfItRunsLater) {
  const MidWait& c = GetParam();
  platform::Sdk::Configure(platform::SdkSettings::Parse(c.sdk, "test"));
  project_ = &Core::Startup::StartGame();
  ASSERT_TRUE(engine().RunUntil(
      [&] {
        const auto lines = LoadingLines();
        return std::count(lines.begin(), lines.end(), c.waitingAfter) >= c.linesSeen;
      },
      900, test_support::kFrame));
  ASSERT_EQ(LoadingLines().back(), c.waitingAfter) << "the flow waits";

  platform::Scene* loading = SceneManager::GetSceneByName("Loading");
  ASSERT_NE(loading, nullptr);
  engine().UnloadScene(*loading);
  engine().FlushDestroys();
  const auto linesAtUnload = LoadingLines();
  EXPECT_EQ(linesAtUnload.back(), "LOADING: stopped, the loading scene is gone");
  engine().RunFrames(600, test_support::kFrame);

  EXPECT_EQ(LoadingLines(), linesAtUnload) << "nothing of the flow ran after its scene was gone";
  EXPECT_FALSE(platform::Application::HasFatalError()) << platform::Application::FatalError();
  ExpectNoDelayButTheConnectivityLoops();
}

INSTANTIATE_TEST_SUITE_P(
    StartupChain, LoadingSceneUnloadedMidWait,
    testing::Values(
        MidWait{"RemoteConfigurationWait",
                R"({"remoteConfig": {"answerAfterMs": -1}, "analytics": {"eventCollectionFlushAfterMs": -1}})",
                "LOADING: timeout 200", 3},
        MidWait{"GameAndInterfaceLoads",
                R"({"remoteConfig": {"answerAfterMs": 0}, "analytics": {"eventCollectionFlushAfterMs": -1}})",
                "LOADING: load ui step", 1}),
    [](const testing::TestParamInfo<MidWait>& param) { return std::string(param.param.name); });

namespace {

// The splash scene of these runs also carries the loading flow and its bar. The splash loads the
// loading scene in place of itself while that flow waits for the remote configuration, so the
// flow's scene is gone under it.
class SplashCarryingTheLoadingFlow : public test_support::GameAssetsTest {
 protected:
  void SetUp() override {
    GameAssetsTest::SetUp();
    test_support::WriteFile(dir_ / "assets/Scenes/Splash.scene.json", R"({
      "context": {"name": "SplashSceneContext", "installers": [
        {"$type": "Installers.SplashSceneInstaller"},
        {"$type": "Installers.LoadingSceneInstaller", "loadingBarWidget": {"$ref": "loadingBar"}}]},
      "objects": [
        {"id": "canvas", "name": "SplashLoadingCanvas"},
        {"id": "loadingBar", "name": "SplashLoadingBar", "parent": "canvas",
         "components": [{"$type": "UI.Widget.LoadingBarWidget", "fillingAnimationDuration": 0.5}]}]})");
    // The event-collection client's batch timer is off: the run looks for leftover delays.
    platform::Sdk::Configure(platform::SdkSettings::Parse(
        R"({"remoteConfig": {"answerAfterMs": -1}, "analytics": {"eventCollectionFlushAfterMs": -1}})", "test"));
  }

  platform::ScopedLogCapture log_{true};
};

}  // namespace

TEST_F(SplashCarryingTheLoadingFlow, ItsFlowEndsWithTheSplashAndTheChainRunsOnCleanly) {
  Core::Startup::StartGame();
  ASSERT_TRUE(
      engine().RunUntil([] { return SceneManager::GetSceneByName("Splash") == nullptr; }, 300, test_support::kFrame));
  const auto stopped = [&] {
    const auto& texts = log_.Texts();
    return std::count(texts.begin(), texts.end(), "LOADING: stopped, the loading scene is gone");
  };
  EXPECT_EQ(stopped(), 1) << "the splash's copy of the flow ended with the splash";

  // The loading scene's own flow waits its nine seconds and opens the game; 600 frames more run
  // with nothing of the splash's flow left.
  ASSERT_TRUE(
      engine().RunUntil([] { return SceneManager::GetSceneByName("Loading") == nullptr; }, 900, test_support::kFrame));
  engine().RunFrames(600, test_support::kFrame);
  EXPECT_NE(SceneManager::GetSceneByName("Game"), nullptr);
  EXPECT_NE(SceneManager::GetSceneByName("Ui"), nullptr);
  EXPECT_EQ(stopped(), 1);
  EXPECT_FALSE(platform::Application::HasFatalError()) << platform::Application::FatalError();
  ExpectNoDelayButTheConnectivityLoops();
}

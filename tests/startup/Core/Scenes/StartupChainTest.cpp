// SPDX-License-Identifier: MIT
// The splash-to-interface chain through the game's own scene files, with the remote
// configuration scripted to answer at once, after a delay or never.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/Core/Scenes/SceneFlowState.h"
#include "foundation/QuillonCommon/SaveSystem/DataContainer.h"
#include "foundation/RemoteConfig/GameRemoteConfig.h"
#include "platform/Application.h"
#include "platform/DiContainer.h"
#include "platform/Log.h"
#include "platform/ProjectContext.h"
#include "platform/SceneManager.h"
#include "platform/Sdk.h"
#include "platform/SdkSettings.h"
#include "platform/Time.h"
#include "startup/Core/Startup/GameStartup.h"
#include "test_support/PrefsFixture.h"

using platform::SceneManager;

namespace {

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

TEST_F(StartupChainTest, ALoadingSceneUnloadedWhileItsFlowWaitsForTheScenesEndsTheFlowThere) {
  platform::Sdk::Configure(platform::SdkSettings::Parse(R"({"remoteConfig": {"answerAfterMs": 0}})", "test"));
  project_ = &Core::Startup::StartGame();
  ASSERT_TRUE(engine().RunUntil([&] { return log_.Contains("LOADING: load ui step"); }, 600, test_support::kFrame));
  SceneManager::UnloadSceneAsync("Loading");
  ASSERT_TRUE(engine().RunUntil(
      [] { return SceneManager::GetSceneByName("Game") != nullptr && SceneManager::GetSceneByName("Ui") != nullptr; },
      600, test_support::kFrame));
  Frames(5);
  EXPECT_EQ(SceneManager::GetSceneByName("Loading"), nullptr);
  EXPECT_FALSE(log_.Contains("LOADING: 1!")) << "the flow went on without its scene";
  EXPECT_FALSE(platform::Application::HasFatalError());
}

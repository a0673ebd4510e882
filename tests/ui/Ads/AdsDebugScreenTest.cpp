// SPDX-License-Identifier: MIT
// The advertisement check scene, loaded headless by itself over the game's project context: its
// installer binds the framework's availability rules and the mediation display service over the
// SDK stand-in, its controller starts the SDK, and taps on its three buttons write the outcome to
// the log. The connectivity probe is pointed at a loopback server, so that the framework is
// online and only the placement lists and the stand-in's script decide.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/RemoteConfig/GameAdsRemoteConfig.h"
#include "foundation/UserProfile/ProfileModel.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/ProjectContext.h"
#include "platform/SceneManager.h"
#include "platform/Sdk.h"
#include "platform/SdkSettings.h"
#include "services/adsframework/Ads/Service/Display/InternalAdsDisplayService.h"
#include "services/adsframework/Ads/Service/Model/InternalAdsServiceModel.h"
#include "services/adsframework/Ads/Service/Utils/AdsPermissionTracker.h"
#include "services/adsframework/Ads/Service/Utils/AdsTimeTracker.h"
#include "services/adsframework/Ads/Service/Web/NetworkConnectionSettings.h"
#include "services/adsframework/Ads/Service/Web/NetworkConnectionTracker.h"
#include "services/mediation/Ads/Service/MoPubAdapter/MoPubAdapterFactory.h"
#include "startup/Core/Startup/GameStartup.h"
#include "test_support/LoopbackHttpServer.h"
#include "test_support/UiFixture.h"

namespace {

using Ads::Service::Config::AdPlacements;
using Ads::Service::Web::NetworkConnectionTracker;

void ResetAdsFramework() {
  Ads::Service::Display::InternalAdsDisplayService::Reset();
  NetworkConnectionTracker::Reset();
  Ads::Service::Model::InternalAdsServiceModel::Reset();
  Ads::Service::MoPubAdapter::MoPubAdapterFactory::Reset();
  Ads::Service::Utils::AdsTimeTracker::Reset();
  Ads::Service::Utils::AdsPermissionTracker::SetServiceRunnableStatus(false);
  Ads::Service::Utils::AdsPermissionTracker::SetServiceConsentStatus(false);
}

class AdsDebugScreenTest : public test_support::UiGameTest {
 protected:
  void SetUp() override {
    UiGameTest::SetUp();
    ResetAdsFramework();
    server_ = std::make_unique<web_test::LoopbackHttpServer>(
        [](const web_test::HttpRequest&) { return web_test::HttpAnswer{}; });
    auto settings = std::make_shared<Ads::Service::Web::NetworkConnectionSettings>();
    settings->url = server_->Url("/");
    settings->timeoutSeconds = 1.0;
    NetworkConnectionTracker::UseSettings(std::move(settings));
  }
  void TearDown() override {
    ResetAdsFramework();
    server_.reset();
    UiGameTest::TearDown();
  }

  RemoteConfig::GameAdsRemoteConfig& Remote() { return Project<RemoteConfig::GameAdsRemoteConfig>(); }

  /// The project started with the mediation stand-in scripted by `mediation` (a JSON object
  /// text), every kind enabled and each remote list holding `placements`; then the scene,
  /// online and with the stand-in's advertisements loaded.
  void Open(const AdPlacements& placements, const std::string& mediation = "{}") {
    platform::Sdk::Configure(platform::SdkSettings::Parse(
        R"({"remoteConfig": {"answerAfterMs": 0}, "mediation": )" + mediation + "}", "test"));
    Core::Startup::StartGame(false);
    Remote().rewardedEnabled = Remote().interEnabled = Remote().bannerEnabled = true;
    Remote().interTimeoutAfterInter = Remote().interTimeoutAfterReward = Remote().interTimeoutAfterOpenApp = 0;
    // The texts as the remote configuration gives them (each update parses them again) and the
    // lists as parsed.
    nlohmann::json list = {{"value", placements.value}};
    Remote().rewardedPlacements = Remote().interPlacements = Remote().bannerPlacements = list.dump();
    Remote().RewardedPlacements = Remote().InterPlacements = Remote().BannerPlacements = placements;
    const auto load = platform::SceneManager::LoadSceneAsync("AdsDebug", platform::LoadSceneMode::Additive);
    ASSERT_TRUE(RunUntil([&] { return load->IsDone(); }, 60));
    ASSERT_FALSE(platform::Application::HasFatalError()) << platform::Application::FatalError();
    ASSERT_TRUE(web_test::StepUntilRealTime(engine(), [] { return NetworkConnectionTracker::HasConnection(); }));
    Step(5);
  }

  std::unique_ptr<web_test::LoopbackHttpServer> server_;
  platform::ScopedLogCapture log_{true};
};

}  // namespace

// "main_screen" in none of the remote lists: each button writes only its unavailable line, and
// the banner writes nothing and shows nothing.
TEST_F(AdsDebugScreenTest, WithoutTheScreenPlacementEveryButtonIsUnavailable) {
  ASSERT_NO_FATAL_FAILURE(Open(AdPlacements{{"revive", "inside_level"}}));
  EXPECT_TRUE(NetworkConnectionTracker::HasConnection());
  const auto before = log_.Texts().size();
  ASSERT_TRUE(TapUi("BannerButton"));
  ASSERT_TRUE(TapUi("InterButton"));
  ASSERT_TRUE(TapUi("RewardButton"));
  Step(30);
  const auto texts = log_.Texts();
  std::vector<std::string> screen;
  for (auto i = before; i < texts.size(); ++i)
    if (texts[i].starts_with("Banner") || texts[i].starts_with("Inter") || texts[i].starts_with("Rewarded"))
      screen.push_back(texts[i]);
  EXPECT_EQ(screen, (std::vector<std::string>{"Inter is unavailable", "Rewarded is unavailable"}));
}

// Listed and loaded, each show's outcome is written with its boolean as "True" / "False": a
// rewarded advertisement closed early is not a reward; the banner shows.
TEST_F(AdsDebugScreenTest, TheShowsOutcomeIsLogged) {
  struct Case {
    const char* sdk;
    const char* button;
    const char* line;
  };
  const Case cases[] = {
      {R"({"rewarded": {"show": "closedEarly"}})", "RewardButton", "Rewarded result : False"},
      {R"({})", "RewardButton", "Rewarded result : True"},
      {R"({})", "InterButton", "Inter result : True"},
      {R"({})", "BannerButton", "Banner is available --- show"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " " + c.sdk);
    ASSERT_NO_FATAL_FAILURE(Open(AdPlacements{{"main_screen"}}, c.sdk));
    ASSERT_TRUE(TapUi(c.button));
    EXPECT_TRUE(RunUntil([&] { return log_.Count(c.line) == 1; }, 300)) << testing::PrintToString(log_.Texts());
    Restart();
    ResetAdsFramework();
    auto settings = std::make_shared<Ads::Service::Web::NetworkConnectionSettings>();
    settings->url = server_->Url("/");
    NetworkConnectionTracker::UseSettings(std::move(settings));
  }
}

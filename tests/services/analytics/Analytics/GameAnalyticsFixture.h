// SPDX-License-Identifier: MIT
// The game's analytics in a project context installed the way the game installs it (the real
// save container, profile, level list, analytics installer and fan-out over the SDK stand-ins),
// stepped headless, with a wall clock the test moves. Restart() ends the run as the game does
// (records and preferences written) and starts a new one on the same data folder. What each
// network's SDK received is read back from the calls file of the current run.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/Analytics/AnalyticsInstaller.h"
#include "foundation/Core/Data/AnalyticsData.h"
#include "foundation/Game/Levels/LevelsDataController.h"
#include "foundation/Game/Settings/LevelsDataContainerSettings.h"
#include "foundation/Installers/SignalInstaller.h"
#include "foundation/Installers/UserProfileInstaller.h"
#include "foundation/QuillonCommon/SaveSystem/DataContainer.h"
#include "foundation/QuillonCommon/SaveSystem/Installers/SaveSystemInstaller.h"
#include "foundation/QuillonCommon/UserProfile/Installers/UserProfileInstaller.h"
#include "foundation/RemoteConfig/GameAdsRemoteConfig.h"
#include "foundation/RemoteConfig/GameRemoteConfig.h"
#include "foundation/UI/Windows/Settings/SettingsData.h"
#include "foundation/UI/Windows/Settings/WindowSettingsData.h"
#include "foundation/UserProfile/ProfileModel.h"
#include "platform/DateTime.h"
#include "platform/DiContainer.h"
#include "platform/Engine.h"
#include "platform/PlayerPrefs.h"
#include "platform/ProjectContext.h"
#include "platform/Sdk.h"
#include "platform/SdkSettings.h"
#include "services/adsframework/Ads/Service/Model/InternalAdsServiceModel.h"
#include "services/analytics/Analytics/AnalyticsClock.h"
#include "services/analytics/Analytics/FirebaseService.h"
#include "services/analytics/Analytics/GameAnalytics.h"
#include "services/analytics/InstallReffererBridge.h"
#include "test_support/PrefsFixture.h"
#include "tests/foundation/DataEntities/DataTestTables.h"

namespace analytics_test {

// The SDK call of each network for a tracked event, and of the attribution network.
struct Sink {
  const char* service;
  const char* call;
};
inline constexpr Sink kCollection{"eventCollection", "LogEvent"};
inline constexpr Sink kEventLog{"eventLog", "ReportEvent"};
inline constexpr Sink kAppEvents{"appEvents", "LogAppEvent"};
inline constexpr Sink kFirebase{"analytics", "LogEvent"};
inline constexpr Sink kAttribution{"attribution", "SendEvent"};

class GameAnalyticsTest : public test_support::PrefsEngineTest {
 protected:
  static constexpr std::int64_t kHour = platform::DateTime::TicksPerHour;

  void SetUp() override {
    PrefsEngineTest::SetUp();
    Analytics::AnalyticsClock::Set([this] { return platform::DateTime::UtcNow().AddTicks(clockOffset_); });
    ConfigureSdk();
    Start();
  }
  void TearDown() override {
    project_ = nullptr;
    engine_.reset();
    InstallReffererBridge::Reset();
    platform::Sdk::Reset();
    Ads::Service::Model::InternalAdsServiceModel::Reset();
    Analytics::AnalyticsClock::Set({});
    PrefsEngineTest::TearDown();
  }

  /// The SDK settings of every later run.
  static void ConfigureSdk(const std::string& json = "{}") {
    platform::Sdk::Configure(platform::SdkSettings::Parse(json, "test"));
  }

  void Start() {
    auto& project = platform::ProjectContext::Create();
    project.AddInstaller<QuillonCommon::SaveSystem::Installers::SaveSystemInstaller>();
    project.AddInstaller<Installers::SignalInstaller>();
    project.AddInstaller([this](platform::DiContainer& c) {
      c.Bind<data_test::WeaponsEntityData>().FromInstance(*weapons_);
      c.Bind<data_test::WeaponsHandsEntityData>().FromInstance(*hands_);
      c.Bind<data_test::WeaponsTrailsEntityData>().FromInstance(*trails_);
      c.Bind<data_test::LevelProgressionRewardEntityData>().FromInstance(*progression_);
      c.Bind<RemoteConfig::GameRemoteConfig>().FromInstance(remote_);
      c.Bind<RemoteConfig::GameAdsRemoteConfig>().FromInstance(ads_);
      c.Bind<Game::Settings::LevelsDataContainerSettings>().FromInstance(lists_);
      c.Bind<Game::Levels::LevelsDataController>().AsSingle().NonLazy();
      c.BindInterfacesAndSelfTo<Analytics::FirebaseService>().AsSingle().NonLazy();
    });
    project.AddInstaller<Analytics::AnalyticsInstaller>();
    project.AddInstaller<QuillonCommon::UserProfile::Installers::UserProfileInstaller>();
    project.AddInstaller<Installers::UserProfileInstaller>();
    project.AddInstaller([](platform::DiContainer& c) {
      c.Resolve<QuillonCommon::SaveSystem::DataContainer>()
          .RegisterSaveable(std::make_shared<UI::Windows::Settings::WindowSettingsData>())
          .RegisterSaveable(std::make_shared<UI::Windows::Settings::SettingsData>());
    });
    project.Run();
    project_ = &project;
  }

  /// The game's start-up of the analytics, as the splash scene runs it, then the 3 s wait and
  /// the referrer's answer.
  void StartUpAnalytics() {
    Analytics().Init(Profile());
    Analytics().TrackInstall(Profile());
    Frames(200);
  }

  /// Ends the run (records and preferences written, the engine and its SDK services gone) and
  /// starts the next one `hoursLater` on the clock.
  void Restart(std::int64_t hoursLater = 0) {
    Container().Resolve<QuillonCommon::SaveSystem::DataContainer>().Save();
    platform::PlayerPrefs::Save();
    Stop();
    clockOffset_ += hoursLater * kHour;
    engine_ = std::make_unique<platform::Engine>();
    Start();
  }
  /// Ends the run and starts a new installation: no records, no preferences, the clock now.
  void Reinstall() {
    Stop();
    std::filesystem::remove_all(dir_.Path() / "Saves");
    std::filesystem::remove(platform::PlayerPrefs::FilePath());
    platform::PlayerPrefs::Reset();
    clockOffset_ = 0;
    engine_ = std::make_unique<platform::Engine>();
    Start();
  }
  void Stop() {
    project_ = nullptr;
    engine_.reset();
    InstallReffererBridge::Reset();
    Ads::Service::Model::InternalAdsServiceModel::Reset();
    platform::PlayerPrefs::Reset();
  }

  platform::DiContainer& Container() { return project_->Container(); }
  Analytics::GameAnalytics& Analytics() { return Container().Resolve<Analytics::GameAnalytics>(); }
  UserProfile::ProfileModel& Profile() { return Container().Resolve<UserProfile::ProfileModel>(); }
  Core::Data::AnalyticsData& SavedAnalytics() {
    return *Container().Resolve<QuillonCommon::SaveSystem::DataContainer>().GetData<Core::Data::AnalyticsData>();
  }

  /// Coins, the won-level counter and the session id of the profile.
  void SetProfile(double coins, int levelsWon, int sessionId) {
    Profile().ResetWallet("coins");
    Profile().AddItem("coins", coins);
    Profile().ProgressData().SetLevelIndex(levelsWon);
    Profile().ProgressData().SetSessionId(sessionId);
  }

  std::vector<nlohmann::json> Calls(Sink sink) const {
    std::vector<nlohmann::json> out;
    std::istringstream lines(test_support::ReadFile(platform::Sdk::CallsFilePath()));
    for (std::string line; std::getline(lines, line);) {
      if (line.empty()) continue;
      auto parsed = nlohmann::json::parse(line);
      if (parsed["service"] == sink.service && parsed["call"] == sink.call) out.push_back(parsed["args"]);
    }
    return out;
  }
  /// The arguments of every call of `sink` for the event `name`.
  std::vector<nlohmann::json> CallsOf(Sink sink, const std::string& name) const {
    std::vector<nlohmann::json> out;
    for (auto& args : Calls(sink))
      if (args["name"] == name) out.push_back(args);
    return out;
  }
  int Count(Sink sink, const std::string& name) const { return static_cast<int>(CallsOf(sink, name).size()); }

  std::int64_t clockOffset_ = 0;
  std::shared_ptr<data_test::WeaponsEntityData> weapons_ = data_test::Weapons({{"weapon_bat"}});
  std::shared_ptr<data_test::WeaponsHandsEntityData> hands_ = data_test::Hands({{"hand_default"}});
  std::shared_ptr<data_test::WeaponsTrailsEntityData> trails_ = data_test::Trails({{"trail_white"}});
  std::shared_ptr<data_test::LevelProgressionRewardEntityData> progression_ = data_test::Progression({});
  RemoteConfig::GameRemoteConfig remote_;
  RemoteConfig::GameAdsRemoteConfig ads_;
  Game::Settings::LevelsDataContainerSettings lists_{data_test::Levels(10), {data_test::Levels(1, "Unused_")}};
  platform::ProjectContext* project_ = nullptr;
};

}  // namespace analytics_test

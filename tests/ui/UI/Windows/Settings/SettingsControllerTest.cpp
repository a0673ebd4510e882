// SPDX-License-Identifier: MIT
// The settings service in a real project context: off during loading, the stored switches
// applied at the end of loading, switches saved, and the support mail.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "foundation/Core/GeoLocation/GeolocationChecker.h"
#include "foundation/QuillonCommon/SaveSystem/DataContainer.h"
#include "foundation/QuillonCommon/SaveSystem/Installers/SaveSystemInstaller.h"
#include "foundation/UI/Windows/Settings/SettingsData.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/ProjectContext.h"
#include "test_support/EngineFixture.h"
#include "test_support/FailingRecord.h"
#include "test_support/LoopbackHttpServer.h"
#include "test_support/TempDir.h"
#include "ui/UI/Windows/Settings/SettingsController.h"

using QuillonCommon::SaveSystem::DataContainer;
using UI::Windows::Settings::SettingsController;
using UI::Windows::Settings::SettingsData;
using UI::Windows::Settings::SettingsSO;

namespace {

// Runs the settings controller in a project context with recording sound, music and haptic
// services in place of the real ones. Start composes the project, Stop destroys it, and calling
// Start again in the same test plays a restart of the game over the same stored file. The
// recorders keep the switch values in call order, so a test sees both what was applied and how
// often. Stop has to come before the engine is torn down, because the container works on objects
// that belong to the fixture.
class Sound : public ISoundService {
 public:
  std::vector<bool> states;
  void SetState(bool on) override { states.push_back(on); }
  void Play(EAudioType) override {}
};
class Music : public IMusicService {
 public:
  // Holds one entry per SetState call, so {false, true} means switched off first and then on.
  std::vector<bool> states;
  void SetState(bool on) override { states.push_back(on); }
  void Play(EAudioType) override {}
};
// Only the switch is recorded; triggered patterns and button clicks are dropped.
class Haptic : public IHapticService {
 public:
  std::vector<bool> states;
  void SetState(bool on) override { states.push_back(on); }
  void Trigger(platform::HapticPattern) override {}
  void ButtonClickHaptic() override {}
};

class SettingsControllerTest : public test_support::EngineTest {
 protected:
  void TearDown() override {
    // Destroys the project while the engine that carries out the destruction still exists.
    Stop();
    EngineTest::TearDown();
  }

  // Composes the project context as the game does, with the given stored file (if any).
  SettingsController& Start() {
    // Nothing listens on this local port, so the region lookup fails without leaving the machine,
    // and the support mail shows the region as n/a.
    geo_.url = "http://127.0.0.1:" + std::to_string(web_test::UnusedPort()) + "/json/";
    settings_.contactUsEmail = "help@example.com";
    // Empties the recorders, so after a restart the lists hold the calls of the new run alone.
    sound_ = {};
    music_ = {};
    haptic_ = {};
    project_ = &platform::ProjectContext::Create();
    // Comes before the installer below, which already resolves the DataContainer.
    project_->AddInstaller<QuillonCommon::SaveSystem::Installers::SaveSystemInstaller>();
    project_->AddInstaller([this](platform::DiContainer& c) {
      // The container works on the fixture's own objects, which is how a test can read the
      // recorded states afterwards.
      c.Bind<ISoundService>().FromInstance(sound_);
      c.Bind<IMusicService>().FromInstance(music_);
      c.Bind<IHapticService>().FromInstance(haptic_);
      c.Bind<Core::GeoLocation::GeolocationSettings>().FromInstance(geo_);
      c.Bind<Core::GeoLocation::GeolocationChecker>().AsSingle();
      c.Bind<SettingsSO>().FromInstance(settings_);
      // NonLazy creates the controller while the project is composed, so the services are switched
      // off before a test resolves anything.
      c.BindInterfacesAndSelfTo<SettingsController>().AsSingle().NonLazy();
      c.Resolve<DataContainer>().RegisterSaveable(std::make_shared<SettingsData>());
    });
    project_->Run();
    return project_->Container().Resolve<SettingsController>();
  }
  void Stop() {
    if (project_ != nullptr) platform::Destroy(project_->GetGameObject());
    // Destroy only queues the object. Flushing removes the old project now, so a following Start
    // does not meet it. A second Stop, as in TearDown after a test has stopped by itself, finds a
    // null pointer and skips the Destroy.
    engine().FlushDestroys();
    project_ = nullptr;
  }
  std::string SavedSettings() const {
    return test_support::ReadFile(DataContainer::SaveLocation() / "SettingsData.sav");
  }

  Sound sound_;
  Music music_;
  Haptic haptic_;
  Core::GeoLocation::GeolocationSettings geo_;
  SettingsSO settings_;
  platform::ProjectContext* project_ = nullptr;
};

using Flags = std::vector<bool>;

}  // namespace

TEST_F(SettingsControllerTest, TheServicesAreOffUntilLoadingEndsThenTakeTheStoredSwitchesOfTheLastRun) {
  auto& settings = Start();
  EXPECT_EQ(sound_.states, Flags{false});
  EXPECT_EQ(music_.states, Flags{false});
  EXPECT_EQ(haptic_.states, Flags{false});

  // Taken before LoadSettings, so the comparison below shows that applying the settings wrote
  // nothing.
  const std::string fresh = SavedSettings();
  settings.LoadSettings();  // a new installation: everything on, nothing written
  EXPECT_EQ(sound_.states, (Flags{false, true}));
  EXPECT_EQ(music_.states, (Flags{false, true}));
  EXPECT_EQ(SavedSettings(), fresh);

  settings.SetMusicState(false, true);
  EXPECT_EQ(music_.states, (Flags{false, true, false}));
  EXPECT_NE(SavedSettings().find("\"music\": false"), std::string::npos);
  Stop();

  auto& restarted = Start();
  restarted.LoadSettings();
  EXPECT_EQ(sound_.states, (Flags{false, true}));
  // The stored off is applied with a call of its own: the first false comes from the start, the
  // second from LoadSettings.
  EXPECT_EQ(music_.states, (Flags{false, false}));
  EXPECT_EQ(haptic_.states, (Flags{false, true}));
}

TEST_F(SettingsControllerTest, ASwitchWhoseSaveFailsStillTakesEffectAndTheFailureIsReported) {
  auto& settings = Start();
  settings.LoadSettings();
  auto failing = std::make_shared<SaveTests::FailingRecord>();
  project_->Container().Resolve<DataContainer>().RegisterSaveable(failing);
  // Set after loading and registering, so the save made by the sound switch is the one that fails.
  failing->failing = true;
  platform::ScopedLogCapture log(true);

  ASSERT_NO_THROW(settings.SetSoundState(false, true));
  EXPECT_EQ(sound_.states.back(), false);
  EXPECT_NE(SavedSettings().find("\"sound\": false"), std::string::npos) << "the other records are written";
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Saving the records after the sound switch failed"));
  ASSERT_EQ(platform::Application::Failures().size(), 1u);
  EXPECT_EQ(platform::Application::Failures()[0].detail, "FailingRecord: no space left on the device");
}

TEST_F(SettingsControllerTest, TheSupportMailCarriesTheRegionAndTheMissingAdvertisingId) {
  auto& settings = Start();
  platform::ScopedLogCapture log(true);
  auto mail = settings.SetContactData();
  // The mail waits for a lookup that runs in real time, so frames alone might pass too quickly.
  // The short sleep gives it time, and the deadline of 10 seconds ends a wait that would hang.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!mail.IsCompleted() && std::chrono::steady_clock::now() < deadline) {
    Frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(mail.IsCompleted());
  mail.Result();
  EXPECT_TRUE(log.Contains("Open URL: mailto:help@example.com?subject="));
  // Unescaped this is a line break, "Region: n/a" and another line break, so the region stands on
  // a line of its own.
  EXPECT_TRUE(log.Contains("%0aRegion%3a%20n%2fa%0a"));
  EXPECT_TRUE(log.Contains("Advertising%20ID%3a%20Platform%20doesn%27t%20support%20Advertising%20Identifiers"));
}

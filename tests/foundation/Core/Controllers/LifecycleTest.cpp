// SPDX-License-Identifier: MIT
// The application lifecycle services in a real project context: saving on focus loss and on
// dispose, and the frame rate picked from the device.
#include <gtest/gtest.h>

#include <string>

#include "foundation/Core/AppEventsBroadcaster.h"
#include "foundation/Core/Controllers/AppController.h"
#include "foundation/Core/Controllers/QualityController.h"
#include "foundation/IsDeviceWeakChecker.h"
#include "foundation/QuillonCommon/SaveSystem/DataContainer.h"
#include "foundation/QuillonCommon/SaveSystem/Installers/SaveSystemInstaller.h"
#include "foundation/UI/Windows/Settings/SettingsData.h"
#include "platform/Application.h"
#include "platform/ProjectContext.h"
#include "services/analytics/Analytics/GameAnalytics.h"
#include "test_support/EngineFixture.h"
#include "test_support/TempDir.h"

using QuillonCommon::SaveSystem::DataContainer;
using UI::Windows::Settings::SettingsData;

namespace {

// Builds a project context with the save system, the event broadcaster and the app and quality
// controllers, then drives it through the engine's focus and pause calls. Results are read back
// from the settings file on disk, from the broadcaster's event and from the application's target
// frame rate. The operating system description is process-wide state, so the fixture saves it
// before each test and puts it back afterwards.
class LifecycleTest : public test_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    operatingSystem_ = platform::Application::OperatingSystem();
  }
  void TearDown() override {
    // Destruction is deferred until the flush, which has to happen while the engine still exists.
    // The description is restored before Reload so that the device checker judges the real system
    // again and no simulated phone carries over into the next test.
    if (project_ != nullptr) platform::Destroy(project_->GetGameObject());
    engine().FlushDestroys();
    platform::Application::SetOperatingSystem(operatingSystem_);
    IsDeviceWeakChecker::Reload();
    EngineTest::TearDown();
  }

  // Starts the context and returns its container. Installer order matters: the save system comes
  // first because the second installer already resolves DataContainer to register the settings
  // record. Anything the controllers read at start, such as the operating system description, must
  // be set before this call.
  platform::DiContainer& Compose() {
    project_ = &platform::ProjectContext::Create();
    project_->AddInstaller<QuillonCommon::SaveSystem::Installers::SaveSystemInstaller>();
    project_->AddInstaller([](platform::DiContainer& c) {
      c.Resolve<DataContainer>().RegisterSaveable(std::make_shared<SettingsData>());
      c.Bind<Core::AppEventsBroadcaster>().FromNewComponentOnNewGameObject().AsSingle().NonLazy();
      c.Bind<Analytics::GameAnalytics>().AsSingle();
      c.BindInterfacesAndSelfTo<Core::Controllers::AppController>().AsSingle().NonLazy();
      c.BindInterfacesTo<Core::Controllers::QualityController>().AsSingle().NonLazy();
    });
    project_->Run();
    engine().Step(test_support::kFrame);  // components hear focus and pause once they have started
    return project_->Container();
  }

  // Reads the file anew on each call, so it shows what was last written and not the values of the
  // live settings object.
  std::string SavedSettings() const {
    return test_support::ReadFile(DataContainer::SaveLocation() / "SettingsData.sav");
  }

  // Stays null in tests that never call Compose, hence the check in TearDown.
  platform::ProjectContext* project_ = nullptr;
  std::string operatingSystem_;
};

}  // namespace

// Two fields tell the writes apart: sound changes before focus is lost, music before it is
// regained. Music must therefore still be true on disk after the regain, and turn false only with
// Dispose.
TEST_F(LifecycleTest, LosingFocusAndDisposingWriteTheRecordsAndRegainingFocusDoesNot) {
  auto& c = Compose();
  auto settings = c.Resolve<DataContainer>().GetData<SettingsData>();
  // The file already exists with the starting value, so the later false can only come from the
  // focus loss.
  ASSERT_NE(SavedSettings().find("\"sound\": true"), std::string::npos);

  settings->soundEnabled = false;
  engine().SetApplicationFocus(false);
  EXPECT_NE(SavedSettings().find("\"sound\": false"), std::string::npos);

  settings->musicEnabled = false;
  engine().SetApplicationFocus(true);
  EXPECT_NE(SavedSettings().find("\"music\": true"), std::string::npos);

  project_->Dispose();
  EXPECT_NE(SavedSettings().find("\"music\": false"), std::string::npos);
}

TEST_F(LifecycleTest, TheBroadcasterRelaysFocusAndPauseAndLivesInThePersistentScene) {
  auto& c = Compose();
  auto& broadcaster = c.Resolve<Core::AppEventsBroadcaster>();
  EXPECT_EQ(&broadcaster.GetGameObject().GetScene(), &engine().PersistentScene());
  std::vector<bool> paused;
  // Subscribed after Compose has stepped its frame, so the list holds just the two changes made
  // below.
  broadcaster.ApplicationPause.Subscribe([&paused](bool p) { paused.push_back(p); });
  engine().SetApplicationPause(true);
  engine().SetApplicationPause(false);
  EXPECT_EQ(paused, (std::vector<bool>{true, false}));
}

// The weak limit lies between the levels 26 and 27. A description without a readable level counts
// as not weak and so gets 60 frames per second, as on a desktop system.
TEST_F(LifecycleTest, TheApiLevelIsReadOnlyFromAnAndroidDescription) {
  struct Case {
    const char* os;
    std::optional<int> level;
    bool weak;
  };
  const Case cases[] = {
      {"Android OS 8.0.0 / API-26 (OPR6.170623.013/4283548)", 26, true},
      {"Android OS 8.1.0 / API-27 (OPM1.171019.011/4448085)", 27, false},
      {"Android OS 11 / API-30 (RP1A.200720.012/G991BXXU3AUE1)", 30, false},  // "30 " parses as 30
      {"Android OS 13 / API-33", 33, false},
      {"Android OS 4.4", std::nullopt, false},
      {"Linux 6.1.0-13-amd64 Debian GNU/Linux 12", std::nullopt, false},
      {"Linux 4.19-1", std::nullopt, false},  // a number after a dash, but no API level
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.os);
    EXPECT_EQ(IsDeviceWeakChecker::ParseAndroidApiLevel(k.os), k.level);
    platform::Application::SetOperatingSystem(k.os);
    // The checker has to be reloaded after each change of description, before its verdict is asked
    // for or the controller uses it.
    IsDeviceWeakChecker::Reload();
    EXPECT_EQ(IsDeviceWeakChecker::IsDeviceWeak(), k.weak);
    // A controller built by hand needs its Initialize called by hand; in a composed context the
    // start does this.
    Core::Controllers::QualityController().Initialize();
    EXPECT_EQ(platform::Application::TargetFrameRate(), k.weak ? 30 : 60);
  }
}

TEST_F(LifecycleTest, TheQualityControllerSetsTheFrameRateWhenTheContextStarts) {
  // Level 24 is below the limit, so the expected rate is 30. The description is set before Compose
  // because the controller picks the rate while the context starts.
  platform::Application::SetOperatingSystem("Android OS 7.0 / API-24 (NRD90M)");
  IsDeviceWeakChecker::Reload();
  Compose();
  EXPECT_EQ(platform::Application::TargetFrameRate(), 30);
}

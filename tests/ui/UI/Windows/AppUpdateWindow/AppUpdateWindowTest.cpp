// SPDX-License-Identifier: MIT
// The app-update prompt in the real game: shown at start over the main screen when the remote
// minimum version is above the installed one, covering the whole screen, and its one button
// opening the store page that the settings name, on every tap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/AppVersionComparer/AppVersionComparerService.h"
#include "foundation/AppVersionComparer/AppVersionComparerSettings.h"
#include "foundation/RemoteConfig/GameAdsRemoteConfig.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Sdk.h"
#include "platform/SdkSettings.h"
#include "tests/ui/UI/Windows/Settings/SettingsUiFixture.h"
#include "ui/UI/Windows/AppUpdateWindow/AppUpdateWindowController.h"

using UI::Windows::AppUpdateWindow::AppUpdateWindowController;

namespace {

class AppUpdateWindowTest : public settings_test::SettingsUiTest {
 protected:
  // The remote answer has to be configured before Start, since the prompt is decided during
  // start-up. The version is pasted into the JSON unescaped, so it must hold no quotes or
  // backslashes: "99.0.0" ends up as the value of minimal_app_version.
  void StartWithRemoteMinimum(const std::string& version) {
    platform::Sdk::Configure(platform::SdkSettings::Parse(
        R"({"remoteConfig": {"answerAfterMs": 0, "values": {"minimal_app_version": ")" + version + R"("}}})", "test"));
    Start();
  }
  // Builds its own comparer on the running game's remote config, so the decision can be checked
  // apart from the window that should follow from it. It needs the project context, so call it
  // after Start.
  static bool UpdateAsked() {
    auto& project = platform::ProjectContext::Instance()->Container();
    return AppVersionComparer::AppVersionComparerService(project.Resolve<RemoteConfig::GameAdsRemoteConfig>())
        .IsUpdateApp();
  }
};

}  // namespace

// The boundary case: an installed version equal to the minimum is recent enough, so only a lower
// one may raise the prompt.
TEST_F(AppUpdateWindowTest, NoPromptWhenTheInstalledVersionIsTheRemoteMinimum) {
  StartWithRemoteMinimum(platform::Application::Version());
  EXPECT_FALSE(UpdateAsked());
  EXPECT_EQ(Find("AppUpdate"), nullptr);
  EXPECT_TRUE(Windows().OpenedModalWindows().empty());
}

TEST_F(AppUpdateWindowTest, ThePromptShowsOverTheMainScreenAndItsButtonOpensTheConfiguredPageOnEveryTap) {
  StartWithRemoteMinimum("99.0.0");
  ASSERT_TRUE(UpdateAsked());
  // The interface scene shows it at start, over the main screen.
  ASSERT_NE(Find("AppUpdate"), nullptr);
  // Exactly one modal, so the prompt is neither stacked twice nor joined by another window at
  // start.
  ASSERT_EQ(Windows().OpenedModalWindows().size(), 1u);
  EXPECT_NE(Windows().Find<AppUpdateWindowController>(), nullptr);
  EXPECT_NE(Find("MainScreen"), nullptr) << "the main screen stays under it";

  // Points just inside two opposite corners. The topmost graphic at both must be a direct child of
  // the prompt, which shows that taps there cannot reach the main screen below.
  for (const glm::vec2 point : {glm::vec2{5, 5}, glm::vec2{1075, 1915}}) {
    platform::Graphic* hit = platform::EventSystem::Raycast(point);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->GetGameObject().GetTransform().Parent()->GetGameObject().Name(), "AppUpdate");
  }
  EXPECT_EQ(Find("AppUpdate/CloseButton"), nullptr) << "the prompt cannot be dismissed";

  const std::string page = platform::ProjectContext::Instance()
                               ->Container()
                               .Resolve<AppVersionComparer::AppVersionComparerSettings>()
                               .LinuxStoreUrl;
  // Pins the configured page first, so the link checks below compare with a known value and not
  // with whatever the container returned.
  ASSERT_EQ(page, "https://store.invalid/swing-route/linux") << "the Linux page of the settings asset";
  ASSERT_TRUE(TapUi("AppUpdate/UpdateButton"));
  EXPECT_EQ(OpenedLinks(), std::vector<std::string>{page});
  // The second tap must add a second entry to the recorded links. This fails if the button is
  // disabled, or the prompt closed, after its first use.
  ASSERT_TRUE(TapUi("AppUpdate/UpdateButton"));
  EXPECT_EQ(OpenedLinks(), (std::vector<std::string>{page, page}));
  EXPECT_EQ(CallsOf("urlOpener").back()["args"]["result"], "recorded");
  EXPECT_EQ(Windows().OpenedModalWindows().size(), 1u) << "the prompt stays open";
}

// On a Linux build, the Android page is used as long as no Linux page is set, and the Linux one
// wins as soon as it is there, even with both filled in.
TEST(AppVersionComparerSettingsTest, LinuxOpensItsOwnPageAndFallsBackToTheAndroidOne) {
  AppVersionComparer::AppVersionComparerSettings settings;
  settings.AndroidStoreUrl = "https://play.example.com/app";
  EXPECT_EQ(settings.GetStoreUrl(), "https://play.example.com/app");
  settings.LinuxStoreUrl = "https://games.example.com/app";
  EXPECT_EQ(settings.GetStoreUrl(), "https://games.example.com/app");
}

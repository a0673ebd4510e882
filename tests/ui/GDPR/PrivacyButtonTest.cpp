// SPDX-License-Identifier: MIT
// The consent host in the real game: the splash scene's host only registers itself and keeps
// its object across scene loads, the settings window hides its privacy button while no consent
// controller is registered (as in this build), and once a registered controller reports the
// dialog shown the button opens the privacy settings over the settings window.
#include <gtest/gtest.h>

#include <memory>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/InterfaceLocator.h"
#include "services/analytics/Analytics/GameAnalytics.h"
#include "services/consent/GDPR/GdprController.h"
#include "services/consent/GDPR/GdprInstance.h"
#include "services/consent/GDPR/GdprLinksSettings.h"
#include "services/consent/GDPR/GdprModel.h"
#include "services/consent/GDPR/PreferencesDataStorage.h"
#include "services/consent/GDPR/WWWTask.h"
#include "tests/ui/UI/Windows/Settings/SettingsUiFixture.h"
#include "ui/GDPR/GdprRoot.h"

namespace {

class PrivacyButtonTest : public settings_test::SettingsUiTest {
 protected:
  void TearDown() override {
    GDPR::GdprInstance::Reset();
    if (controller_) controller_->Dispose();
    controller_.reset();
    SettingsUiTest::TearDown();
  }
  void OpenSettings() {
    ASSERT_TRUE(TapUi("MainScreen/SettingsButton"));
    ASSERT_TRUE(RunUntil([] { return IsTappable("Settings/CloseButton"); }, 120));
  }

  static bool HostTappable(std::string_view path) {
    std::string whyNot;
    return platform::InterfaceLocator::FindTappable(path, whyNot) != nullptr;
  }
  static bool HostToggleOn(std::string_view path) {
    platform::GameObject* object = platform::InterfaceLocator::FindActive(path);
    return object && object->GetComponent<GDPR::CustomToggle>()->IsOn();
  }
  bool TapHost(std::string_view path) {
    std::string whyNot;
    const auto point = platform::InterfaceLocator::TapPoint(path, whyNot);
    if (!point) return false;
    Tap(*point);
    Step(3);
    return true;
  }

  std::shared_ptr<GDPR::WWWTask> www_;
  std::shared_ptr<GDPR::GdprController> controller_;
};

TEST_F(PrivacyButtonTest, InThisBuildTheHostOnlyRegistersItselfAndTheButtonIsHidden) {
  Start();
  ASSERT_FALSE(HasFatalFailure());
  GDPR::GdprRoot* root = GDPR::GdprRoot::Instance();
  ASSERT_NE(root, nullptr) << "the splash scene's host";
  EXPECT_EQ(&root->GetGameObject().GetScene(), &engine().PersistentScene()) << "kept across scene loads";
  EXPECT_FALSE(GDPR::GdprController::IS_GDPR_ENABLED);
  EXPECT_EQ(GDPR::GdprRoot::GdprInstance(), nullptr);
  EXPECT_FALSE(Analytics::GameAnalytics::ShouldBlockAnalyticsSending());
  EXPECT_EQ(root->RunningRoutines(), 0u);
  EXPECT_EQ(root->InterfaceController(), nullptr);
  EXPECT_EQ(root->SettingsWindowController(), nullptr);
  EXPECT_EQ(platform::InterfaceLocator::FindActive("GdprDialog"), nullptr);
  EXPECT_FALSE(root->GdprSettingButtonAvailable());

  OpenSettings();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(Find("Settings/PrivacyButton"), nullptr);
  EXPECT_EQ(platform::InterfaceLocator::FindActive("PrivacySettings"), nullptr);
}

TEST_F(PrivacyButtonTest, OnceTheDialogWasShownTheButtonOpensThePrivacySettingsOverTheSettings) {
  Start();
  ASSERT_FALSE(HasFatalFailure());
  GDPR::GdprRoot* root = GDPR::GdprRoot::Instance();
  ASSERT_NE(root, nullptr);
  // What a build with the module switched on registers: a user who saw the dialog and accepted.
  auto model = std::make_shared<GDPR::GdprModel>(std::make_shared<GDPR::PreferencesDataStorage>());
  model->SetDialogShown(true);
  model->SetShareAdvertisementData(true);
  model->SetAcceptPrivacyPolicy(true);
  www_ = std::make_shared<GDPR::WWWTask>(*root);
  controller_ = std::make_shared<GDPR::GdprController>(model, www_, GDPR::GdprLinksSettings::LoadOrDefault(), nullptr);
  controller_->Initialize();
  GDPR::GdprInstance::Set(controller_);

  OpenSettings();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(IsTappable("Settings/PrivacyButton"));
  ASSERT_TRUE(TapUi("Settings/PrivacyButton"));
  // The consent windows live with their host, in the scene of objects kept across loads.
  ASSERT_TRUE(RunUntil([] { return HostTappable("PrivacySettings/SaveMyChoicesButton"); }, 30));
  EXPECT_TRUE(HostToggleOn("PrivacySettings/ShareAdvertisementToggle"));
  EXPECT_FALSE(HostToggleOn("PrivacySettings/ShareAnalyticsToggle"));

  ASSERT_TRUE(TapHost("PrivacySettings/BackToSettingsButton"));
  EXPECT_EQ(platform::InterfaceLocator::FindActive("PrivacySettings"), nullptr);
  EXPECT_TRUE(IsTappable("Settings/CloseButton")) << "back on the settings window";
}

}  // namespace

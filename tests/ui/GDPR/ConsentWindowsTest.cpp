// SPDX-License-Identifier: MIT
// The consent dialog and the privacy-settings window, made by their host from their templates
// over the real consent controller and tapped through the real input: confirm locked until the
// privacy policy is accepted, the answers handed over on confirm, the texts and partner lists,
// saving with and without the confirmation page, and reopening after leaving without saving.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/PlayerPrefs.h"
#include "platform/Selectable.h"
#include "tests/ui/GDPR/ConsentWindowsFixture.h"
#include "ui/GDPR/CustomToggle.h"
#include "ui/GDPR/GdprInterfaceController.h"
#include "ui/GDPR/GdprInterfaceView.h"
#include "ui/GDPR/PrivacySettingsWindowView.h"

namespace consent_ui_test {
namespace {

using Strings = std::vector<std::string>;
using GDPR::CustomToggle;

// Shows the consent dialog through its host and answers it by tapping. ShowDialog registers a
// controller and then runs the check, in that order, because the check shows nothing without a
// registered controller. The tests then tap objects by path and compare three results: the events
// the controller raised, the answers in the model, and what is left on the screen.
class ConsentDialogTest : public ConsentWindowsTest {
 protected:
  /// The region asks for a GDPR dialog for users of 16 and over; the host shows it.
  void ShowDialog() {
    Register("gdpr", 16);
    CheckGdpr();
    ASSERT_NE(Find("GdprDialog"), nullptr) << "no dialog";
  }
  // Means that a tap would reach the object, not merely that it is visible. The locator's reason
  // for a refusal is dropped.
  static bool Usable(std::string_view path) { return IsTappable(path); }
  // Throws when no toggle is found at the path, so a wrong path fails the test instead of reading
  // as off.
  static bool SwitchOn(std::string_view path) { return ComponentAt<CustomToggle>(path).IsOn(); }
};

TEST_F(ConsentDialogTest, ConfirmIsUsableExactlyWhileThePrivacyPolicySwitchIsOn) {
  ShowDialog();
  for (const char* path : {"GdprDialog/ConfirmButton", "GdprDialog/LearnMoreButton"})
    EXPECT_FALSE(Usable(path)) << path << " before the policy is accepted";
  // The policy can be opened before it is accepted; confirm and learn more are the two that stay
  // locked.
  EXPECT_TRUE(Usable("GdprDialog/PrivacyPolicyButton"));

  // The switch starts off and each tap flips it. The middle step shows that confirm is locked
  // again when acceptance is withdrawn.
  const struct { bool accepted; } steps[] = {{true}, {false}, {true}};
  for (const auto& step : steps) {
    Tap("GdprDialog/AcceptPrivacyPolicyToggle");
    EXPECT_EQ(SwitchOn("GdprDialog/AcceptPrivacyPolicyToggle"), step.accepted);
    EXPECT_EQ(Usable("GdprDialog/ConfirmButton"), step.accepted);
    EXPECT_EQ(Usable("GdprDialog/LearnMoreButton"), step.accepted);
  }
  // Flipping the policy switch changes the dialog alone; neither the controller's events nor the
  // model has moved.
  EXPECT_TRUE(events_.empty()) << "nothing is answered before confirm";
  EXPECT_FALSE(model_->AcceptPrivacyPolicy());
}

// In each case exactly one switch is on, so answers handed over in the wrong order would be
// noticed.
TEST_F(ConsentDialogTest, ConfirmHandsTheTwoSwitchesToTheControllerAndDestroysTheDialog) {
  const struct {
    bool ads;
    bool analytics;
  } cases[] = {{true, false}, {false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "ads " << c.ads << ", analytics " << c.analytics);
    // The round before stored an acceptance, so each case starts from a new installation.
    Reinstall();
    ShowDialog();
    // A failed assertion inside ShowDialog leaves only that helper, so the loop has to stop here
    // itself.
    if (HasFatalFailure()) return;
    // Both sharing switches start off. The one left untouched must therefore arrive as false.
    if (c.ads) Tap("GdprDialog/ShareAdvertisementToggle");
    if (c.analytics) Tap("GdprDialog/ShareAnalyticsToggle");
    Tap("GdprDialog/AcceptPrivacyPolicyToggle");
    Tap("GdprDialog/ConfirmButton");

    // The order is part of the check: acceptance first, then advertising, then analytics. The last
    // field is "-" here and "settings" when the answers come from the settings window.
    EXPECT_EQ(events_, (Strings{"accepted", std::string("ads:") + (c.ads ? "true" : "false") + ":-",
                                std::string("analytics:") + (c.analytics ? "true" : "false") + ":-"}));
    EXPECT_TRUE(model_->AcceptPrivacyPolicy());
    EXPECT_EQ(model_->ShareAdvertisementData(), c.ads);
    EXPECT_EQ(model_->ShareAnalyticsAndSupportData(), c.analytics);
    // Reads the store itself, past the model. The default of -1 tells a missing key from a stored
    // 0.
    EXPECT_EQ(platform::PlayerPrefs::GetInt("AcceptPrivacyPolicy", -1), 1);
    EXPECT_EQ(Find("GdprDialog"), nullptr) << "the dialog is gone";
    // The host keeps its controller after the dialog is destroyed, but that controller no longer
    // gives out a view.
    EXPECT_EQ(Root().InterfaceController()->View(), nullptr);
    EXPECT_TRUE(Root().GdprSettingButtonAvailable());
  }
}

// Checks the dialog the host made first, then feeds other descriptions and another age word to
// dialogs of its own.
TEST_F(ConsentDialogTest, TheTextsComeFromTheSettingsWithTheAgeWordAndTheApplicationsName) {
  ShowDialog();
  const auto& settings = *GDPR::GdprLinksSettings::LoadOrDefault();
  const auto& view = ComponentAt<GDPR::GdprInterfaceView>("GdprDialog");
  EXPECT_EQ(view.WelcomeText()->text, "Welcome to\n<color=#4CD964><size=80>" + platform::Application::ProductName());
  EXPECT_EQ(view.ExplanationText()->text, settings.ExplanationText);
  EXPECT_EQ(view.AdvertisementText()->text, settings.AdvertisementDescription);
  EXPECT_EQ(view.AnalyticsText()->text, settings.AnalyticsDescription);
  // Without the placeholder in the settings, the next check would pass without showing that
  // anything was replaced.
  ASSERT_NE(settings.PrivacyPolicyDescription.find("<age>"), std::string::npos);
  EXPECT_EQ(view.PrivacyPolicyText()->text.find("<age>"), std::string::npos);
  EXPECT_NE(view.PrivacyPolicyText()->text.find("sixteen"), std::string::npos) << "the word of the region's 16";

  // Covers one placeholder, two in the same text, none, and an empty text. Each occurrence is
  // replaced, so "<age>, <age>" becomes "thirteen, thirteen".
  const struct {
    const char* description;
    const char* shown;
  } cases[] = {
      {"I am <age> or older.", "I am thirteen or older."},
      {"<age>, <age>", "thirteen, thirteen"},
      {"No age is asked for here.", "No age is asked for here."},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    // The host's dialog is still in the scene, so this one is read through its own controller and
    // not by path, which could find the other.
    auto dialog = &platform::Templates::Instantiate("UI/GDPR/GdprDialog", engine().ActiveScene());
    // A copy, so the changed description does not reach the settings used elsewhere.
    auto ownSettings = std::make_shared<GDPR::GdprLinksSettings>(settings);
    ownSettings->PrivacyPolicyDescription = c.description;
    GDPR::GdprInterfaceController controller(*dialog->GetComponent<GDPR::GdprInterfaceView>(), controller_,
                                             ownSettings);
    controller.Initialize("thirteen");
    EXPECT_EQ(controller.View()->PrivacyPolicyText()->text, c.shown);
    platform::Engine::Current().Destroy(*dialog);
    // Lets the destruction go through before the next case makes its dialog.
    Frames(1);
  }
}

// Follows the list from the settings to the label's text, its layout and a tap on one of its
// lines.
TEST_F(ConsentDialogTest, ThePartnerPageListsEachPartnerAsALinkLineAndOpensTheOneTapped) {
  ShowDialog();
  const auto& settings = *GDPR::GdprLinksSettings::LoadOrDefault();
  // The expected text and boxes below are written for two partners, and this guards the indexes 0
  // and 1.
  ASSERT_EQ(settings.AdvertisementPartnersURLs.size(), 2u);
  const auto& ads = settings.AdvertisementPartnersURLs;
  EXPECT_FALSE(Find("GdprDialog/Partners"));
  Tap("GdprDialog/AdvertisementPartnersButton");
  EXPECT_FALSE(Find("GdprDialog/Choices")) << "the choices page gives way";
  ASSERT_TRUE(Find("GdprDialog/Partners"));

  auto& label = ComponentAt<platform::Text>("GdprDialog/AdvertisementPartnersLinks");
  EXPECT_EQ(label.text, "<link=\"" + ads[0].Url + "\">" + ads[0].Name + "</link> \n<link=\"" + ads[1].Url + "\">" +
                            ads[1].Name + "</link> \n")
      << "two lines, each a link, a blank and a line break";
  // Asking for a link brings the layout up to date, so it has to come before the boxes are read.
  // The corner itself holds no link.
  ASSERT_FALSE(label.LinkAt({0.f, 0.f}));
  const platform::TextLayout& layout = label.LayoutCache().Current();
  ASSERT_EQ(layout.links, (Strings{ads[0].Url, ads[1].Url}));
  ASSERT_EQ(layout.linkBoxes.size(), 2u);
  // y grows upwards, so the first line's bottom must lie at or above the second line's top. The
  // 0.5 lets touching boxes overlap slightly: a bottom at 299.7 over a top at 300 still passes.
  EXPECT_GT(layout.linkBoxes[0].min.y, layout.linkBoxes[1].max.y - 0.5f) << "one line each, the first on top";

  const auto* rect = label.GetRectTransform();
  const glm::vec2 lowerLeft(rect->GetWorldCorners()[0]);
  // The canvas may be scaled, so local points are converted by the label's width on screen over
  // its own width. With 540 over 1080 the scale is 0.5, and a local (100, 40) lies (50, 20) from
  // the corner.
  const float scale = (rect->GetWorldCorners()[2].x - lowerLeft.x) / rect->Size().x;
  auto onScreen = [&](glm::vec2 local) { return lowerLeft + local * scale; };
  TapAt(onScreen((layout.linkBoxes[1].min + layout.linkBoxes[1].max) * 0.5f));
  TapAt(onScreen({rect->Size().x - 10.f, 10.f}));  // the label, beside every link
  // Two taps but one link: the tap beside the links opened nothing.
  EXPECT_EQ(OpenedLinks(), Strings{ads[1].Url});
  // The analytics list is already filled in although the page was opened from the advertising
  // button.
  EXPECT_EQ(ComponentAt<platform::Text>("GdprDialog/AnalyticsAndSupportPartnersLinks").text,
            settings.GetSupportUrlsText());

  Tap("GdprDialog/ClosePartnersButton");
  EXPECT_TRUE(Find("GdprDialog/Choices"));
  EXPECT_FALSE(Find("GdprDialog/Partners"));
  Tap("GdprDialog/AnalyticsPartnersButton");
  EXPECT_TRUE(Find("GdprDialog/Partners")) << "one page holds both lists";
}

// Learn more is locked until the policy is accepted, hence the switch between the two taps. Both
// buttons lead to the same address, so it is recorded twice.
TEST_F(ConsentDialogTest, ThePolicyButtonAndLearnMoreOpenThePrivacyPolicy) {
  ShowDialog();
  const std::string policy = GDPR::GdprLinksSettings::LoadOrDefault()->PrivacyPolicyURL;
  Tap("GdprDialog/PrivacyPolicyButton");
  Tap("GdprDialog/AcceptPrivacyPolicyToggle");
  Tap("GdprDialog/LearnMoreButton");
  EXPECT_EQ(OpenedLinks(), (Strings{policy, policy}));
}

TEST_F(ConsentDialogTest, NoDialogWhenTheRegionAsksForNoneOrNoControllerIsRegistered) {
  // This has to come before Register, which sets the controller for the rest of the test.
  CheckGdpr();  // nothing registered
  EXPECT_EQ(Find("GdprDialog"), nullptr);
  EXPECT_EQ(Root().InterfaceController(), nullptr);
  Register("none");
  CheckGdpr();
  EXPECT_EQ(Find("GdprDialog"), nullptr);
  // Where no dialog is asked for, both kinds of sharing are granted without a question, and no
  // "accepted" event is raised.
  EXPECT_EQ(events_, (Strings{"ads:true:-", "analytics:true:-"}));
}

// Opens the settings window for a user whose answers are already stored. AcceptedEarlier registers
// the controller, stores the answers and clears events_, so the events seen afterwards come from
// the window. The tests set the switches, leave by one of the window's buttons and compare the
// stored answers with those shown.
class PrivacySettingsTest : public ConsentWindowsTest {
 protected:
  bool WindowShown() { return Find("PrivacySettings") != nullptr; }
  // Find sees active objects only, so a page that exists but is hidden counts as not shown.
  bool ConfirmationShown() { return Find("PrivacySettings/ConfirmationScreen") != nullptr; }
  static bool SwitchOn(std::string_view path) {
    return ComponentAt<CustomToggle>(std::string("PrivacySettings/") + std::string(path)).IsOn();
  }
  /// Sets a switch of the window by tapping it when it is not as wanted.
  void SetSwitch(std::string_view name, bool on) {
    // A tap flips the switch, so tapping one that is already right would undo it. The assertion
    // catches a tap that had no effect.
    if (SwitchOn(name) != on) Tap(std::string("PrivacySettings/") + std::string(name));
    ASSERT_EQ(SwitchOn(name), on);
  }
};

// Runs for both dialog types because the type becomes the start of the reported event's name, as
// in "ccpa_settings_saved".
TEST_F(PrivacySettingsTest, SavingWithBothSwitchesOnStoresAndClosesAtOnce) {
  for (const char* dialogType : {"gdpr", "ccpa"}) {
    SCOPED_TRACE(dialogType);
    Reinstall();
    // Both answers start as false, so both switches have to change and neither result can be left
    // over.
    AcceptedEarlier(false, false, dialogType);
    if (HasFatalFailure()) return;
    OpenPrivacySettings();
    ASSERT_TRUE(WindowShown());
    EXPECT_FALSE(SwitchOn("ShareAdvertisementToggle"));
    EXPECT_FALSE(SwitchOn("ShareAnalyticsToggle"));
    SetSwitch("ShareAdvertisementToggle", true);
    SetSwitch("ShareAnalyticsToggle", true);
    EXPECT_TRUE(events_.empty()) << "nothing is stored while choosing";
    Tap("PrivacySettings/SaveMyChoicesButton");

    EXPECT_FALSE(WindowShown());
    EXPECT_TRUE(model_->ShareAdvertisementData());
    EXPECT_TRUE(model_->ShareAnalyticsAndSupportData());
    EXPECT_EQ(events_, (Strings{"ads:true:settings", "analytics:true:settings"}));
    EXPECT_EQ(ConsentEventNames().back(), std::string(dialogType) + "_settings_saved");
    EXPECT_EQ(LastConsentParameters(),
              (nlohmann::json{{"source", "settings"}, {"advertising", "On"}, {"analytics", "On"}}));
  }
}

// One switch turned off is enough to bring up the confirmation page, even while the other stays
// on.
TEST_F(PrivacySettingsTest, TurningSharingOffAsksFirstAndBackToChoicesStoresNothing) {
  AcceptedEarlier(true, true);
  // AcceptedEarlier clears events_ but not the analytics reports, so later counts are compared
  // with this one.
  const std::size_t reportsBefore = ConsentEventNames().size();
  OpenPrivacySettings();
  EXPECT_TRUE(SwitchOn("ShareAdvertisementToggle"));
  SetSwitch("ShareAnalyticsToggle", false);
  Tap("PrivacySettings/SaveMyChoicesButton");
  ASSERT_TRUE(ConfirmationShown());
  Tap("PrivacySettings/BackToChoicesButton");
  EXPECT_FALSE(ConfirmationShown());
  EXPECT_TRUE(WindowShown()) << "back on the choices";
  EXPECT_FALSE(SwitchOn("ShareAnalyticsToggle")) << "as the user left it";
  EXPECT_TRUE(model_->ShareAnalyticsAndSupportData()) << "nothing stored";
  EXPECT_TRUE(events_.empty());
  EXPECT_EQ(ConsentEventNames().size(), reportsBefore);

  // Saved again without touching a switch: the choice kept from before the return must bring the
  // page up once more.
  Tap("PrivacySettings/SaveMyChoicesButton");
  ASSERT_TRUE(ConfirmationShown());
  Tap("PrivacySettings/ConfirmChangesButton");
  EXPECT_FALSE(WindowShown());
  EXPECT_TRUE(model_->ShareAdvertisementData());
  EXPECT_FALSE(model_->ShareAnalyticsAndSupportData());
  // Both answers are handed over on saving, including the advertising one that did not change.
  EXPECT_EQ(events_, (Strings{"ads:true:settings", "analytics:false:settings"}));
  EXPECT_EQ(ConsentEventNames().back(), "gdpr_settings_saved");
  EXPECT_EQ(LastConsentParameters(),
            (nlohmann::json{{"source", "settings"}, {"advertising", "On"}, {"analytics", "Off"}}));

  // The window was last left from its confirmation page, which must not still be up.
  OpenPrivacySettings();
  EXPECT_FALSE(ConfirmationShown()) << "the window opens on its choices";
}

// Both switches are moved away from different stored values, off to on and on to off, so resetting
// them to one fixed state would not pass.
TEST_F(PrivacySettingsTest, LeavingWithoutSavingAndReopeningShowsTheStoredAnswers) {
  AcceptedEarlier(false, true);
  OpenPrivacySettings();
  // Kept to compare with the view after reopening; leaving hides the window and does not destroy
  // it.
  auto* firstView = Root().SettingsWindowController()->View();
  SetSwitch("ShareAdvertisementToggle", true);
  SetSwitch("ShareAnalyticsToggle", false);
  Tap("PrivacySettings/BackToSettingsButton");
  EXPECT_FALSE(WindowShown());
  EXPECT_TRUE(events_.empty());
  EXPECT_FALSE(model_->ShareAdvertisementData());

  OpenPrivacySettings();
  ASSERT_TRUE(WindowShown());
  EXPECT_EQ(Root().SettingsWindowController()->View(), firstView) << "the same window, shown again";
  EXPECT_FALSE(SwitchOn("ShareAdvertisementToggle"));
  EXPECT_TRUE(SwitchOn("ShareAnalyticsToggle"));
  // A switch reports a state on its first frame, so the values are checked again after further
  // frames, when such a report could have replaced them or stored something.
  Frames(2);
  EXPECT_FALSE(SwitchOn("ShareAdvertisementToggle")) << "still the stored answers after its frames";
  EXPECT_TRUE(events_.empty());
  auto& partners = ComponentAt<platform::Text>("PrivacySettings/AdsPartnersLinks");
  EXPECT_EQ(partners.text, GDPR::GdprLinksSettings::LoadOrDefault()->GetAdsUrlsText());
}

// With no controller, opening does nothing, and the host answers its two questions with false
// instead of failing.
TEST_F(PrivacySettingsTest, WithoutARegisteredControllerNothingOpens) {
  OpenPrivacySettings();
  EXPECT_FALSE(WindowShown());
  EXPECT_FALSE(Root().DialogShown());
  EXPECT_FALSE(Root().GdprSettingButtonAvailable());
}

}  // namespace
}  // namespace consent_ui_test

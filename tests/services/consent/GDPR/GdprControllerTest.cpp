// SPDX-License-Identifier: MIT
// The consent controller's start-up check against a scripted region service: what is asked,
// stored, announced and reported on a first run, on later runs, and when the service fails.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/PlayerPrefs.h"
#include "tests/services/consent/GDPR/ConsentFixture.h"

namespace {

using consent_test::ConsentTest;
using Strings = std::vector<std::string>;

// Each test scripts the region answer, builds a controller through the fixture, steps its state
// check to the end and reads back the static events, the stored preferences, the analytics events
// or the static dialogue type. The answer has to be scripted before the check sends its request,
// and events_ is cleared wherever earlier announcements would blur the next comparison. The
// check's bool tells whether a dialog is to be shown. Restart() carries the stored answers into
// the next run, while Reinstall() makes the next check a first run again.
class GdprControllerTest : public ConsentTest {};

TEST_F(GdprControllerTest, FirstRunWithoutDialogSharesEverythingAndStoresOnlyTheFirstRunMark) {
  AnswerDialog("none");
  MakeController();
  // CheckState() gives nullopt for a check that never completes, and nullopt equals neither false
  // nor true, so this also proves completion.
  EXPECT_EQ(CheckState(), false);
  EXPECT_EQ(Requests(), 1);
  // The dash stands for an absent source: these announcements come from the check, not from the
  // settings.
  EXPECT_EQ(events_, (Strings{"ads:true:-", "analytics:true:-"}));
  EXPECT_TRUE(platform::PlayerPrefs::HasKey("FirstRun"));
  // Sharing is announced but not stored, because the user has chosen nothing. DialogShown must be
  // absent rather than false, since the model takes the mere presence of that key as shown.
  for (const char* key :
       {"DialogShown", "DialogType", "ShareAnalyticsAndSupportData", "ShareAdvertisementData", "AcceptPrivacyPolicy"})
    EXPECT_FALSE(platform::PlayerPrefs::HasKey(key)) << key;
  EXPECT_TRUE(ConsentEventNames().empty());
  EXPECT_EQ(GDPR::GdprController::DialogueType, "none");
}

TEST_F(GdprControllerTest, FirstRunAskedForADialogStoresItAndReportsTheAnswer) {
  const struct {
    const char* dialogType;
    const char* event;
  } cases[] = {{"gdpr", "gdpr_accepted"}, {"ccpa", "ccpa_accepted"}, {"GDPR", "gdpr_accepted"}};
  // The upper-case row shows that the event name is picked without regard to case, while the
  // stored type and DialogueType keep the service's spelling: "GDPR" is stored as "GDPR" but
  // reported as gdpr_accepted.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dialogType);
    // Without this, the second row would find the dialog type and the first-run mark stored by the
    // first.
    Reinstall();
    events_.clear();
    AnswerDialog(c.dialogType, 13);
    MakeController();
    EXPECT_EQ(CheckState(), true);
    EXPECT_TRUE(model_->DialogShown());
    EXPECT_EQ(platform::PlayerPrefs::GetString("DialogType"), c.dialogType);
    EXPECT_EQ(model_->MinAge, 13);
    EXPECT_EQ(GDPR::GdprController::DialogueType, c.dialogType);
    EXPECT_TRUE(events_.empty()) << "nothing is announced before the user answers";
    // The event comes out of the state check itself; AcceptPrivacyPolicy() is not called in this
    // test.
    EXPECT_EQ(ConsentEventNames(), Strings{c.event});
    EXPECT_TRUE(LastConsentParameters().contains("date_time"));
  }
}

TEST_F(GdprControllerTest, AcceptingAnnouncesTheAnswersAndALaterRunAnnouncesThemWithoutAsking) {
  AnswerDialog("gdpr");
  MakeController();
  ASSERT_EQ(CheckState(), true);
  // The first argument is the advertising answer and the second the analytics answer; unequal
  // values expose a swap.
  controller_->AcceptPrivacyPolicy(false, true);
  EXPECT_EQ(events_, (Strings{"accepted", "ads:false:-", "analytics:true:-"}));
  EXPECT_TRUE(controller_->IsPrivacyPolicyAccepted());

  Restart();
  events_.clear();
  MakeController();  // subscribing to an acceptance made earlier announces it at once
  EXPECT_EQ(events_, (Strings{"accepted", "ads:false:-", "analytics:true:-"}));
  // Separates what subscribing announced from what the check announces: the check repeats both
  // answers but not "accepted".
  events_.clear();
  EXPECT_EQ(CheckState(), false);
  // The server belongs to the fixture and outlives both controllers, so the count of 1 spans both
  // runs.
  EXPECT_EQ(Requests(), 1) << "the region service is not asked again";
  EXPECT_EQ(events_, (Strings{"ads:false:-", "analytics:true:-"}));
}

TEST_F(GdprControllerTest, SettingsSavedReportsTheDialogTypeTheUserWasShown) {
  // Shown a GDPR dialog and accepted; on a later run no request is made, so the run's region
  // answer is unknown: the settings saved in that run still name the GDPR dialog.
  AnswerDialog("gdpr");
  MakeController();
  ASSERT_EQ(CheckState(), true);
  controller_->AcceptPrivacyPolicy(true, true);
  Restart();
  MakeController();
  ASSERT_EQ(CheckState(), false);
  events_.clear();
  model_->SetShareAdvertisementDataNotify(false);
  model_->SetShareAnalyticsAndSupportDataNotify(true);
  // Applied last, once both answers are set, so that the single report carries the two new values:
  // false and true become Off and On.
  model_->ApplySettingsChange();
  EXPECT_EQ(events_, (Strings{"ads:false:settings", "analytics:true:settings"}));
  EXPECT_EQ(ConsentEventNames().back(), "gdpr_settings_saved");
  EXPECT_EQ(LastConsentParameters(),
            (nlohmann::json{{"source", "settings"}, {"advertising", "Off"}, {"analytics", "On"}}));
}

TEST_F(GdprControllerTest, DialogShownButNeverAcceptedAndRegionNowNoneReannouncesAndReportsThePopup) {
  const struct {
    const char* shown;
    const char* event;
  } cases[] = {{"gdpr", "gdpr_settings_saved"}, {"ccpa", "ccpa_settings_saved"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    Reinstall();
    AnswerDialog(c.shown);
    MakeController();
    ASSERT_EQ(CheckState(), true);
    Restart();  // the user closed the game without confirming
    events_.clear();
    // The second answer names no dialog, so the type in the reported event can only come from what
    // the first run stored.
    AnswerDialog("none");
    MakeController();
    EXPECT_EQ(CheckState(), false);
    // Answers that were never stored read as false. The first-run default of sharing everything no
    // longer applies, because the first run has already been used up.
    EXPECT_EQ(events_, (Strings{"ads:false:-", "analytics:false:-"}));
    EXPECT_EQ(ConsentEventNames(), Strings{c.event});
    EXPECT_EQ(LastConsentParameters(),
              (nlohmann::json{{"source", "popup"}, {"advertising", "Off"}, {"analytics", "Off"}}));
  }
}

TEST_F(GdprControllerTest, EveryFailingRegionAnswerTakesTheStrictDefaultAndCompletes) {
  // A row without an address uses the loopback server, whereas the empty string is passed on as
  // the address itself. The error-status row has a well-formed body asking for no dialog, so it
  // passes only if the status counts before the body.
  const struct {
    const char* name;
    web_test::HttpAnswer answer;
    std::optional<std::string> url;
  } cases[] = {
      {"body not JSON", {200, "OK", "<html>busy</html>"}, std::nullopt},
      {"body not an object", {200, "OK", R"(["none"])"}, std::nullopt},
      {"dialog type of the wrong kind",
       {200, "OK", R"({"dialogType": 0, "minAge": 0, "country": "UA"})"},
       std::nullopt},
      {"age out of range", {200, "OK", R"({"dialogType": "none", "minAge": 1e12, "country": "UA"})"}, std::nullopt},
      {"error status",
       {503, "Service Unavailable", R"({"dialogType": "none", "minAge": 0, "country": "UA"})"},
       std::nullopt},
      {"hanging server", {200, "OK", "", true}, std::nullopt},
      {"no server", {}, "http://127.0.0.1:" + std::to_string(web_test::UnusedPort()) + "/check"},
      {"plain http off loopback", {}, "http://consent-region.example.com/check"},
      {"no address", {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reinstall();
    Answer(c.answer);
    // The short timeout ends the hanging row after half a second.
    MakeController(c.url, 0.5);
    EXPECT_EQ(CheckState(), true) << "the routine completes";
    EXPECT_TRUE(model_->DialogShown());
    // No row offers an age of 16, so this value can only come from the strict default.
    EXPECT_EQ(model_->MinAge, 16);
    EXPECT_EQ(GDPR::GdprController::DialogueType, "gdpr");
    EXPECT_EQ(ConsentEventNames(), Strings{"gdpr_accepted"});
  }
}

TEST_F(GdprControllerTest, ADisposedControllerNoLongerListensToTheModel) {
  AnswerDialog("none");
  MakeController();
  controller_->Dispose();
  // Disposal must bear repetition: the fixture's DropController() calls it once more at the end.
  controller_->Dispose();
  events_.clear();
  // The model is still alive and raises its events; the silence below comes from the controller
  // having let go of them.
  model_->SetShareAdvertisementDataNotify(true);
  model_->ApplySettingsChange();
  controller_->AcceptPrivacyPolicy(true, true);
  EXPECT_TRUE(events_.empty());
  EXPECT_TRUE(ConsentEventNames().empty());
  EXPECT_EQ(model_->PrivacyPolicyAcceptedHandlerCount(), 0u);
}

TEST_F(GdprControllerTest, TheRegionAnswerAfterTheControllerIsGoneIsDropped) {
  Answer({200, "OK", "", true});
  MakeController(std::nullopt, 0.5);
  // Started directly because CheckState() would wait for the result, and the controller has to go
  // while the request is still open.
  auto task = controller_->GetGdprState();
  DropController();
  Frames(60);
  // A timeout with a live controller stores the strict default, DialogShown included, so the
  // missing key shows that the late result changed nothing.
  EXPECT_FALSE(platform::PlayerPrefs::HasKey("DialogShown"));
  EXPECT_TRUE(ConsentEventNames().empty());
}

}  // namespace

// SPDX-License-Identifier: MIT
// The consent answers in the preference store, the model's events, and the module's settings
// assets as the game ships them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Assets.h"
#include "platform/PlayerPrefs.h"
#include "services/consent/GDPR/GdprLinksSettings.h"
#include "services/consent/GDPR/GdprModel.h"
#include "services/consent/GDPR/GdprResponse.h"
#include "services/consent/GDPR/OfflineCountryLimitations.h"
#include "services/consent/GDPR/PreferencesDataStorage.h"
#include "services/consent/GDPR/WWWTask.h"
#include "test_support/PrefsFixture.h"

namespace {

using GDPR::GdprModel;
using GDPR::PreferencesDataStorage;

// The tests cover how consent answers are stored and read back, when the model raises its events,
// and what the settings assets, the address check and the answer parser accept. The model and the
// separately made storage object share the static preference store. PlayerPrefs::Reset() drops the
// values held in memory, so a later read shows what reached the disk. The settings and response
// tests need no preference fixture and call the loaders, lookups and parsers directly.
class GdprModelTest : public test_support::PrefsEngineTest {
 protected:
  GdprModel model_{std::make_shared<PreferencesDataStorage>()};
};

TEST_F(GdprModelTest, BoolsAreStoredAsOneOrZeroAndOnlyAStoredOneReadsTrue) {
  PreferencesDataStorage storage;
  storage.SetBool("a", true);
  storage.SetBool("b", false);
  EXPECT_EQ(platform::PlayerPrefs::GetInt("a"), 1);
  EXPECT_EQ(platform::PlayerPrefs::GetInt("b"), 0);
  // Reading compares with the integer one: 2 is not true, and the text "1" is not converted.
  platform::PlayerPrefs::SetInt("two", 2);
  platform::PlayerPrefs::SetString("text", "1");
  EXPECT_TRUE(storage.GetBool("a"));
  EXPECT_FALSE(storage.GetBool("b"));
  EXPECT_FALSE(storage.GetBool("two"));
  EXPECT_FALSE(storage.GetBool("text"));
  EXPECT_FALSE(storage.GetBool("missing"));
  EXPECT_EQ(storage.GetString("missing"), "");
  // Every write is on disk at once.
  platform::PlayerPrefs::Reset();
  EXPECT_TRUE(storage.GetBool("a"));
  // A stored false is still a present key, unlike "missing", although both read as false.
  EXPECT_TRUE(storage.HasKey("b"));
}

TEST_F(GdprModelTest, FirstRunIsTrueOncePerInstallationAndDialogShownIsTheKeysPresence) {
  // Asking has a side effect: the first call stores the mark, so a second call in the same run
  // already gets false. Code that needs the answer twice must keep it.
  EXPECT_TRUE(model_.FirstRun());
  EXPECT_FALSE(model_.FirstRun());
  platform::PlayerPrefs::Reset();
  // Still false after the reload, so the mark was written to disk by the first call.
  EXPECT_FALSE(model_.FirstRun());

  EXPECT_FALSE(model_.DialogShown());
  // Storing false cannot undo the shown state, because only the key's presence counts.
  model_.SetDialogShown(false);
  EXPECT_TRUE(model_.DialogShown()) << "the key exists";
}

TEST_F(GdprModelTest, TheNotifySettersRaiseBeforeTheyStore) {
  std::vector<std::string> seen;
  // The handler reads the model while the event is being raised, which catches the old stored
  // value. Setting true over an unset answer gives "ads 1 stored 0", so handlers must rely on
  // their argument and not on the model.
  model_.ShareAdvertisementDataChanged.Subscribe([&](bool value) {
    seen.push_back("ads " + std::to_string(value) + " stored " + std::to_string(model_.ShareAdvertisementData()));
  });
  model_.ShareAnalyticsDataChanged.Subscribe([&](bool value) {
    seen.push_back("analytics " + std::to_string(value) + " stored " +
                   std::to_string(model_.ShareAnalyticsAndSupportData()));
  });
  model_.SetShareAdvertisementDataNotify(true);
  model_.SetShareAnalyticsAndSupportDataNotify(true);
  EXPECT_EQ(seen, (std::vector<std::string>{"ads 1 stored 0", "analytics 1 stored 0"}));
  EXPECT_TRUE(model_.ShareAdvertisementDataNotify());
  EXPECT_TRUE(model_.ShareAnalyticsAndSupportDataNotify());
}

TEST_F(GdprModelTest, SubscribingToTheAcceptanceAfterItHappenedRunsTheHandlerAtOnceAndKeepsNothing) {
  std::vector<std::pair<bool, bool>> before;
  model_.SubscribePrivacyPolicyAccepted([&](bool ads, bool analytics) { before.emplace_back(ads, analytics); });
  // Both answers are stored before the acceptance, because SetAcceptPrivacyPolicy() hands the
  // stored pair to its handlers.
  model_.SetShareAdvertisementData(true);
  model_.SetShareAnalyticsAndSupportData(false);
  model_.SetAcceptPrivacyPolicy(true);
  EXPECT_EQ(before, (std::vector<std::pair<bool, bool>>{{true, false}}));

  std::vector<std::pair<bool, bool>> after;
  const auto id =
      model_.SubscribePrivacyPolicyAccepted([&](bool ads, bool analytics) { after.emplace_back(ads, analytics); });
  // Zero means that no subscription was kept, so there is nothing to unsubscribe later.
  EXPECT_EQ(id, 0u);
  EXPECT_EQ(after, (std::vector<std::pair<bool, bool>>{{true, false}}));
  EXPECT_EQ(model_.PrivacyPolicyAcceptedHandlerCount(), 1u) << "only the earlier subscription";
  // Accepting again runs the kept handler a second time, so `before` grows to 2 while `after`
  // stays at 1. Handlers must cope with repeated calls.
  model_.SetAcceptPrivacyPolicy(true);
  EXPECT_EQ(after.size(), 1u);
  EXPECT_EQ(before.size(), 2u);
}

TEST(GdprSettingsTest, TheShippedAssetsLoadAndRenderTheirPartnerLinks) {
  // The expected values below are those of the shipped assets, so editing an asset can require a
  // change here.
  const auto settings = platform::Assets::Load<GDPR::GdprLinksSettings>(GDPR::GdprLinksSettings::AssetPath);
  EXPECT_TRUE(settings->ProdCheckServerURL.starts_with("https://"));
  EXPECT_TRUE(GDPR::WWWTask::IsAcceptedUrl(settings->ProdCheckServerURL));
  EXPECT_GT(settings->RequestTimeoutSeconds, 0.0);
  EXPECT_EQ(settings->EditorGdprTestResponse.country, "UA");
  // An assertion that stops the test, since the next lines index both links.
  ASSERT_EQ(settings->AdvertisementPartnersURLs.size(), 2u);
  const auto& links = settings->AdvertisementPartnersURLs;
  // Each link ends with a space and a line break, the last one included.
  EXPECT_EQ(settings->GetAdsUrlsText(), "<link=\"" + links[0].Url + "\">" + links[0].Name + "</link> \n<link=\"" +
                                            links[1].Url + "\">" + links[1].Name + "</link> \n");
  EXPECT_EQ(GDPR::GdprLinksSettings::ConvertToText({}), "");

  const auto limits =
      platform::Assets::Load<GDPR::OfflineCountryLimitations>(GDPR::OfflineCountryLimitations::AssetPath);
  EXPECT_EQ(limits->GetMinAgeByRegion("DE"), 16);
  // A region without an entry gets age 0, and so does a code in the wrong case.
  EXPECT_EQ(limits->GetMinAgeByRegion("de"), 0) << "codes match exactly";
  EXPECT_EQ(limits->GetWordFromAge(13), "thirteen");
  // Age 99 has no entry, so the first word of the list is used.
  EXPECT_EQ(limits->GetWordFromAge(99), limits->AgeWords.front().Word);
}

TEST(GdprSettingsTest, AnAgeWordFallsBackToTheFirstEntry) {
  GDPR::OfflineCountryLimitations limits;
  EXPECT_EQ(limits.GetWordFromAge(16), "") << "an empty list is an error of the asset, with a safe answer";
  // An entry with an empty word counts as no match: 13 is found but has no word, so it falls back
  // to "sixteen".
  limits.AgeWords = {{16, "sixteen"}, {13, ""}};
  EXPECT_EQ(limits.GetWordFromAge(13), "sixteen");
  EXPECT_EQ(limits.GetWordFromAge(16), "sixteen");
}

TEST(GdprResponseTest, OnlyHttpsOrLoopbackHttpIsAccepted) {
  const struct {
    const char* url;
    bool accepted;
  } cases[] = {
      {"https://region.example.com/check", true},
      {"HTTPS://region.example.com:8443/check?x=1", true},
      {"http://127.0.0.1:8080/check", true},
      {"http://localhost/check", true},
      {"http://[::1]:9000/check", true},
      {"http://region.example.com/check", false},
      {"http://127.0.0.1.example.com/check", false},
      {"http://127.0.0.1@region.example.com/check", false},
      {"ftp://region.example.com/check", false},
      {"https://", false},
      {"https://region.example.com/a b", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(GDPR::WWWTask::IsAcceptedUrl(c.url), c.accepted) << c.url;
}

TEST(GdprResponseTest, AnswersParseByTheirThreeMembers) {
  // The unknown member "x" is ignored, and the error argument may be left out.
  const auto full = GDPR::GdprResponse::Parse(R"({"dialogType": "ccpa", "minAge": 13, "country": "US", "x": {}})");
  ASSERT_TRUE(full);
  EXPECT_EQ(full->dialogType, "ccpa");
  EXPECT_EQ(full->minAge, 13);
  EXPECT_EQ(full->country, "US");
  // Missing members are no failure; a missing type reads as an empty string.
  const auto empty = GDPR::GdprResponse::Parse("{}");
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->dialogType, "");
  // A member that is present must have the right kind: the age has to be a whole number that fits
  // an int, so 16.5 and 99999999999 (above 2147483647) both fail. The last text is an object cut
  // off before its closing brace.
  for (const char* bad : {"", "null", "[]", R"({"country": 1})", R"({"minAge": "16"})", R"({"minAge": 16.5})",
                          R"({"minAge": 99999999999})", "{\"dialogType\": \"gdpr\""}) {
    // Declared inside the loop so that a message left by one row cannot satisfy the check of the
    // next.
    std::string error;
    EXPECT_FALSE(GDPR::GdprResponse::Parse(bad, &error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

}  // namespace

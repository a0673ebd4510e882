// SPDX-License-Identifier: MIT
// The SDK settings file: every section read, defaults for what is left out, and errors that
// name the key and the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/SdkSettings.h"
#include "platform/SdkSettingsError.h"
#include "test_support/TempDir.h"

using platform::SdkSettings;
using platform::SdkSettingsError;

namespace {

// Checks how the SDK settings are read from JSON, through Parse for text in memory and Load for a
// file. Good input is compared field by field, including the defaults for omitted keys. Bad input
// sits in tables of JSON and expected message, and must end in an SdkSettingsError that names the
// key where there is one and the source it came from. Each table loop reports a missing error and
// goes on, so one bad row does not hide the rest.
TEST(SdkSettingsTest, ReadsEverySectionAndDefaultsWhatIsLeftOut) {
  const auto full = SdkSettings::Parse(R"({
      "remoteConfig": {"answerAfterMs": 300, "fail": true,
                       "values": {"ad_inter_enabled": true, "ad_inter_timeout": 30, "hide_weapon_delay_sec": 1.5,
                                  "ad_inter_placements": "{\"value\":[\"level_complete\"]}"}},
      "review": {"answerAfterMs": -1, "fail": true, "launchFail": true},
      "installReferrer": {"referrer": "utm_source=campaign&utm_medium=cpi", "answerAfterMs": 50, "fail": true},
      "haptics": {},
      "ads": {"interstitial": "failed", "rewarded": "unavailable", "answerAfterMs": 500},
      "advertisingId": {"supported": true, "id": "ad-1", "trackingEnabled": true, "error": "limited",
                        "answerAfterMs": 20}})",
                                       "full");
  EXPECT_EQ(full.remoteConfig.answerAfterMs, 300);
  EXPECT_TRUE(full.remoteConfig.fail);
  // Remote values are kept as text whatever their JSON type: true becomes "true", 30 becomes "30"
  // and 1.5 stays "1.5". A JSON string loses its outer quotes and escapes, so the placements value
  // is itself JSON text.
  EXPECT_EQ(full.remoteConfig.values.at("ad_inter_enabled"), "true");
  EXPECT_EQ(full.remoteConfig.values.at("ad_inter_timeout"), "30");
  EXPECT_EQ(full.remoteConfig.values.at("hide_weapon_delay_sec"), "1.5");
  EXPECT_EQ(full.remoteConfig.values.at("ad_inter_placements"), R"({"value":["level_complete"]})");
  // -1 is the one negative delay accepted.
  EXPECT_EQ(full.review.answerAfterMs, -1);
  EXPECT_TRUE(full.review.fail);
  EXPECT_TRUE(full.review.launchFail);
  EXPECT_EQ(full.installReferrer.referrer, "utm_source=campaign&utm_medium=cpi");
  EXPECT_EQ(full.installReferrer.answerAfterMs, 50);
  EXPECT_TRUE(full.installReferrer.fail);
  EXPECT_EQ(full.ads.interstitial, SdkSettings::Ads::Answer::Failed);
  EXPECT_EQ(full.ads.rewarded, SdkSettings::Ads::Answer::Unavailable);
  EXPECT_EQ(full.ads.answerAfterMs, 500);
  EXPECT_TRUE(full.advertisingId.supported);
  EXPECT_EQ(full.advertisingId.id, "ad-1");
  EXPECT_TRUE(full.advertisingId.trackingEnabled);
  EXPECT_EQ(full.advertisingId.error, "limited");
  EXPECT_EQ(full.advertisingId.answerAfterMs, 20);

  // Giving one key of a section must not disturb its other keys, so review is checked for defaults
  // as well as the sections left out altogether.
  const auto partial = SdkSettings::Parse(R"({"review": {"fail": true}})", "partial");
  EXPECT_EQ(partial.remoteConfig.answerAfterMs, 0);
  EXPECT_FALSE(partial.remoteConfig.fail);
  EXPECT_TRUE(partial.remoteConfig.values.empty());
  EXPECT_EQ(partial.review.answerAfterMs, 0);
  EXPECT_FALSE(partial.review.launchFail);
  // Compared with a default-constructed object, so the test holds even if the default referrer
  // text changes.
  EXPECT_EQ(partial.installReferrer.referrer, SdkSettings{}.installReferrer.referrer);
  EXPECT_EQ(partial.ads.interstitial, SdkSettings::Ads::Answer::Shown);
  EXPECT_EQ(partial.ads.rewarded, SdkSettings::Ads::Answer::Shown);
  EXPECT_EQ(partial.ads.answerAfterMs, 0);
  EXPECT_FALSE(partial.advertisingId.supported) << "a desktop offers no advertising identifier";
}

// Loads the real default file instead of test text, so a scripted failure, delay or remote value
// left in it makes this test fail. It also needs DefaultPath to resolve from where the tests run.
TEST(SdkSettingsTest, TheGameDefaultFileAnswersAtOnceWithNoValues) {
  const auto settings = SdkSettings::Load(SdkSettings::DefaultPath());
  EXPECT_EQ(settings.remoteConfig.answerAfterMs, 0);
  EXPECT_FALSE(settings.remoteConfig.fail);
  EXPECT_TRUE(settings.remoteConfig.values.empty());
  EXPECT_FALSE(settings.review.fail);
  EXPECT_FALSE(settings.installReferrer.fail);
  EXPECT_EQ(settings.ads.interstitial, SdkSettings::Ads::Answer::Shown);
  EXPECT_EQ(settings.ads.rewarded, SdkSettings::Ads::Answer::Shown);
  EXPECT_EQ(settings.ads.answerAfterMs, 0);
}

TEST(SdkSettingsTest, ErrorsNameTheKeyAndTheFile) {
  struct Case {
    const char* json;
    const char* message;
  };
  // Two kinds of message are expected: "Unknown key" for a name the section does not have, so a
  // typing slip such as "referer" is not silently ignored, and "Key" for a known name with a bad
  // value. Types are not converted, so 1 is no boolean. Entries under values may have any name,
  // but an object is refused there.
  const Case cases[] = {
      {R"({"remoteConfig": {"answerAfter": 0}})", "Unknown key 'remoteConfig.answerAfter'"},
      {R"({"reviews": {}})", "Unknown key 'reviews'"},
      {R"({"haptics": {"strength": 1}})", "Unknown key 'haptics.strength'"},
      {R"({"installReferrer": {"referer": "x"}})", "Unknown key 'installReferrer.referer'"},
      {R"({"remoteConfig": {"answerAfterMs": -2}})", "Key 'remoteConfig.answerAfterMs'"},
      {R"({"remoteConfig": {"answerAfterMs": 2.5}})", "Key 'remoteConfig.answerAfterMs'"},
      {R"({"review": {"answerAfterMs": 18446744073709551615}})", "Key 'review.answerAfterMs'"},
      {R"({"review": {"fail": "yes"}})", "Key 'review.fail'"},
      {R"({"advertisingId": {"idfa": "x"}})", "Unknown key 'advertisingId.idfa'"},
      {R"({"advertisingId": {"supported": 1}})", "Key 'advertisingId.supported'"},
      {R"({"remoteConfig": {"values": {"ad_inter_placements": {"value": []}}}})",
       "Key 'remoteConfig.values.ad_inter_placements'"},
      {R"({"remoteConfig": []})", "Key 'remoteConfig'"},
      {R"({"ads": {"rewarded": "maybe"}})", "Key 'ads.rewarded' in SDK settings file"},
      {R"({"ads": {"interstitial": true}})", "Key 'ads.interstitial'"},
      {R"({"ads": {"answerAfterMs": -5}})", "Key 'ads.answerAfterMs'"},
      {R"({"ads": {"banner": "shown"}})", "Unknown key 'ads.banner'"},
      {R"([1])", "must hold a JSON object"},
      {R"({"remoteConfig": )", "is not valid JSON"},
      {R"({"remoteConfig": {"values": {"ab_level_set": 2e666}}})", "is not valid JSON"},
  };
  // The cases go through a real file and Load, so the path in the message can be checked. The same
  // file is overwritten for each case, and the folder has to outlive the loop.
  test_support::TempDir dir;
  const auto file = dir / "sdk-config.json";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    test_support::WriteFile(file, c.json);
    try {
      SdkSettings::Load(file);
      ADD_FAILURE() << "no error";
    } catch (const SdkSettingsError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find(c.message), std::string::npos) << message;
      // The key alone is not enough; the message must also say which file to open.
      EXPECT_NE(message.find(file.string()), std::string::npos) << message;
    }
  }
  try {
    // A file that cannot be read has its own message, distinct from one whose content is wrong.
    SdkSettings::Load(dir / "absent.json");
    ADD_FAILURE() << "no error";
  } catch (const SdkSettingsError& e) {
    EXPECT_NE(std::string(e.what()).find("Cannot read SDK settings file"), std::string::npos) << e.what();
  }
}

// Numbers JSON can spell but the settings cannot hold are errors naming the key and the file,
// never a wrapped or clamped value; numbers beyond a double do not parse at all.
TEST(SdkSettingsTest, NumbersOutOfRangeAreErrors) {
  struct Case {
    const char* json;
    const char* message;
  };
  // The rows fail at different stages. 1e30 and 2147483648, one above the largest 32-bit signed
  // number, parse as JSON but do not fit the setting, so the key is named. 1e400 is beyond a
  // double, whose limit is about 1.8e308, so parsing stops before there is a key to name. -1.0 is
  // refused although -1 is accepted: the number must be written as an integer.
  const Case cases[] = {
      {R"({"remoteConfig": {"answerAfterMs": 1e30}})", "Key 'remoteConfig.answerAfterMs'"},
      {R"({"review": {"answerAfterMs": 99999999999999999999}})", "Key 'review.answerAfterMs'"},
      {R"({"review": {"answerAfterMs": -99999999999999999999}})", "Key 'review.answerAfterMs'"},
      {R"({"installReferrer": {"answerAfterMs": 2147483648}})", "Key 'installReferrer.answerAfterMs'"},
      // The largest 64-bit value is -1 when read as a signed number: it must not mean "never".
      {R"({"installReferrer": {"answerAfterMs": 18446744073709551615}})", "Key 'installReferrer.answerAfterMs'"},
      {R"({"remoteConfig": {"answerAfterMs": -1.0}})", "Key 'remoteConfig.answerAfterMs'"},
      {R"({"remoteConfig": {"answerAfterMs": 1e400}})", "is not valid JSON: number overflow"},
      {R"({"remoteConfig": {"values": {"ad_inter_timeout": -1e400}}})", "is not valid JSON: number overflow"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    try {
      // The second argument is only a label for messages; no such file is opened.
      SdkSettings::Parse(c.json, "numbers.json");
      ADD_FAILURE() << "no error";
    } catch (const SdkSettingsError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find(c.message), std::string::npos) << message;
      EXPECT_NE(message.find("'numbers.json'"), std::string::npos) << message;
    }
  }
  // The other side of the limit: the largest 32-bit signed number is still accepted, so the range
  // check is not one too strict.
  EXPECT_EQ(SdkSettings::Parse(R"({"review": {"answerAfterMs": 2147483647}})", "max").review.answerAfterMs, 2147483647);
}

TEST(SdkSettingsTest, TooDeepTooLargeAndFoldersAreRefused) {
  test_support::TempDir dir;
  // 70 arrays inside three objects make 73 levels, past the limit of 64. The brackets balance, so
  // only the depth can be the reason for refusal.
  const std::string deep =
      R"({"remoteConfig": {"values": {"k": )" + std::string(70, '[') + std::string(70, ']') + "}}}";
  // The value alone is 16 MiB, and the JSON around it takes the text slightly over. It is
  // otherwise well formed and uses a known key, so its size is what gets it refused.
  const std::string large = R"({"installReferrer": {"referrer": ")" + std::string(16 * 1024 * 1024, 'r') + "\"}}";
  test_support::WriteFile(dir / "deep.json", deep);
  test_support::WriteFile(dir / "large.json", large);
  // A folder with a file's name exists on disk, so checking for existence alone would let it
  // through.
  std::filesystem::create_directories(dir / "folder.json");
  const struct {
    const char* file;
    const char* message;
  } cases[] = {
      {"deep.json", "is not valid JSON: nested deeper than 64 levels"},
      {"large.json", "is not valid JSON"},
      {"folder.json", "is a folder, not a file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    try {
      SdkSettings::Load(dir / c.file);
      ADD_FAILURE() << "no error";
    } catch (const SdkSettingsError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find(c.message), std::string::npos) << message;
      // The full path must appear in each message, for the folder as well as the two files.
      EXPECT_NE(message.find((dir / c.file).string()), std::string::npos) << message;
    }
  }
  // The same text handed over in memory is refused too, so the size limit does not depend on
  // reading from disk.
  EXPECT_THROW(SdkSettings::Parse(large, "large"), SdkSettingsError);
}

}  // namespace

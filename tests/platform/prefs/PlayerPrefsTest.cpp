// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "test_support/PrefsFixture.h"

using namespace platform;
using test_support::ReadFile;
using test_support::WriteFile;

namespace {

using PlayerPrefsTest = test_support::PrefsEngineTest;

TEST_F(PlayerPrefsTest, ValuesSurviveSaveAndReload) {
  PlayerPrefs::SetInt("low", std::numeric_limits<std::int32_t>::min());
  PlayerPrefs::SetInt("high", std::numeric_limits<std::int32_t>::max());
  PlayerPrefs::SetFloat("volume", 0.1f);
  PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  PlayerPrefs::SetFloat("inf", -std::numeric_limits<float>::infinity());
  PlayerPrefs::SetString("name", "Zoë \"quoted\"");
  PlayerPrefs::SetString("kind", "text");
  PlayerPrefs::SetInt("kind", 4);  // a key holds one kind of value
  PlayerPrefs::Save();
  EXPECT_FALSE(std::filesystem::exists(dir_ / "prefs.json.tmp"));

  PlayerPrefs::Reset();
  EXPECT_EQ(PlayerPrefs::GetInt("low"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(PlayerPrefs::GetInt("high"), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
  EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
  EXPECT_EQ(PlayerPrefs::GetFloat("inf"), -std::numeric_limits<float>::infinity());
  EXPECT_EQ(PlayerPrefs::GetString("name"), "Zoë \"quoted\"");
  EXPECT_EQ(PlayerPrefs::GetInt("kind"), 4);
  EXPECT_EQ(PlayerPrefs::GetString("kind", "default"), "default");  // wrong kind: the default
  EXPECT_EQ(PlayerPrefs::GetInt("absent", -7), -7);
  EXPECT_FALSE(PlayerPrefs::HasKey("absent"));

  PlayerPrefs::DeleteKey("low");
  EXPECT_FALSE(PlayerPrefs::HasKey("low"));
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("high"));
  PlayerPrefs::Reset();  // not saved: the file still has them
  EXPECT_TRUE(PlayerPrefs::HasKey("high"));
}

TEST_F(PlayerPrefsTest, QuittingSavesWhatChanged) {
  PlayerPrefs::SetInt("InstallTime1", 12);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "prefs.json"));
  engine().NotifyQuit();
  PlayerPrefs::Reset();
  EXPECT_EQ(PlayerPrefs::GetInt("InstallTime1"), 12);
}

TEST_F(PlayerPrefsTest, StoreFollowsTheDataFolder) {
  PlayerPrefs::SetString("where", "first");
  PlayerPrefs::Save();
  test_support::TempDir other;
  Application::SetPersistentDataPath(other.Path());
  EXPECT_FALSE(PlayerPrefs::HasKey("where"));
  Application::SetPersistentDataPath(dir_.Path());
  EXPECT_EQ(PlayerPrefs::GetString("where"), "first");
}

TEST_F(PlayerPrefsTest, UnreadableFilesAreKeptAside) {
  struct Case {
    const char* name;
    const char* text;
  };
  const Case cases[] = {
      {"not JSON", "{\"a\": {\"int\": 1"},
      {"not an object", "[1, 2]"},
      {"unknown kind", "{\"a\": {\"long\": 1}}"},
      {"int out of range", "{\"a\": {\"int\": 4294967296}}"},
      {"wrong value type", "{\"a\": {\"string\": 3}}"},
  };
  const auto file = dir_ / "prefs.json";
  int n = 0;
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    WriteFile(file, k.text);
    PlayerPrefs::Reset();
    ScopedLogCapture log(true);
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    const auto aside = n == 0 ? dir_ / "prefs.json.corrupt" : dir_ / ("prefs.json.corrupt." + std::to_string(n));
    ++n;
    EXPECT_EQ(ReadFile(aside), k.text);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "could not be read"));
  }
  PlayerPrefs::SetInt("a", 1);  // the store works on
  PlayerPrefs::Save();
  PlayerPrefs::Reset();
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
}

TEST_F(PlayerPrefsTest, AFailedSaveKeepsTheValues) {
  const auto blocker = dir_ / "file";
  WriteFile(blocker, "x");
  Application::SetPersistentDataPath(blocker / "sub");  // a folder that cannot exist
  PlayerPrefs::SetInt("k", 5);
  EXPECT_THROW(PlayerPrefs::Save(), std::runtime_error);
  EXPECT_EQ(PlayerPrefs::GetInt("k"), 5);
}

}  // namespace

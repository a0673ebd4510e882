// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/FileFaults.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "test_support/PrefsFixture.h"

using namespace platform;
using test_support::ReadFile;
using test_support::WriteFile;

namespace {

using PlayerPrefsTest = test_support::PrefsEngineTest;

// Reset drops what is held in memory, so the reads after it must come from prefs.json. This makes
// the test a round trip through the file rather than through the live store.
TEST_F(PlayerPrefsTest, ValuesSurviveSaveAndReload) {
  // Both ends of the range show that integers are not passed through a float on the way:
  // 2147483647 would come back as 2147483648.
  PlayerPrefs::SetInt("low", std::numeric_limits<std::int32_t>::min());
  PlayerPrefs::SetInt("high", std::numeric_limits<std::int32_t>::max());
  PlayerPrefs::SetFloat("volume", 0.1f);
  // JSON has no number form for NaN or infinity, so the file has to hold these two in some other
  // way that still reads back as a float.
  PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  PlayerPrefs::SetFloat("inf", -std::numeric_limits<float>::infinity());
  PlayerPrefs::SetString("name", "Zoë \"quoted\"");
  PlayerPrefs::SetString("kind", "text");
  PlayerPrefs::SetInt("kind", 4);  // a key holds one kind of value
  PlayerPrefs::Save();
  EXPECT_FALSE(std::filesystem::exists(dir_ / "prefs.json.tmp"));
  // Looks at the whole folder, so a leftover under a different temporary name would be noticed
  // too.
  for (const auto& entry : std::filesystem::directory_iterator(dir_.Path()))
    EXPECT_EQ(entry.path().filename(), "prefs.json") << "no temporary is left";

  PlayerPrefs::Reset();
  EXPECT_EQ(PlayerPrefs::GetInt("low"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(PlayerPrefs::GetInt("high"), std::numeric_limits<std::int32_t>::max());
  // An exact comparison: the text in the file must keep enough digits to give back the same float.
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
  // NaN compares unequal to itself, so EXPECT_EQ could not pass here even with a correct value.
  EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
  EXPECT_EQ(PlayerPrefs::GetFloat("inf"), -std::numeric_limits<float>::infinity());
  EXPECT_EQ(PlayerPrefs::GetString("name"), "Zoë \"quoted\"");
  EXPECT_EQ(PlayerPrefs::GetInt("kind"), 4);
  EXPECT_EQ(PlayerPrefs::GetString("kind", "default"), "default");  // wrong kind: the default
  EXPECT_EQ(PlayerPrefs::GetInt("absent", -7), -7);
  EXPECT_FALSE(PlayerPrefs::HasKey("absent"));

  // Deletions show up in HasKey at once, before anything is written.
  PlayerPrefs::DeleteKey("low");
  EXPECT_FALSE(PlayerPrefs::HasKey("low"));
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("high"));
  PlayerPrefs::Reset();  // not saved: the file still has them
  EXPECT_TRUE(PlayerPrefs::HasKey("high"));
}

// No Save is called here. The missing file shows that SetInt alone does not write, so the value
// found after Reset can only have been stored by NotifyQuit.
TEST_F(PlayerPrefsTest, QuittingSavesWhatChanged) {
  PlayerPrefs::SetInt("InstallTime1", 12);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "prefs.json"));
  engine().NotifyQuit();
  PlayerPrefs::Reset();
  EXPECT_EQ(PlayerPrefs::GetInt("InstallTime1"), 12);
}

// The value is saved before the folder changes, so it is on disk to be found when the path points
// back. In between, the key must be absent, which shows that values loaded from one folder are not
// carried into another.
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
  // 100 nested arrays inside an object pass the 64-level limit. The brackets are balanced, so
  // depth is the only reason to refuse this text.
  const std::string deep = "{\"a\": " + std::string(100, '[') + std::string(100, ']') + "}";
  struct Case {
    const char* name;
    const char* text;
    const char* why = "";  // what the log line gives as the reason
  };
  // The last entry keeps a bare pointer into deep, so deep must outlive this array. 4294967296 is
  // 2^32, which would silently become 0 if it were cut to 32 bits instead of being refused.
  const Case cases[] = {
      {"not JSON", "{\"a\": {\"int\": 1"},
      {"not an object", "[1, 2]"},
      {"unknown kind", "{\"a\": {\"long\": 1}}"},
      {"int out of range", "{\"a\": {\"int\": 4294967296}}"},
      {"wrong value type", "{\"a\": {\"string\": 3}}"},
      {"nested deeper than any file may be", deep.c_str(), "nested deeper than 64 levels"},
  };
  const auto file = dir_ / "prefs.json";
  // Names seen in earlier rounds. The files set aside pile up in the folder, so each round needs
  // this set to tell its own file from the older ones.
  std::set<std::string> kept;
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    WriteFile(file, k.text);
    // Loading is put off until the first access after Reset. The log capture below is therefore in
    // place before HasKey reads the bad file.
    PlayerPrefs::Reset();
    ScopedLogCapture log(true);
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    // One more "prefs.json.corrupt-<UTC time>[-n]"; the earlier ones stay.
    std::vector<std::string> added;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Path())) {
      const std::string name = entry.path().filename().string();
      // insert returns false in second for a name already seen, so only this round's file is
      // added.
      if (name.starts_with("prefs.json.corrupt-") && kept.insert(name).second) added.push_back(name);
    }
    // Stops the test here on any other count, because added[0] below needs an element.
    ASSERT_EQ(added.size(), 1u);
    const auto aside = dir_ / added[0];
    // The bad text is kept byte for byte, so nothing a user had in the file is lost.
    EXPECT_EQ(ReadFile(aside), k.text);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "could not be read"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, k.why));
  }
  PlayerPrefs::SetInt("a", 1);  // the store works on
  PlayerPrefs::Save();
  PlayerPrefs::Reset();
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
}

// The blocker is a regular file, so no folder can be made beneath it and Save has nowhere to
// write. The failure must reach the caller as an exception and leave the value in memory.
TEST_F(PlayerPrefsTest, AFailedSaveKeepsTheValues) {
  const auto blocker = dir_ / "file";
  WriteFile(blocker, "x");
  Application::SetPersistentDataPath(blocker / "sub");  // a folder that cannot exist
  PlayerPrefs::SetInt("k", 5);
  EXPECT_THROW(PlayerPrefs::Save(), std::runtime_error);
  EXPECT_EQ(PlayerPrefs::GetInt("k"), 5);
}

// A read error differs from bad content: the file may be perfectly good, so it is neither moved
// aside nor overwritten. The store starts empty and refuses to save until a later load succeeds.
TEST_F(PlayerPrefsTest, AReadErrorLeavesTheFileAloneAndTheRunDoesNotSaveOverIt) {
  const auto file = dir_ / "prefs.json";
  PlayerPrefs::SetInt("InstallTime1", 12);
  PlayerPrefs::Save();
  // The exact bytes on disk, compared again at the end of each round.
  const std::string saved = ReadFile(file);
  for (const auto& [step, error] : {std::pair{FileStep::Read, EIO}, {FileStep::Open, EIO}}) {
    SCOPED_TRACE(FileStepName(step));
    PlayerPrefs::Reset();
    ScopedLogCapture log(true);
    {
      // The fault ends with this block. When Save throws further down, the cause is the remembered
      // load failure and not a fault that is still active.
      ScopedFileFault fault(step, error, "prefs.json");
      EXPECT_EQ(PlayerPrefs::GetInt("InstallTime1", -1), -1);  // the store starts empty
      // Without this check, a path or step that never matched would go unnoticed.
      EXPECT_TRUE(fault.Fired());
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error, file.string()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, std::strerror(error)));
    // Differs from the stored 12, so an unwanted write would change the file's bytes.
    PlayerPrefs::SetInt("InstallTime1", 99);
    // Caught by hand so that the message can be checked as well. ADD_FAILURE is reached only if
    // Save returns normally.
    try {
      PlayerPrefs::Save();
      ADD_FAILURE() << "saved";
    } catch (const std::runtime_error& e) {
      EXPECT_THAT(e.what(), ::testing::HasSubstr("could not be read"));
    }
    EXPECT_EQ(PlayerPrefs::GetInt("InstallTime1"), 99) << "the value stays in memory";
    engine().NotifyQuit();  // nor does the save at quit write it
    EXPECT_EQ(ReadFile(file), saved);
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Path()))
      EXPECT_EQ(entry.path().filename(), "prefs.json") << "not kept aside";
  }
  // Reset also clears the refusal to save, and the value read is the stored 12, not the 99 that
  // was held in memory.
  PlayerPrefs::Reset();  // the next healthy start
  EXPECT_EQ(PlayerPrefs::GetInt("InstallTime1"), 12);
}

}  // namespace

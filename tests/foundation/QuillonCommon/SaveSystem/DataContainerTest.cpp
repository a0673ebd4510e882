// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/QuillonCommon/SaveSystem/DataContainer.h"
#include "foundation/UserProfile/PlayerSettingsData.h"
#include "foundation/UserProfile/UserProgressData.h"
#include "platform/FileFaults.h"
#include "platform/Log.h"
#include "test_support/EngineFixture.h"
#include "tests/foundation/DataEntities/DataTestTables.h"
#include "tests/foundation/QuillonCommon/SaveSystem/TestRecords.h"

namespace {

namespace fs = std::filesystem;
using QuillonCommon::SaveSystem::DataContainer;
using QuillonCommon::SaveSystem::SaveError;
using SaveTests::Mood;
using SaveTests::Records::OtherRecord;
using SaveTests::Records::TestRecord;
using SaveTests::Records::ThirdRecord;
using SaveTests::Records::Unregistered;
using test_support::ReadFile;
using test_support::WriteFile;
using ::testing::HasSubstr;

// Checks how the save container keeps records in files: it reads or creates a file at registration
// and later writes changed records through temporary files that are renamed into place. The tests
// work in a scratch Saves folder and compare whole file texts with what the records serialize to.
// A second container on the same folder plays the next start of the game, so that state passes
// between the two through files alone. Injected file faults show what remains when a step fails or
// the process dies. This text is the exact file of a record that has its defaults.
constexpr const char* kDefaultTestRecord = R"({
  "$type": "SaveTests.Records.TestRecord",
  "Name": "Player",
  "Level": 0,
  "_items": {
    "$type": "QuillonCommon.Common.Types.SerializableDictionary<string, double>",
    "coins": 10.0,
    "keys": 0.0
  },
  "Feeling": "Calm",
  "LastSeen": "0001-01-01T00:00:00",
  "Award": {
    "$type": "SaveTests.Badge",
    "id": "starter",
    "level": 1
  },
  "Motto": ""
}
)";

// The engine fixture supplies the scratch folder dir_. Tests create their containers themselves,
// because many put files in place before the first registration.
class DataContainerTest : public test_support::EngineTest {
 protected:
  fs::path Saves() const { return dir_.Path() / "Saves"; }
  // Takes the bare class name without its namespace: "TestRecord" gives Saves/TestRecord.sav.
  fs::path FileOf(const std::string& record) const { return Saves() / (record + ".sav"); }

  /// Names in the Saves folder that start with prefix, sorted.
  std::vector<std::string> Names(const std::string& prefix) const {
    std::vector<std::string> names;
    // With an error code, a folder that does not exist gives an empty list instead of an
    // exception.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(Saves(), ec)) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with(prefix)) names.push_back(name);
    }
    // A directory is listed in no particular order, so the names are sorted to make them
    // comparable.
    std::sort(names.begin(), names.end());
    return names;
  }

  template <class T>
  std::shared_ptr<T> Register(DataContainer& container) {
    auto record = std::make_shared<T>();
    // Registration already reads the record's file, so a test that needs certain contents must
    // write them before this call. The container and the caller then share one object.
    container.RegisterSaveable(record);
    return record;
  }
};

TEST_F(DataContainerTest, FirstStartCreatesTheFolderAndOneDefaultFilePerRecord) {
  // Makes sure the folder found later was created by the container and not by the fixture.
  ASSERT_FALSE(fs::exists(Saves()));
  DataContainer container;
  auto record = Register<TestRecord>(container);
  Register<OtherRecord>(container);

  // No Save was called: registration alone writes the default file.
  EXPECT_EQ(ReadFile(FileOf("TestRecord")), kDefaultTestRecord);
  EXPECT_EQ(ReadFile(FileOf("OtherRecord")), "{\n  \"$type\": \"SaveTests.Records.OtherRecord\",\n  \"Value\": 1\n}\n");
  EXPECT_EQ(Names(""), (std::vector<std::string>{"OtherRecord.sav", "TestRecord.sav"}));
  // InitCount tells how often the record was set to its defaults; a first start does that once.
  EXPECT_EQ(record->InitCount, 1);
  EXPECT_EQ(container.GetData<TestRecord>(), record);
}

TEST_F(DataContainerTest, FileValuesReplaceDefaultsMissingOnesKeepThemAndExtraOnesAreDropped) {
  // The file leaves out Name and "coins" to test missing values, has two keys the record does not
  // know, and carries a foreign "$type" at the top, which does not stop the load.
  WriteFile(FileOf("TestRecord"), R"({
    "$type": "Renamed.Since",
    "Level": 5,
    "_items": {"$type": "QuillonCommon.Common.Types.SerializableDictionary<string, double>",
               "keys": 3.0, "reward": 2.0},
    "Feeling": "Happy",
    "LastSeen": "2024-03-05T14:07:09Z",
    "Retired": {"old": true},
    "Award": {"id": "starter", "grade": 2}
  })");
  platform::ScopedLogCapture log(true);
  DataContainer container;
  auto record = Register<TestRecord>(container);
  // Each dropped key is a warning naming the file and the key's place in the record.
  std::vector<std::string> warnings;
  // Collected in log order, because the check below also fixes the order of the two warnings.
  for (const auto& line : log.Lines())
    if (line.level == platform::LogLevel::Warning) warnings.push_back(line.text);
  const std::string file = "Save file '" + FileOf("TestRecord").string() + "'";
  EXPECT_THAT(warnings, ::testing::ElementsAre(file + ": unknown key 'Retired' ignored",
                                               file + ": unknown key 'Award.grade' ignored"));

  EXPECT_EQ(record->InitCount, 1);
  EXPECT_EQ(record->Level, 5);
  EXPECT_EQ(record->Name, "Player");
  // The dictionary is filled over its defaults: "coins" stays from them, "keys" is overwritten in
  // its place, and "reward" joins at the end.
  EXPECT_EQ(record->Items.Keys(), (std::vector<std::string>{"coins", "keys", "reward"}));
  EXPECT_EQ(record->Items.At("coins"), 10.0);
  EXPECT_EQ(record->Items.At("keys"), 3.0);
  EXPECT_EQ(record->Items.At("reward"), 2.0);
  EXPECT_EQ(record->Feeling, Mood::Happy);
  // The trailing Z of the text marks the time as UTC.
  EXPECT_EQ(record->LastSeen.Kind(), platform::DateTimeKind::Utc);
  EXPECT_EQ(record->Award.id, "starter");

  container.Save();
  const std::string saved = ReadFile(FileOf("TestRecord"));
  // The next save puts the record's own tag in place of the foreign one and no longer contains the
  // dropped key.
  EXPECT_THAT(saved, ::testing::StartsWith("{\n  \"$type\": \"SaveTests.Records.TestRecord\",\n"));
  EXPECT_THAT(saved, ::testing::Not(HasSubstr("Retired")));
}

// An enum name the enum does not have is not a broken file: the record reads the rest, the
// member keeps its default and an error line names the file and the member.
TEST_F(DataContainerTest, AnUnknownEnumNameKeepsTheDefaultAndTheRestOfTheFile) {
  WriteFile(FileOf("TestRecord"), R"({"Level": 4, "Feeling": "Sleepy"})");
  platform::ScopedLogCapture log(true);
  DataContainer container;
  auto record = Register<TestRecord>(container);
  EXPECT_EQ(record->Level, 4);
  EXPECT_EQ(record->Feeling, Mood::Calm);
  // The file was usable, so it is not set aside the way a broken one is.
  EXPECT_TRUE(Names("TestRecord.sav.corrupt-").empty());
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Save file '" + FileOf("TestRecord").string() +
                                                          "': member 'Feeling': \"Sleepy\" is not a name of "
                                                          "SaveTests.Mood; Calm is kept"));
}

TEST_F(DataContainerTest, SavedChangesSurviveARestart) {
  // Declared outside the block, because the text has to outlive the first container.
  std::string written;
  {
    // This container is gone before the next one starts, so the values can come back from nowhere
    // but the files.
    DataContainer container;
    auto record = Register<TestRecord>(container);
    Register<OtherRecord>(container);
    record->Level = 7;
    record->Feeling = Mood::Angry;
    record->LastSeen = platform::DateTime::FromParts(2025, 1, 2, 3, 4, 5, 6, platform::DateTimeKind::Utc);
    record->Award.level = 3;
    record->Items.Set("reward", 1.5);
    container.GetData<OtherRecord>()->Value = 42;
    container.Save();
    written = record->SerializeData();
  }
  DataContainer container;
  auto record = Register<TestRecord>(container);
  // Comparing the full text covers every serialized member at once, also ones this test does not
  // set.
  EXPECT_EQ(record->SerializeData(), written);
  EXPECT_EQ(Register<OtherRecord>(container)->Value, 42);
  EXPECT_EQ(Names("").size(), 2u);  // no temporary files left behind
}

TEST_F(DataContainerTest, RegistrationAndLookupFailuresNameTheType) {
  DataContainer container;
  auto first = Register<TestRecord>(container);
  // A plain try block, because the wording of the message is checked too. ADD_FAILURE catches the
  // case where nothing is thrown.
  try {
    container.RegisterSaveable(std::make_shared<TestRecord>());
    ADD_FAILURE() << "registered twice";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "SaveTests.Records.TestRecord already exist in container.");
  }
  // The refused second record has not replaced the first, and the count stays at 1.
  EXPECT_EQ(container.GetData<TestRecord>(), first);
  EXPECT_EQ(container.Count(), 1u);

  try {
    container.GetData<Unregistered>();
    ADD_FAILURE() << "found";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "not found SaveTests.Records.Unregistered in container");
  }
  try {
    // Load reports an unknown type with the same words as GetData.
    container.Load<Unregistered>();
    ADD_FAILURE() << "loaded";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "not found SaveTests.Records.Unregistered in container");
  }
}

TEST_F(DataContainerTest, LoadRereadsTheFileOverFreshDefaults) {
  DataContainer container;
  auto record = Register<TestRecord>(container);
  auto other = Register<OtherRecord>(container);
  record->Level = 3;
  container.Save();
  // Changed in memory after the save, so the file still says 3.
  record->Level = 99;
  record->Items.Set("unsaved", 1);
  other->Value = 5;

  // The same object is refilled, so the pointer held here sees the new values. Defaults are
  // restored before the file is read, which is why "unsaved" disappears although the file says
  // nothing about it.
  container.Load<TestRecord>();
  EXPECT_EQ(record->Level, 3);
  EXPECT_FALSE(record->Items.ContainsKey("unsaved"));
  EXPECT_EQ(record->InitCount, 2);
  // Loading one type leaves the unsaved change of the other record alone.
  EXPECT_EQ(other->Value, 5);

  container.LoadAll();
  // LoadAll discards that change too: the file still holds 1.
  EXPECT_EQ(other->Value, 1);
  EXPECT_EQ(record->InitCount, 3);
}

TEST_F(DataContainerTest, AnUnreadableFileIsKeptAsideAndTheRecordStartsFromItsDefaults) {
  // Cut in the middle of the text, as an incomplete write would leave it.
  const std::string truncated = std::string(kDefaultTestRecord).substr(0, 90);
  struct BadFile {
    const char* label;
    std::string bytes;  // empty with asDirectory: a folder squats on the file's name
    const char* cause;
    bool asDirectory = false;
  };
  // Some cases put good values before the bad one, such as the name "Bob" before a level that is a
  // text. The record must still end with pure defaults, so what was read before the error has to
  // be undone. The binary case gives its length explicitly, because a string made from a literal
  // would end at its first zero byte.
  const BadFile cases[] = {
      {"empty", "", "malformed JSON"},
      {"truncated", truncated, "malformed JSON"},
      {"binary", std::string("\x00\x01\x02", 3), "malformed JSON"},
      {"byte-order mark, then nothing", "\xEF\xBB\xBF", "malformed JSON"},
      {"invalid UTF-8", "{\"Name\": \"\xC3\x28\"}", "malformed JSON"},
      {"not an object", "[1, 2, 3]", "document: expected an object"},
      {"wrong member type after a good one", R"({"Name": "Bob", "Level": "three"})", "member 'Level'"},
      {"wrong dictionary value", R"({"_items": {"coins": "many"}})", "member '_items[\"coins\"]'"},
      {"enum that is neither a name nor a number", R"({"Feeling": true})", "member 'Feeling'"},
      {"unknown type tag", R"({"Award": {"$type": "System.Diagnostics.Process", "id": "x"}})", "is not allowed"},
      {"tag of another record", R"({"Award": {"$type": "SaveTests.Records.OtherRecord"}})", "member 'Award'"},
      {"a setter that refuses a value after others were set",
       R"({"Name": "Bob", "Level": 9, "Motto": "far too long for a motto"})", "Motto is longer than 20"},
      {"too deep", "{\"Extra\": " + std::string(100, '[') + std::string(100, ']') + "}", "nested deeper than 64"},
      {"too large", "{\"Name\": \"" + std::string(16 * 1024 * 1024, 'n') + "\"}", "larger than the limit"},
      {"a folder", "", "not a regular file", true},
  };
  // Makes the other record's tag known before the first case loads TestRecord. The case with that
  // tag then meets a registered type in the wrong place, not an unknown name.
  platform::TypeRegistry::Register<OtherRecord>();
  for (const BadFile& c : cases) {
    SCOPED_TRACE(c.label);
    // Clears the files of the case before; otherwise its set-aside file would be counted below.
    fs::remove_all(Saves());
    if (c.asDirectory)
      WriteFile(FileOf("TestRecord") / "inside.txt", "x");
    else
      WriteFile(FileOf("TestRecord"), c.bytes);
    // A healthy neighbour, to show that a broken file does not keep later records from loading.
    WriteFile(FileOf("OtherRecord"), R"({"Value": 8})");

    platform::ScopedLogCapture log(true);
    DataContainer container;
    auto record = Register<TestRecord>(container);
    auto other = Register<OtherRecord>(container);  // the start goes on

    // Compared as full text, so no member may keep a value from the rejected file.
    EXPECT_EQ(record->SerializeData(), kDefaultTestRecord);
    EXPECT_EQ(other->Value, 8);
    const auto aside = Names("TestRecord.sav.corrupt-");
    // An assertion that stops the test, because the lines below use the first name in the list.
    ASSERT_EQ(aside.size(), 1u);
    // A folder is moved aside with its contents; a file must keep its exact bytes.
    if (c.asDirectory)
      EXPECT_EQ(ReadFile(Saves() / aside[0] / "inside.txt"), "x");
    else
      EXPECT_EQ(ReadFile(Saves() / aside[0]), c.bytes);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, FileOf("TestRecord").string()));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, c.cause)) << ::testing::PrintToString(log.Texts());
    // The log names the set-aside file, so that a user can find it.
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, aside[0]));
    EXPECT_EQ(ReadFile(FileOf("TestRecord")), kDefaultTestRecord);  // a fresh file with the defaults
  }
}

TEST_F(DataContainerTest, AnEarlierKeptFileIsNeverOverwritten) {
  platform::ScopedLogCapture log(true);
  WriteFile(FileOf("TestRecord"), "first bad");
  DataContainer container;
  Register<TestRecord>(container);
  WriteFile(FileOf("TestRecord"), "second bad");
  // The second bad file is found by the same container moments after the first, so the name for
  // the kept copy has to be unique even at short intervals.
  container.Load<TestRecord>();

  const auto aside = Names("TestRecord.sav.corrupt-");
  ASSERT_EQ(aside.size(), 2u);
  std::vector<std::string> contents{ReadFile(Saves() / aside[0]), ReadFile(Saves() / aside[1])};
  // Sorted by contents, since the test does not rely on which file name comes first.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first bad", "second bad"}));
}

TEST_F(DataContainerTest, ARecordThatCannotBeWrittenDoesNotStopTheOthers) {
  DataContainer container;
  auto test = Register<TestRecord>(container);
  auto other = Register<OtherRecord>(container);
  auto third = Register<ThirdRecord>(container);
  // Remembered before the change, to show that a failed write leaves the previous file as it was.
  const std::string oldOther = ReadFile(FileOf("OtherRecord"));
  test->Level = 12;
  other->Value = 34;
  third->Flag = true;

  {
    // The temporary file of the middle record cannot be created.
    platform::ScopedFileFault fault(platform::FileStep::Create, EACCES, "OtherRecord.sav");
    try {
      container.Save();
      ADD_FAILURE() << "saved";
    } catch (const SaveError& e) {
      // One failure is listed; the records before and after it do not appear as failed.
      ASSERT_EQ(e.Failures().size(), 1u);
      EXPECT_EQ(e.Failures()[0].file, FileOf("OtherRecord"));
      EXPECT_THAT(e.what(), HasSubstr("OtherRecord.sav.tmp"));
    }
  }
  // Both neighbours of the failed record are on disk: the pass went on and reported the failure at
  // its end.
  EXPECT_EQ(ReadFile(FileOf("TestRecord")), test->SerializeData());
  EXPECT_EQ(ReadFile(FileOf("ThirdRecord")), third->SerializeData());
  EXPECT_EQ(ReadFile(FileOf("OtherRecord")), oldOther);

  // The failed record still counts as changed, so an ordinary later pass writes it.
  container.Save();
  EXPECT_EQ(ReadFile(FileOf("OtherRecord")), other->SerializeData());
  // Three names in total mean that the failed attempt left no temporary file.
  EXPECT_TRUE(Names("").size() == 3u) << ::testing::PrintToString(Names(""));
}

TEST_F(DataContainerTest, EveryFailureOfAPassIsReportedInRegistrationOrder) {
  DataContainer container;
  // Registered against the alphabet, so an order by file name would not match the expectations
  // below.
  Register<ThirdRecord>(container);
  Register<TestRecord>(container);
  fs::remove_all(Saves());
  // A plain file at the folder's path makes it impossible to store any record.
  WriteFile(Saves(), "a file where the folder belongs");
  try {
    container.Save();
    ADD_FAILURE() << "saved";
  } catch (const SaveError& e) {
    // The records were not changed, yet both are reported: their files have disappeared, which is
    // reason enough to write them again.
    ASSERT_EQ(e.Failures().size(), 2u);
    EXPECT_EQ(e.Failures()[0].file.filename(), "ThirdRecord.sav");
    EXPECT_EQ(e.Failures()[1].file.filename(), "TestRecord.sav");
  }
}

TEST_F(DataContainerTest, ACrashBeforeTheRenameLeavesTheOldRecordAndSaveRecreatesTheFolder) {
  WriteFile(FileOf("TestRecord"), R"({"Level": 4})");
  fs::path temp = FileOf("TestRecord");
  temp += ".tmp";
  WriteFile(temp, "{\"Level\": 5, \"Na");  // what a crash in the middle of a write leaves
  platform::ScopedLogCapture log(true);
  DataContainer container;
  auto record = Register<TestRecord>(container);
  // The leftover temporary has level 5, but loading looks at the real file alone and logs nothing
  // about the leftover.
  EXPECT_EQ(record->Level, 4);
  EXPECT_TRUE(log.Lines().empty());

  container.Save();
  // After a save the leftover is gone as well.
  EXPECT_FALSE(fs::exists(temp));
  EXPECT_EQ(ReadFile(FileOf("TestRecord")), record->SerializeData());

  // The folder disappears while the container is in use; the next pass creates it again along with
  // the file.
  fs::remove_all(Saves());
  container.Save();
  EXPECT_EQ(ReadFile(FileOf("TestRecord")), record->SerializeData());
}

TEST_F(DataContainerTest, ASaveWritesOnlyTheRecordsThatChangedOrWhoseFileChanged) {
  DataContainer container;
  auto test = Register<TestRecord>(container);
  auto other = Register<OtherRecord>(container);
  Register<ThirdRecord>(container);
  std::vector<std::string> written;
  int folderFlushes = 0;
  // The hook sees each file step and returns 0 to let it go ahead. It is given the record's final
  // file name, not that of the temporary, as the names expected below show.
  platform::FileFaults::SetHook([&](platform::FileStep step, const fs::path& file) {
    if (step == platform::FileStep::Create) written.push_back(file.filename().string());
    if (step == platform::FileStep::SyncFolder) ++folderFlushes;
    return 0;
  });
  // Starts both counters afresh and returns a copy of the names, so each check sees a single pass.
  const auto pass = [&] {
    written.clear();
    folderFlushes = 0;
    container.Save();
    return written;
  };

  // Registration has just written the files, so the first pass finds nothing to do and does not
  // flush the folder either.
  EXPECT_EQ(pass(), std::vector<std::string>{});
  EXPECT_EQ(folderFlushes, 0);
  other->Value = 9;
  EXPECT_EQ(pass(), std::vector<std::string>{"OtherRecord.sav"});
  EXPECT_EQ(folderFlushes, 1);
  // Back to its default value, yet it must be written: the last saved value was 9, and that is
  // what counts as the state to compare with.
  other->Value = 1;
  test->Level = 4;
  // The order is that of registration, not the order in which the values were changed above.
  EXPECT_EQ(pass(), (std::vector<std::string>{"TestRecord.sav", "OtherRecord.sav"}));
  EXPECT_EQ(folderFlushes, 1) << "once per pass";
  EXPECT_EQ(pass(), std::vector<std::string>{});

  // A file removed or replaced behind the container's back is written again.
  fs::remove(FileOf("TestRecord"));
  // The replaced file is overwritten with the record in memory and is not read back, so the
  // foreign true is lost.
  WriteFile(FileOf("ThirdRecord"), R"({"Flag": true})");
  EXPECT_EQ(pass(), (std::vector<std::string>{"TestRecord.sav", "ThirdRecord.sav"}));
  // The hook refers to local variables, so it has to be removed before this test returns.
  platform::FileFaults::SetHook(nullptr);
  EXPECT_EQ(Names(""), (std::vector<std::string>{"OtherRecord.sav", "TestRecord.sav", "ThirdRecord.sav"}));
  EXPECT_EQ(ReadFile(FileOf("TestRecord")), test->SerializeData());
  EXPECT_EQ(ReadFile(FileOf("OtherRecord")), other->SerializeData());
  EXPECT_EQ(ReadFile(FileOf("ThirdRecord")), container.GetData<ThirdRecord>()->SerializeData());
}

// Fails or crashes a save at each write boundary of each record; every file is then whole (the
// old record or the new one) and the next start loads them without losing or keeping aside any.
TEST_F(DataContainerTest, ASaveFailedOrKilledAtAnyWriteBoundaryLeavesEveryRecordWhole) {
  using platform::FileStep;
  // In the order a pass goes through them. Five steps times three records, plus one folder flush,
  // each once with an error and once with a crash, make 32 runs.
  const FileStep steps[] = {FileStep::Create, FileStep::Write,  FileStep::Sync,
                            FileStep::Close,  FileStep::Rename, FileStep::SyncFolder};
  const std::vector<std::string> records{"TestRecord", "OtherRecord", "ThirdRecord"};
  for (const FileStep step : steps)
    for (std::size_t at = 0; at < records.size(); ++at)
      for (const bool crash : {false, true}) {
        if (step == FileStep::SyncFolder && at > 0) continue;  // one flush for the folder
        SCOPED_TRACE(fmt::format("{} {} of {}", crash ? "crash at" : "ENOSPC at", platform::FileStepName(step),
                                 step == FileStep::SyncFolder ? "Saves" : records[at]));
        // Every run starts without files, so nothing from the previous combination can hide a
        // loss.
        fs::remove_all(Saves());
        std::vector<std::string> before, after;
        {
          DataContainer container;
          auto test = Register<TestRecord>(container);
          auto other = Register<OtherRecord>(container);
          auto third = Register<ThirdRecord>(container);
          // Registration wrote exactly these texts to disk, so they are the old versions that a
          // crash may leave.
          before = {test->SerializeData(), other->SerializeData(), third->SerializeData()};
          test->Level = 8;
          other->Value = 80;
          third->Flag = true;
          after = {test->SerializeData(), other->SerializeData(), third->SerializeData()};

          // An error code makes the step fail and the pass carries on; kCrash leaves Save by its
          // own exception, as if the process had ended there. The fault is matched by file name,
          // or by the folder's name for the flush.
          platform::ScopedFileFault fault(step, crash ? platform::ScopedFileFault::kCrash : ENOSPC,
                                          step == FileStep::SyncFolder ? "Saves" : records[at] + ".sav");
          if (crash) {
            EXPECT_THROW(container.Save(), platform::SimulatedCrash);
          } else {
            try {
              container.Save();
              ADD_FAILURE() << "saved";
            } catch (const SaveError& e) {
              // One flush covers the whole folder, so when it fails all three records count as
              // failed, though their renames are done.
              const std::size_t failed = step == FileStep::SyncFolder ? 3u : 1u;
              ASSERT_EQ(e.Failures().size(), failed);
              if (failed == 1) {
                EXPECT_EQ(e.Failures()[0].file, FileOf(records[at]));
              }
              EXPECT_THAT(e.what(), HasSubstr(std::strerror(ENOSPC)));
            }
          }
          // Without this check a fault that never matched a file could let a run pass that tested
          // nothing.
          EXPECT_TRUE(fault.Fired());
          // The fault object still exists here and the save is expected to succeed, so a fault
          // must strike once and then let the step through.
          if (!crash) {
            // The failed record is written by the next pass; nothing else is lost.
            container.Save();
            for (std::size_t i = 0; i < records.size(); ++i) EXPECT_EQ(ReadFile(FileOf(records[i])), after[i]);
          }
        }

        // The next start.
        platform::ScopedLogCapture log(true);
        DataContainer container;
        // The elements of a braced list are evaluated from left to right, so the records are
        // registered in the same order as before.
        const std::vector<std::string> loaded{Register<TestRecord>(container)->SerializeData(),
                                              Register<OtherRecord>(container)->SerializeData(),
                                              Register<ThirdRecord>(container)->SerializeData()};
        for (std::size_t i = 0; i < records.size(); ++i) {
          SCOPED_TRACE(records[i]);
          // Every temporary is written and flushed before the first is renamed, and the renames go
          // in order.
          const bool renamed = !crash || step == FileStep::SyncFolder || (step == FileStep::Rename && i < at);
          // For a crash at the rename of record 1, record 0 is new and records 1 and 2 are old. A
          // crash at Create, Write, Sync or Close leaves all three old, whichever record it hits.
          // Without a crash the second save made them new.
          EXPECT_EQ(loaded[i], renamed ? after[i] : before[i]);
        }
        // A silent log means that no file was found broken and no record fell back to its
        // defaults.
        EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Texts());
        // No save has run since the restart, so temporaries left by a crash must be gone by the
        // end of registration.
        EXPECT_EQ(Names(""), (std::vector<std::string>{"OtherRecord.sav", "TestRecord.sav", "ThirdRecord.sav"}));
      }
}

// The game's progress record, as the game registers it: a read error is not a bad file.
TEST_F(DataContainerTest, AReadErrorLeavesTheFileAloneAndTheNextHealthyStartKeepsTheLevel) {
  // Declared before any Game, so the tables outlive the progress records that are built from them.
  const auto weapons = data_test::Weapons({{"weapon_bat"}});
  const auto hands = data_test::Hands({{"hand_default"}});
  const auto trails = data_test::Trails({{"trail_white"}});
  const auto progression = data_test::Progression({});
  // One run of the game: a container and its two records. Creating another one on the same folder
  // is a restart.
  struct Game {
    DataContainer container;
    std::shared_ptr<UserProfile::UserProgressData> progress;
    std::shared_ptr<UserProfile::PlayerSettingsData> settings;
  };
  // Registers the progress first, so the settings load after the record whose read will be made to
  // fail.
  const auto start = [&](Game& game) {
    game.progress = std::make_shared<UserProfile::UserProgressData>(*weapons, *trails, *hands, *progression);
    game.container.RegisterSaveable(game.progress);
    game.settings = std::make_shared<UserProfile::PlayerSettingsData>();
    game.container.RegisterSaveable(game.settings);
  };
  {
    Game game;
    start(game);
    game.progress->SetLevelIndex(3);
    game.container.Save();
  }
  // The healthy contents with level 3, which must survive the faulty runs byte for byte.
  const std::string saved = ReadFile(FileOf("UserProgressData"));

  // The error is tried once while reading and once while opening; both have to lead to the same
  // behaviour.
  for (const auto& [step, error] : {std::pair{platform::FileStep::Read, EIO}, {platform::FileStep::Open, EIO}}) {
    SCOPED_TRACE(platform::FileStepName(step));
    {
      platform::ScopedLogCapture log(true);
      Game game;
      {
        // The fault covers the start alone. The save below runs on a working disk and is refused
        // because of what happened at the load.
        platform::ScopedFileFault fault(step, error, "UserProgressData.sav");
        start(game);
        EXPECT_TRUE(fault.Fired());
      }
      EXPECT_EQ(game.progress->LevelIndex(), 0) << "the defaults, in memory";
      EXPECT_TRUE(log.Contains(platform::LogLevel::Error, FileOf("UserProgressData").string()));
      EXPECT_TRUE(log.Contains(platform::LogLevel::Error, std::strerror(error)));
      game.progress->SetLevelIndex(1);  // the run goes on from the defaults
      // A change in the other record, to show that the refusal is limited to the one that could
      // not be read.
      game.settings->selectedWeaponIndex = 2;
      try {
        game.container.Save();
        ADD_FAILURE() << "saved";
      } catch (const SaveError& e) {
        ASSERT_EQ(e.Failures().size(), 1u);
        EXPECT_EQ(e.Failures()[0].file, FileOf("UserProgressData"));
        // The save refuses to put level 1 over a file whose contents it never saw.
        EXPECT_THAT(e.Failures()[0].cause, HasSubstr("could not be read"));
      }
      EXPECT_EQ(ReadFile(FileOf("UserProgressData")), saved) << "not saved over";
      EXPECT_THAT(ReadFile(FileOf("PlayerSettingsData")), HasSubstr("\"selectedWeaponIndex\": 2"));
      EXPECT_TRUE(Names("UserProgressData.sav.corrupt-").empty()) << "not kept aside";
    }
    // A start without the fault reads the untouched file and finds level 3 again.
    Game next;
    start(next);
    EXPECT_EQ(next.progress->LevelIndex(), 3);
  }

  // Within a run, a load that reads the file lifts the block.
  Game game;
  {
    platform::ScopedFileFault fault(platform::FileStep::Read, EIO, "UserProgressData.sav");
    start(game);
  }
  // This load succeeds, so memory and file agree again and the record may be saved from now on.
  game.container.Load<UserProfile::UserProgressData>();
  EXPECT_EQ(game.progress->LevelIndex(), 3);
  game.progress->SetLevelIndex(4);
  game.container.Save();
  // A further start proves that level 4 reached the file and not just the memory of the run
  // before.
  Game next;
  start(next);
  EXPECT_EQ(next.progress->LevelIndex(), 4);
}

}  // namespace

// SPDX-License-Identifier: MIT
// The crash-safe file layer against failures and crashes at each of its steps.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "platform/FileFaults.h"
#include "platform/SafeFile.h"
#include "test_support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using platform::FileError;
using platform::FileFaults;
using platform::FileReadResult;
using platform::FileStep;
using platform::SafeFile;
using platform::ScopedFileFault;
using platform::SimulatedCrash;
using test_support::ReadFile;
using test_support::TempDir;
using test_support::WriteFile;
using ::testing::HasSubstr;

// Drives file replacement, reading and setting aside in fresh temporary folders, with faults
// injected at chosen steps. The steps listed here are in the order a replacement passes through
// them, and the failure, crash and kill tests loop over them with the same setup: "old" on disk,
// "new" being written. The rename decides the outcome: a stop at or before it must leave the old
// bytes, while at the folder flush that follows the new ones are already in place. The remaining
// tests cover batches, read results, kept copies and the clearing of stale temporaries.
constexpr FileStep kWriteSteps[] = {FileStep::Create, FileStep::Write,  FileStep::Sync,
                                    FileStep::Close,  FileStep::Rename, FileStep::SyncFolder};

// Directory iteration has no specified order, so the names are sorted to be comparable with a
// literal list. A leftover temporary shows up as an extra name.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The name a fault looks for at the step: the folder for its flush, the file otherwise.
std::string AboutName(FileStep step, const TempDir& dir) {
  return step == FileStep::SyncFolder ? dir.Path().filename().string() : "data.json";
}

TEST(SafeFile, ReplacesAFileWholeAndLeavesNothingElse) {
  TempDir dir;
  const auto file = dir / "data.json";
  const auto created = SafeFile::Replace(file, "first");
  EXPECT_EQ(ReadFile(file), "first");
  EXPECT_EQ(SafeFile::StampOf(file), created);
  const auto replaced = SafeFile::Replace(file, std::string(100000, 'x'));
  EXPECT_EQ(ReadFile(file), std::string(100000, 'x'));
  EXPECT_NE(replaced, created);
  EXPECT_EQ(SafeFile::StampOf(file), replaced);
  EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"data.json"});
  // A missing file has no stamp, which is an ordinary result here and not an exception.
  EXPECT_EQ(SafeFile::StampOf(dir / "absent"), std::nullopt);
}

// Six steps times three errors make 18 combinations, each in its own folder, so leftovers of one
// cannot hide or cause a failure in another.
TEST(SafeFile, AFailedStepIsReportedAndTheFileStaysWhole) {
  const int errors[] = {ENOSPC, EIO, EROFS};
  for (const FileStep step : kWriteSteps)
    for (const int error : errors) {
      SCOPED_TRACE(std::string(platform::FileStepName(step)) + " " + std::strerror(error));
      TempDir dir;
      const auto file = dir / "data.json";
      WriteFile(file, "old");
      {
        // The block confines the fault to the replacement; the checks after it read the file and
        // the folder without one.
        ScopedFileFault fault(step, error, AboutName(step, dir));
        try {
          SafeFile::Replace(file, "new");
          ADD_FAILURE() << "no failure reported";
        } catch (const FileError& e) {
          EXPECT_EQ(e.Step(), step);
          EXPECT_EQ(e.Errno(), error);
          EXPECT_THAT(e.what(), HasSubstr(std::string(platform::FileStepName(step)) + " of '"));
          EXPECT_THAT(e.what(), HasSubstr(std::strerror(error)));
        }
        EXPECT_TRUE(fault.Fired());
      }
      // Up to the rename the old file is untouched; a failed folder flush comes after it.
      EXPECT_EQ(ReadFile(file), step == FileStep::SyncFolder ? "new" : "old");
      EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"data.json"}) << "the temporary is removed";
      EXPECT_EQ(SafeFile::Read(file).status, FileReadResult::Status::Ok);
    }
}

TEST(SafeFile, ACrashAtAnyStepLeavesTheOldOrTheNewFileAndAStaleTemporary) {
  for (const FileStep step : kWriteSteps) {
    SCOPED_TRACE(platform::FileStepName(step));
    TempDir dir;
    const auto file = dir / "data.json";
    WriteFile(file, "old");
    {
      // kCrash takes the place of an errno. Unlike a reported error, the simulated crash leaves
      // the temporary behind, as a dead process would.
      ScopedFileFault crash(step, ScopedFileFault::kCrash, AboutName(step, dir));
      EXPECT_THROW(SafeFile::Replace(file, "new"), SimulatedCrash);
    }
    const bool renamed = step == FileStep::SyncFolder;
    EXPECT_EQ(ReadFile(file), renamed ? "new" : "old");
    // What the next start finds: the file, whole, and a temporary to clear unless the crash came
    // before it was created or after it became the file.
    const int stale = step == FileStep::Create || renamed ? 0 : 1;
    // The count is 0 for Create and SyncFolder and 1 for Write, Sync, Close and Rename.
    EXPECT_EQ(SafeFile::RemoveStaleTemporaries(file), stale);
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"data.json"});
  }
}

TEST(SafeFile, AProcessKilledAtAnyStepLeavesTheOldOrTheNewFile) {
  for (const FileStep step : kWriteSteps) {
    SCOPED_TRACE(platform::FileStepName(step));
    TempDir dir;
    const auto file = dir / "data.json";
    WriteFile(file, "old");
    // The child works on its own copy of memory, so the hook it sets never exists in the parent
    // and needs no reset there.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      FileFaults::SetHook([step](FileStep at, const fs::path&) {
        // SIGKILL cannot be caught, so no destructor or catch block gets to tidy up, which an
        // exception would allow. Returning 0 lets the other steps go ahead normally.
        if (at == step) ::kill(::getpid(), SIGKILL);
        return 0;
      });
      // An exception must not unwind the child into its copy of the test runner. If the kill never
      // came, the child would exit normally and the parent's signal check would fail.
      try {
        SafeFile::Replace(file, "new");
      } catch (...) {
      }
      ::_exit(0);  // not reached: killed at the step
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    EXPECT_EQ(ReadFile(file), step == FileStep::SyncFolder ? "new" : "old");
    SafeFile::RemoveStaleTemporaries(file);
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"data.json"});
  }
}

TEST(SafeFile, ABatchWritesTheOthersPastAFailureAndFlushesTheFolderOnce) {
  TempDir dir;
  for (const char* name : {"a", "b", "c"}) WriteFile(dir / name, "old");
  int folderFlushes = 0;
  // The hook's result is the errno to inject, with 0 for none. Only the write for "b" fails;
  // folder flushes are merely counted.
  FileFaults::SetHook([&](FileStep step, const fs::path& about) {
    if (step == FileStep::SyncFolder) ++folderFlushes;
    return step == FileStep::Write && about.filename() == "b" ? ENOSPC : 0;
  });
  const std::vector<platform::FileWrite> writes{{dir / "a", "new a"}, {dir / "b", "new b"}, {dir / "c", "new c"}};
  const auto results = SafeFile::ReplaceAll(writes);
  // The hook refers to a local counter, so it must be gone before this test returns.
  FileFaults::SetHook(nullptr);

  ASSERT_EQ(results.size(), 3u);
  EXPECT_TRUE(results[0].replaced && !results[0].error);
  EXPECT_TRUE(!results[1].replaced && results[1].error && results[1].error->Errno() == ENOSPC);
  EXPECT_TRUE(results[2].replaced && !results[2].error);
  EXPECT_EQ(ReadFile(dir / "a"), "new a");
  EXPECT_EQ(ReadFile(dir / "b"), "old");
  EXPECT_EQ(ReadFile(dir / "c"), "new c");
  // Two files were renamed in the same folder, yet one flush covers both.
  EXPECT_EQ(folderFlushes, 1);
  EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(SafeFile, ReadTellsAMissingFileFromOneThatCannotBeRead) {
  TempDir dir;
  const auto file = dir / "data.json";
  EXPECT_EQ(SafeFile::Read(file).status, FileReadResult::Status::Missing);
  WriteFile(dir / "plain", "x");
  // Here a parent of the path is a regular file, so nothing can exist below it, and that counts as
  // missing rather than as a failed read.
  EXPECT_EQ(SafeFile::Read(dir / "plain" / "data.json").status, FileReadResult::Status::Missing);
  fs::create_directories(dir / "folder");
  EXPECT_EQ(SafeFile::Read(dir / "folder").status, FileReadResult::Status::NotAFile);

  WriteFile(file, "bytes");
  const auto ok = SafeFile::Read(file);
  EXPECT_EQ(ok.status, FileReadResult::Status::Ok);
  EXPECT_EQ(ok.bytes, "bytes");
  EXPECT_EQ(SafeFile::StampOf(file), ok.stamp);

  for (const auto& [step, error] : {std::pair{FileStep::Open, EACCES}, {FileStep::Open, EIO}, {FileStep::Read, EIO}}) {
    SCOPED_TRACE(platform::FileStepName(step));
    ScopedFileFault fault(step, error, "data.json");
    const auto failed = SafeFile::Read(file);
    EXPECT_EQ(failed.status, FileReadResult::Status::Failed);
    // The error is dereferenced below, so its absence has to stop the test here.
    ASSERT_TRUE(failed.error);
    EXPECT_EQ(failed.error->Step(), step);
    EXPECT_THAT(failed.error->what(), HasSubstr(std::strerror(error)));
    EXPECT_TRUE(failed.bytes.empty());
  }
  EXPECT_EQ(ReadFile(file), "bytes");
}

TEST(SafeFile, KeepAsideNeverOverwritesAnEarlierKeptFile) {
  TempDir dir;
  const auto file = dir / "data.json";
  // The three rounds can fall within the same second and so get the same time in their names; the
  // optional number at the end of the pattern allows for that.
  for (const char* bytes : {"one", "two", "three"}) {
    WriteFile(file, bytes);
    const auto aside = SafeFile::KeepAside(file);
    EXPECT_EQ(aside.parent_path(), dir.Path());
    EXPECT_TRUE(std::regex_match(aside.filename().string(), std::regex(R"(data\.json\.corrupt-\d{8}T\d{6}Z(-\d+)?)")))
        << aside;
    EXPECT_EQ(ReadFile(aside), bytes);
  }
  std::vector<std::string> kept;
  for (const auto& name : Names(dir.Path())) kept.push_back(ReadFile(dir / name));
  std::sort(kept.begin(), kept.end());
  // Three entries holding three different contents show that nothing was overwritten, and that the
  // original was moved rather than copied. The order is alphabetical by content.
  EXPECT_EQ(kept, (std::vector<std::string>{"one", "three", "two"}));

  try {
    SafeFile::KeepAside(file);  // gone already
    ADD_FAILURE() << "kept a missing file";
  } catch (const FileError& e) {
    EXPECT_EQ(e.Step(), FileStep::KeepAside);
    EXPECT_EQ(e.Errno(), ENOENT);
  }
}

TEST(SafeFile, StaleTemporariesOfTheFileAreRemovedAndNothingElse) {
  TempDir dir;
  for (const char* name : {"data.json", "data.json.tmp", "data.json.tmp-12-3", "data.json.tmpfile", "other.tmp-1-1",
                           "data.json.corrupt-20240305T140709Z"})
    WriteFile(dir / name, "x");
  // The two are "data.json.tmp" and "data.json.tmp-12-3". "data.json.tmpfile" merely shares the
  // prefix, and "other.tmp-1-1" belongs to another file.
  EXPECT_EQ(SafeFile::RemoveStaleTemporaries(dir / "data.json"), 2);
  EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"data.json", "data.json.corrupt-20240305T140709Z",
                                                         "data.json.tmpfile", "other.tmp-1-1"}));
}

}  // namespace

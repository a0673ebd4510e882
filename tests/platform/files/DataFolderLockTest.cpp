// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <utility>

#include "platform/DataFolderLock.h"
#include "platform/SafeFile.h"
#include "test_support/TempDir.h"

namespace {

using platform::DataFolderInUse;
using platform::DataFolderLock;
using ::testing::HasSubstr;

// Checks that a data folder has one lock holder at a time, even within one process, that the
// refusal names the folder and the holding process, and that the lock follows a move and can be
// taken again after a release.
TEST(DataFolderLock, OneHolderAtATime) {
  test_support::TempDir dir;
  DataFolderLock first = DataFolderLock::Acquire(dir.Path());
  EXPECT_TRUE(first.Held());
  try {
    DataFolderLock::Acquire(dir.Path());
    ADD_FAILURE() << "locked twice";
  } catch (const DataFolderInUse& e) {
    EXPECT_THAT(e.what(), HasSubstr(dir.Path().string()));
    EXPECT_THAT(e.what(), HasSubstr("process " + std::to_string(::getpid())));
  }

  DataFolderLock moved = std::move(first);  // the lock goes with the object
  EXPECT_FALSE(first.Held());
  EXPECT_THROW(DataFolderLock::Acquire(dir.Path()), DataFolderInUse);
  moved.Release();
  EXPECT_TRUE(DataFolderLock::Acquire(dir.Path()).Held());

  // Acquire does not create a missing folder; it reports a file error instead.
  EXPECT_THROW(DataFolderLock::Acquire(dir / "missing"), platform::FileError);
}

}  // namespace

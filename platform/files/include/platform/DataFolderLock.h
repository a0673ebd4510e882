// SPDX-License-Identifier: MIT
// The lock of a data folder: one running game per folder, so that two never write the same
// saves. It is an advisory lock (flock) on the file ".lock" in the folder, held while the object
// lives and released by the system when the process ends, however it ends.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace platform {

/// Another process holds the folder's lock.
class DataFolderInUse : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class DataFolderLock {
 public:
  static constexpr std::string_view FileName = ".lock";

  DataFolderLock() = default;
  DataFolderLock(DataFolderLock&& other) noexcept;
  DataFolderLock& operator=(DataFolderLock&& other) noexcept;
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;
  ~DataFolderLock();

  /// Takes the lock of folder (which must exist) without waiting; the lock file records the
  /// holder's process id. Throws DataFolderInUse when another process holds it, and FileError
  /// when the lock file cannot be opened or locked.
  static DataFolderLock Acquire(const std::filesystem::path& folder);

  bool Held() const { return fd_ >= 0; }
  void Release();

 private:
  int fd_ = -1;
};

}  // namespace platform

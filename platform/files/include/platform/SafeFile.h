// SPDX-License-Identifier: MIT
// Crash-safe files: every file that must never be seen half-written (saves, preferences, data
// tables) is replaced and read through here.
//
// Replacing a file: the bytes go to a new temporary file with a unique name in the same folder
// ("<name>.tmp-<pid>-<n>"), are written whole, flushed to the disk (fsync) and the file is closed,
// each step checked; only then is the temporary renamed over the file, and the folder is flushed
// so that the rename itself survives a power loss. A reader sees the old file or the new one,
// never a mix. A step that fails is reported with the step and the system's error text, the
// temporary is removed and the old file stays as it was.
//
// A process that dies part-way leaves at most a temporary behind; RemoveStaleTemporaries clears
// those of a file (its owner calls it before it reads the file).
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// The steps of the file layer, in the order a replacement takes them, then those of reading and
/// of keeping a file aside.
enum class FileStep {
  Create,      // create the temporary file
  Write,       // write the bytes into it
  Sync,        // flush it to the disk
  Close,       // close it
  Rename,      // rename it over the file
  SyncFolder,  // flush the folder, so that the rename is on the disk
  Open,        // open a file to read it
  Read,        // read it
  KeepAside,   // rename a bad file aside
};

/// "create", "write", "sync", "close", "rename", "sync-folder", "open", "read", "keep-aside".
std::string_view FileStepName(FileStep step);

/// A step of the file layer failed: which step, on which file, and the system's error number.
/// The message reads "<step> of '<file>' failed: <error text>".
class FileError : public std::runtime_error {
 public:
  FileError(FileStep step, std::filesystem::path file, int error);
  FileStep Step() const { return step_; }
  /// The file the step acted on: the temporary for create, write, sync and close, the replaced
  /// file for rename, the folder for sync-folder, the read file for open and read.
  const std::filesystem::path& File() const { return file_; }
  int Errno() const { return errno_; }

 private:
  FileStep step_;
  std::filesystem::path file_;
  int errno_;
};

/// One version of a file: device, inode, size and modification time. Two equal stamps name the
/// same unchanged file; a file that was replaced or rewritten since gets another stamp.
struct FileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  std::int64_t size = -1;
  std::int64_t modifiedNs = 0;
  bool operator==(const FileStamp&) const = default;
};

struct FileWrite {
  std::filesystem::path path;
  std::string_view bytes;
};

struct FileWriteResult {
  std::filesystem::path path;
  /// Set when a step failed. Before the rename the old file is untouched; with replaced set the
  /// new file is in place but the flush of its folder failed, so it may not survive a power loss.
  std::optional<FileError> error;
  bool replaced = false;
  /// The stamp of the new file (when replaced).
  FileStamp stamp;
};

struct FileReadResult {
  enum class Status {
    Ok,        // bytes hold the whole file
    Missing,   // there is no such file
    NotAFile,  // something else (a folder, a device) has the file's name
    Failed,    // it could not be opened or read (error says why); what it holds is unknown
  };
  Status status = Status::Missing;
  std::string bytes;
  std::optional<FileError> error;
  FileStamp stamp;
};

class SafeFile {
 public:
  /// Replaces the file at path with bytes. Throws FileError when a step fails (see FileWriteResult
  /// for what is on the disk then). The folder must exist.
  static FileStamp Replace(const std::filesystem::path& path, std::string_view bytes);

  /// Replaces several files in one pass, cheaper than one by one: every temporary is written
  /// before any is flushed, all are flushed before any is renamed (in order), and each folder is
  /// flushed once at the end. A file that fails does not stop the others. One result per write,
  /// in order.
  static std::vector<FileWriteResult> ReplaceAll(std::span<const FileWrite> writes);

  /// Reads the whole file, telling a missing file from one that cannot be read.
  static FileReadResult Read(const std::filesystem::path& path);

  /// The stamp of the file as it is now; empty when there is none (or it cannot be looked at).
  static std::optional<FileStamp> StampOf(const std::filesystem::path& path);

  /// Renames the file (or whatever has its name) to "<name>.corrupt-<UTC time>" beside it, e.g.
  /// "UserData.sav.corrupt-20240305T140709Z", with "-2", "-3", ... after the time when that name
  /// is taken: an earlier kept file is never overwritten. Returns the new path; throws FileError.
  static std::filesystem::path KeepAside(const std::filesystem::path& path);

  /// Removes the temporaries that an interrupted replacement of path left ("<name>.tmp-*", and
  /// the older "<name>.tmp"). Returns how many were removed; failures are ignored.
  static int RemoveStaleTemporaries(const std::filesystem::path& path);
};

}  // namespace platform

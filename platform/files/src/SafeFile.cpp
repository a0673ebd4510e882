// SPDX-License-Identifier: MIT
#include "platform/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <system_error>

#include <fmt/format.h>

#include "platform/FileFaults.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

// Runs one step: the fault hook first, then the call. 0 when it went well, else the error number.
template <class Call>
int Step(FileStep step, const fs::path& about, Call&& call) {
  if (const int injected = FileFaults::Check(step, about); injected != 0) return injected;
  for (;;) {
    if (call() >= 0) return 0;
    if (errno != EINTR) return errno;
  }
}

int WriteAll(int fd, std::string_view bytes) {
  for (std::size_t written = 0; written < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) {
      errno = EIO;
      return -1;
    }
    written += static_cast<std::size_t>(n);
  }
  return 0;
}

FileStamp StampFrom(const struct stat& st) {
  return FileStamp{st.st_dev, st.st_ino, static_cast<std::int64_t>(st.st_size),
                   static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

// "<name>.tmp-<pid>-<n>", created exclusively so that no other writer shares it.
int CreateTemporary(const fs::path& path, fs::path& temp) {
  static unsigned counter = 0;
  for (int attempt = 0;; ++attempt) {
    temp = path;
    temp += fmt::format(".tmp-{}-{}", ::getpid(), ++counter);
    int fd = -1;
    const int error = Step(FileStep::Create, path, [&] {
      fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
      return fd;
    });
    if (error == 0) return fd;
    if (error != EEXIST || attempt == 100) {
      errno = error;
      return -1;
    }
  }
}

struct Pending {
  const FileWrite* write = nullptr;
  FileWriteResult* result = nullptr;
  fs::path temp;
  int fd = -1;
};

// Closes what a SimulatedCrash (or any exception) leaves open; the temporaries stay, as they
// would after a real crash.
struct OpenFiles {
  std::vector<Pending>& pending;
  ~OpenFiles() {
    for (Pending& p : pending)
      if (p.fd >= 0) ::close(p.fd);
  }
};

void Fail(Pending& p, FileStep step, const fs::path& file, int error) {
  if (p.fd >= 0) ::close(p.fd);
  p.fd = -1;
  ::unlink(p.temp.c_str());
  p.result->error.emplace(step, file, error);
}

std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  ::gmtime_r(&now, &utc);
  return fmt::format("{:04}{:02}{:02}T{:02}{:02}{:02}Z", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour,
                     utc.tm_min, utc.tm_sec);
}

}  // namespace

std::string_view FileStepName(FileStep step) {
  switch (step) {
    case FileStep::Create:
      return "create";
    case FileStep::Write:
      return "write";
    case FileStep::Sync:
      return "sync";
    case FileStep::Close:
      return "close";
    case FileStep::Rename:
      return "rename";
    case FileStep::SyncFolder:
      return "sync-folder";
    case FileStep::Open:
      return "open";
    case FileStep::Read:
      return "read";
    case FileStep::KeepAside:
      return "keep-aside";
  }
  return "?";
}

FileError::FileError(FileStep step, fs::path file, int error)
    : std::runtime_error(fmt::format("{} of '{}' failed: {}", FileStepName(step), file.string(), ErrnoText(error))),
      step_(step),
      file_(std::move(file)),
      errno_(error) {}

FileStamp SafeFile::Replace(const fs::path& path, std::string_view bytes) {
  const FileWrite write{path, bytes};
  auto results = ReplaceAll(std::span<const FileWrite>(&write, 1));
  if (results[0].error) throw *results[0].error;
  return results[0].stamp;
}

std::vector<FileWriteResult> SafeFile::ReplaceAll(std::span<const FileWrite> writes) {
  std::vector<FileWriteResult> results(writes.size());
  std::vector<Pending> pending(writes.size());
  OpenFiles guard{pending};

  // Every temporary is written first; asking the disk to start on each at once lets the flushes
  // below overlap instead of waiting for one file after the other.
  for (std::size_t i = 0; i < writes.size(); ++i) {
    Pending& p = pending[i];
    p.write = &writes[i];
    p.result = &results[i];
    p.result->path = writes[i].path;
    p.fd = CreateTemporary(writes[i].path, p.temp);
    if (p.fd < 0) {
      p.result->error.emplace(FileStep::Create, p.temp, errno);
      continue;
    }
    if (const int error = Step(FileStep::Write, p.write->path, [&] { return WriteAll(p.fd, p.write->bytes); })) {
      Fail(p, FileStep::Write, p.temp, error);
      continue;
    }
    ::sync_file_range(p.fd, 0, 0, SYNC_FILE_RANGE_WRITE);  // only a hint: the fsync below is what counts
  }

  // Then every temporary is flushed and closed, before any rename: a rename between two flushes
  // gives the second one more to commit.
  for (Pending& p : pending) {
    if (p.result->error) continue;
    const fs::path& path = p.write->path;
    if (const int error = Step(FileStep::Sync, path, [&] { return ::fsync(p.fd); })) {
      Fail(p, FileStep::Sync, p.temp, error);
      continue;
    }
    struct stat st {};
    if (::fstat(p.fd, &st) == 0) p.result->stamp = StampFrom(st);
    // A failed close may mean that the written data never got to the disk: the file is not used.
    // The descriptor is gone either way.
    const int fd = p.fd;
    if (const int error = Step(FileStep::Close, path, [&] {
          p.fd = -1;
          // Linux frees the descriptor even when close is interrupted: never close it twice.
          const int closed = ::close(fd);
          return closed != 0 && errno == EINTR ? 0 : closed;
        })) {
      if (p.fd >= 0) ::close(p.fd);  // a fault before the close: the descriptor is still open
      p.fd = -1;
      Fail(p, FileStep::Close, p.temp, error);
      continue;
    }
  }

  // Only a whole, flushed temporary replaces its file.
  std::vector<fs::path> folders;
  for (Pending& p : pending) {
    if (p.result->error) continue;
    const fs::path& path = p.write->path;
    if (const int error = Step(FileStep::Rename, path, [&] { return ::rename(p.temp.c_str(), path.c_str()); })) {
      Fail(p, FileStep::Rename, path, error);
      continue;
    }
    p.result->replaced = true;
    fs::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(std::move(folder));
  }

  for (const fs::path& folder : folders) {
    int dir = -1;
    int error = Step(FileStep::SyncFolder, folder, [&] {
      dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (dir < 0) return -1;
      const int synced = ::fsync(dir);
      const int saved = errno;
      const int closed = ::close(dir);
      if (synced != 0) errno = saved;
      return synced != 0 ? synced : closed;
    });
    if (error == 0) continue;
    for (FileWriteResult& r : results) {
      fs::path of = r.path.parent_path();
      if (of.empty()) of = ".";
      if (r.replaced && of == folder) r.error.emplace(FileStep::SyncFolder, folder, error);
    }
  }
  return results;
}

FileReadResult SafeFile::Read(const fs::path& path) {
  FileReadResult result;
  int fd = -1;
  // Not blocking: a pipe with the file's name must not hang the start.
  if (const int error = Step(FileStep::Open, path, [&] {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        return fd;
      })) {
    // ENOTDIR: a file stands where a folder of the path should be, so there is no such file either.
    const bool missing = error == ENOENT || error == ENOTDIR;
    result.status = missing ? FileReadResult::Status::Missing : FileReadResult::Status::Failed;
    if (!missing) result.error.emplace(FileStep::Open, path, error);
    return result;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    result.status = FileReadResult::Status::Failed;
    result.error.emplace(FileStep::Open, path, errno);
    ::close(fd);
    return result;
  }
  if (!S_ISREG(st.st_mode)) {
    result.status = FileReadResult::Status::NotAFile;
    ::close(fd);
    return result;
  }
  result.stamp = StampFrom(st);
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(st.st_size));
  const int error = Step(FileStep::Read, path, [&]() -> int {
    char buffer[16384];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0) return -1;  // EINTR starts again from where it stopped
      if (n == 0) return 0;
      bytes.append(buffer, static_cast<std::size_t>(n));
    }
  });
  ::close(fd);
  if (error != 0) {
    result.status = FileReadResult::Status::Failed;
    result.error.emplace(FileStep::Read, path, error);
    return result;
  }
  result.status = FileReadResult::Status::Ok;
  result.bytes = std::move(bytes);
  return result;
}

std::optional<FileStamp> SafeFile::StampOf(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return StampFrom(st);
}

fs::path SafeFile::KeepAside(const fs::path& path) {
  const std::string stamp = UtcStamp();
  for (int n = 1;; ++n) {
    fs::path aside = path;
    aside += n == 1 ? ".corrupt-" + stamp : fmt::format(".corrupt-{}-{}", stamp, n);
    // Without replacing: an earlier kept file of the same second keeps its name.
    int error = Step(FileStep::KeepAside, path,
                     [&] { return ::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE); });
    if (error == EINVAL) {
      // A file system without the no-replace rename: look first, then rename.
      std::error_code ec;
      if (fs::symlink_status(aside, ec).type() != fs::file_type::not_found) continue;
      error = ::rename(path.c_str(), aside.c_str()) == 0 ? 0 : errno;
    }
    if (error == 0) return aside;
    if (error != EEXIST) throw FileError(FileStep::KeepAside, path, error);
  }
}

int SafeFile::RemoveStaleTemporaries(const fs::path& path) {
  const std::string name = path.filename().string();
  const std::string prefix = name + ".tmp-";
  fs::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (entry != name + ".tmp" && !entry.starts_with(prefix)) continue;
    std::error_code removeError;
    if (fs::remove(it->path(), removeError)) ++removed;
  }
  return removed;
}

}  // namespace platform

// SPDX-License-Identifier: MIT
#include "platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "platform/SafeFile.h"

namespace platform {

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

DataFolderLock::~DataFolderLock() { Release(); }

void DataFolderLock::Release() {
  if (fd_ >= 0) ::close(fd_);  // closing the last descriptor drops the lock
  fd_ = -1;
}

DataFolderLock DataFolderLock::Acquire(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / FileName;
  // The lock file stays in the folder: removing it would let two processes lock two files.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) throw FileError(FileStep::Open, file, errno);
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    if (error == EINTR) continue;
    if (error == EWOULDBLOCK) {
      char holder[32] = {};
      const ssize_t n = ::pread(fd, holder, sizeof holder - 1, 0);
      ::close(fd);
      std::string pid = n > 0 ? std::string(holder, static_cast<std::size_t>(n)) : std::string();
      while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
      throw DataFolderInUse(fmt::format(
          "The data folder '{}' is in use by another running game{}; close that one or choose another folder",
          folder.string(), pid.empty() ? "" : fmt::format(" (process {})", pid)));
    }
    ::close(fd);
    throw FileError(FileStep::Open, file, error);
  }
  DataFolderLock lock;
  lock.fd_ = fd;
  // Who holds it, for the message of the next one that tries; the lock does not depend on it.
  const std::string pid = fmt::format("{}\n", ::getpid());
  if (::ftruncate(fd, 0) == 0) static_cast<void>(::pwrite(fd, pid.data(), pid.size(), 0));
  return lock;
}

}  // namespace platform

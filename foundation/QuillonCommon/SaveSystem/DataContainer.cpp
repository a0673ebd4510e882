// SPDX-License-Identifier: MIT
#include "foundation/QuillonCommon/SaveSystem/DataContainer.h"

#include <cerrno>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "platform/Application.h"
#include "platform/DateTime.h"
#include "platform/Log.h"
#include "platform/TypedJson.h"

namespace QuillonCommon::SaveSystem {
namespace fs = std::filesystem;

namespace {

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

// Replaces path with bytes so that a reader only ever sees the old or the new file: the bytes go
// to "<path>.tmp", are flushed to the disk and then renamed over path; the folder is flushed too,
// so that the rename survives a power loss.
void WriteAtomically(const fs::path& path, std::string_view bytes) {
  fs::path temp = path;
  temp += ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw std::runtime_error(fmt::format("cannot create '{}': {}", temp.string(), ErrnoText(errno)));
  auto fail = [&](const char* what, int error) {
    ::close(fd);
    ::unlink(temp.c_str());
    throw std::runtime_error(fmt::format("cannot {} '{}': {}", what, temp.string(), ErrnoText(error)));
  };
  for (std::size_t written = 0; written < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail("write", errno);
    written += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) fail("flush", errno);
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    throw std::runtime_error(fmt::format("cannot close '{}': {}", temp.string(), ErrnoText(error)));
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    throw std::runtime_error(fmt::format("cannot replace '{}': {}", path.string(), ErrnoText(error)));
  }
  if (const int dir = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

std::string ReadWholeFile(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) throw std::runtime_error("it is not a regular file");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(fmt::format("cannot open it: {}", ErrnoText(errno)));
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw std::runtime_error("cannot read it");
  return std::move(text).str();
}

// "<file>.corrupt-20240305T140709Z", with "-2", "-3", ... when that name is taken already.
fs::path AsidePath(const fs::path& path) {
  const platform::DateTime now = platform::DateTime::UtcNow();
  const std::string stamp = fmt::format("{:04}{:02}{:02}T{:02}{:02}{:02}Z", now.Year(), now.Month(), now.Day(),
                                        now.Hour(), now.Minute(), now.Second());
  fs::path aside = path;
  aside += ".corrupt-" + stamp;
  std::error_code ec;
  for (int n = 2; fs::symlink_status(aside, ec).type() != fs::file_type::not_found; ++n) {
    aside = path;
    aside += fmt::format(".corrupt-{}-{}", stamp, n);
  }
  return aside;
}

}  // namespace

fs::path DataContainer::SaveLocation() { return platform::Application::PersistentDataPath() / "Saves"; }

std::string DataContainer::NameOf(const platform::ClassDesc& cls) { return cls.DisplayName(); }

const DataContainer::Entry* DataContainer::Find(std::type_index type) const {
  for (const Entry& e : registry_)
    if (e.type == type) return &e;
  return nullptr;
}

void DataContainer::Save() {
  std::vector<SaveError::Failure> failures;
  for (const Entry& e : registry_) {
    try {
      SaveContainer(e);
    } catch (const std::exception& error) {
      failures.push_back({GetContainerPath(e), error.what()});
    }
  }
  if (!failures.empty()) throw SaveError(std::move(failures));
}

void DataContainer::Load(std::type_index type) {
  auto* entry = const_cast<Entry*>(Find(type));
  if (entry == nullptr) {
    const platform::ClassDesc* cls = platform::ClassDesc::FindByType(type);
    throw std::runtime_error(fmt::format("not found {0} in container", cls ? NameOf(*cls) : type.name()));
  }
  std::error_code ec;
  if (fs::symlink_status(GetContainerPath(*entry), ec).type() == fs::file_type::not_found)
    CreateNewSaveFile(*entry);
  else
    LoadSaveFile(*entry);
}

void DataContainer::LoadAll() {
  for (Entry& e : registry_) Load(e.type);
}

void DataContainer::LoadSaveFile(Entry& entry) {
  const fs::path path = GetContainerPath(entry);
  entry.record->InitDefaultData();
  bool filling = false;
  try {
    const std::string text = ReadWholeFile(path);
    filling = true;
    platform::TypedJson::Fill(text, platform::DynamicRef(*entry.record), fmt::format("Save file '{}'", path.string()));
    return;
  } catch (const std::exception& error) {
    // The fill checks the whole document before it changes anything; only a throwing setter can
    // stop it halfway, and then the record starts again from its defaults rather than a mix.
    if (filling && dynamic_cast<const platform::JsonError*>(&error) == nullptr) entry.record->InitDefaultData();
    KeepAsideAndRenew(entry, error.what());
  }
}

void DataContainer::KeepAsideAndRenew(const Entry& entry, const std::string& cause) {
  const fs::path path = GetContainerPath(entry);
  const fs::path aside = AsidePath(path);
  std::error_code ec;
  fs::rename(path, aside, ec);
  if (ec) {
    // Without a copy of the bad file, do not overwrite it: it stays for inspection until the next save.
    platform::Log::Error(
        "Save file '{}' cannot be read ({}) and could not be kept aside ({}); {} starts from its defaults.",
        path.string(), cause, ec.message(), entry.name);
    return;
  }
  platform::Log::Error("Save file '{}' cannot be read ({}); it is kept as '{}' and {} starts from its defaults.",
                       path.string(), cause, aside.filename().string(), entry.name);
  try {
    SaveContainer(entry);
  } catch (const std::exception& error) {
    platform::Log::Error("Save file '{}' could not be written: {}", path.string(), error.what());
  }
}

void DataContainer::CreateNewSaveFile(Entry& entry) {
  entry.record->InitDefaultData();
  try {
    SaveContainer(entry);
  } catch (const std::exception& error) {
    // The record is usable with its defaults; the next Save tries again and reports to its caller.
    platform::Log::Error("Save file '{}' could not be created: {}", GetContainerPath(entry).string(), error.what());
  }
}

void DataContainer::SaveContainer(const Entry& entry) const {
  fs::create_directories(SaveLocation());
  WriteAtomically(GetContainerPath(entry), entry.record->SerializeData());
}

fs::path DataContainer::GetContainerPath(const Entry& entry) {
  return SaveLocation() / (GetContainerName(entry) + std::string(FileExtension));
}

std::string DataContainer::GetContainerName(const Entry& entry) {
  return std::string(
      platform::DynamicRef(static_cast<const SaveableBase&>(*entry.record)).type->AsClass()->SimpleName());
}

}  // namespace QuillonCommon::SaveSystem

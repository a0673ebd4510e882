// SPDX-License-Identifier: MIT
#include "foundation/QuillonCommon/SaveSystem/DataContainer.h"

#include <system_error>

#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/TypedJson.h"

namespace QuillonCommon::SaveSystem {
namespace fs = std::filesystem;

// Loads each registered record from its own file in the save folder and writes changed records
// back. Load fills the record and remembers the file's bytes and stamp in its entry; Save
// serializes the records, skips those whose file still matches, and replaces the rest in one
// batch. An entry with a readError has its file left alone until a later Load clears the error.
// Save gathers failures per record and throws them together at the end, while Load logs an
// unreadable file and goes on with defaults.
fs::path DataContainer::SaveLocation() { return platform::Application::PersistentDataPath() / "Saves"; }

std::string DataContainer::NameOf(const platform::ClassDesc& cls) { return cls.DisplayName(); }

// Gives null for a type that is not registered, which Load turns into an exception.
const DataContainer::Entry* DataContainer::Find(std::type_index type) const {
  for (const Entry& e : registry_)
    if (e.type == type) return &e;
  return nullptr;
}

bool DataContainer::FileHolds(const Entry& entry, const std::string& bytes) {
  // The comparison in memory comes first because it needs no disk access. The stamp then catches a
  // file that something else changed since this entry last read or wrote it.
  if (!entry.fileBytes || *entry.fileBytes != bytes) return false;
  const auto stamp = platform::SafeFile::StampOf(GetContainerPath(entry));
  return stamp && *stamp == entry.fileStamp;
}

void DataContainer::Save() {
  // causes runs parallel to registry_, an empty string meaning no failure; changed and texts run
  // parallel to each other. With three records of which only the second is unchanged, changed is
  // {0, 2} and results[1] below belongs to registry_[2].
  std::vector<std::string> causes(registry_.size());
  std::vector<std::size_t> changed;
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < registry_.size(); ++i) {
    Entry& e = registry_[i];
    // Such an entry counts as a failure in each Save, so the call throws even when the other
    // records were written.
    if (!e.readError.empty()) {
      causes[i] = fmt::format("not written: {}; the file is left as it is", e.readError);
      continue;
    }
    std::string text;
    // A record that cannot be serialized is noted and passed over, so that it does not keep the
    // others from being saved.
    try {
      text = e.record->SerializeData();
    } catch (const std::exception& error) {
      causes[i] = error.what();
      continue;
    }
    if (FileHolds(e, text)) continue;
    changed.push_back(i);
    texts.push_back(std::move(text));
  }

  if (!changed.empty()) {
    std::error_code ec;
    fs::create_directories(SaveLocation(), ec);
    // Without the folder none of the changed records can be written, so each gets the same cause;
    // records already matching their files are not failures.
    if (ec) {
      for (std::size_t i : changed)
        causes[i] = fmt::format("cannot create the folder '{}': {}", SaveLocation().string(), ec.message());
    } else {
      std::vector<platform::FileWrite> writes;
      for (std::size_t n = 0; n < changed.size(); ++n)
        writes.push_back({GetContainerPath(registry_[changed[n]]), texts[n]});
      const auto results = platform::SafeFile::ReplaceAll(writes);
      for (std::size_t n = 0; n < changed.size(); ++n) {
        Entry& e = registry_[changed[n]];
        const platform::FileWriteResult& r = results[n];
        if (r.replaced) e.fileBytes.reset();  // the file holds something new: the old knowledge is gone
        if (r.error) {
          // Not known to be on the disk yet: the next pass writes it again.
          causes[changed[n]] = r.error->what();
          continue;
        }
        e.fileBytes = std::move(texts[n]);
        e.fileStamp = r.stamp;
      }
    }
  }

  std::vector<SaveError::Failure> failures;
  for (std::size_t i = 0; i < registry_.size(); ++i)
    if (!causes[i].empty()) failures.push_back({GetContainerPath(registry_[i]), std::move(causes[i])});
  if (!failures.empty()) throw SaveError(std::move(failures));
}

void DataContainer::Load(std::type_index type) {
  // Find returns a pointer to const, but the entry belongs to this non-const object, so changing
  // it through the cast is allowed.
  auto* entry = const_cast<Entry*>(Find(type));
  if (entry == nullptr) {
    const platform::ClassDesc* cls = platform::ClassDesc::FindByType(type);
    throw std::runtime_error(fmt::format("not found {0} in container", cls ? NameOf(*cls) : type.name()));
  }
  const fs::path path = GetContainerPath(*entry);
  // The record and its entry are reset before the file is looked at, so the early returns below
  // leave nothing over from a previous Load.
  entry->record->InitDefaultData();
  entry->fileBytes.reset();
  entry->readError.clear();
  platform::SafeFile::RemoveStaleTemporaries(path);

  platform::FileReadResult file = platform::SafeFile::Read(path);
  using Status = platform::FileReadResult::Status;
  switch (file.status) {
    case Status::Missing:
      CreateNewSaveFile(*entry);
      return;
    case Status::Failed:
      // The file may well be whole; it only could not be read now. Leave it, and keep this run
      // from saving the defaults over it.
      entry->readError = fmt::format("its file could not be read when it was loaded ({})", file.error->what());
      platform::Log::Error(
          "Save file '{}' could not be read ({}); it is left as it is, {} keeps its defaults in this run and "
          "is not saved over the file.",
          path.string(), file.error->what(), entry->name);
      return;
    case Status::NotAFile:
      KeepAsideAndRenew(*entry, "it is not a regular file");
      return;
    case Status::Ok:
      break;
  }
  try {
    platform::TypedJson::Fill(file.bytes, platform::DynamicRef(*entry->record),
                              fmt::format("Save file '{}'", path.string()));
    // The bytes are kept as read, not as SerializeData would write them. A file with the same
    // values but different spacing therefore counts as changed and is rewritten by the next Save.
    entry->fileBytes = std::move(file.bytes);
    entry->fileStamp = file.stamp;
  } catch (const std::exception& error) {
    // The fill checks the whole document before it changes anything; only a throwing setter can
    // stop it halfway, and then the record starts again from its defaults rather than a mix.
    if (dynamic_cast<const platform::JsonError*>(&error) == nullptr) entry->record->InitDefaultData();
    KeepAsideAndRenew(*entry, error.what());
  }
}

void DataContainer::LoadAll() {
  for (Entry& e : registry_) Load(e.type);
}

void DataContainer::KeepAsideAndRenew(Entry& entry, const std::string& cause) {
  const fs::path path = GetContainerPath(entry);
  fs::path aside;
  try {
    aside = platform::SafeFile::KeepAside(path);
  } catch (const std::exception& error) {
    // Without a copy of the bad file, do not overwrite it: it stays for inspection, and Save
    // leaves it alone in this run.
    entry.readError =
        fmt::format("its file cannot be loaded ({}) and could not be kept aside ({})", cause, error.what());
    platform::Log::Error(
        "Save file '{}' cannot be loaded ({}) and could not be kept aside ({}); {} starts from its defaults and "
        "is not saved over the file.",
        path.string(), cause, error.what(), entry.name);
    return;
  }
  platform::Log::Error("Save file '{}' cannot be read ({}); it is kept as '{}' and {} starts from its defaults.",
                       path.string(), cause, aside.filename().string(), entry.name);
  // The bad file has been kept aside by now, so the defaults may take its place. A failed write is
  // only logged, and the next Save tries again.
  try {
    SaveContainer(entry);
  } catch (const std::exception& error) {
    platform::Log::Error("Save file '{}' could not be written: {}", path.string(), error.what());
  }
}

void DataContainer::CreateNewSaveFile(Entry& entry) {
  try {
    SaveContainer(entry);
  } catch (const std::exception& error) {
    // The record is usable with its defaults; the next Save tries again and reports to its caller.
    platform::Log::Error("Save file '{}' could not be created: {}", GetContainerPath(entry).string(), error.what());
  }
}

void DataContainer::SaveContainer(Entry& entry) {
  // Forgotten first and set again only after the write succeeded: if a step in between throws,
  // FileHolds answers false and the next Save writes the record.
  entry.fileBytes.reset();
  fs::create_directories(SaveLocation());
  std::string bytes = entry.record->SerializeData();
  entry.fileStamp = platform::SafeFile::Replace(GetContainerPath(entry), bytes);
  entry.fileBytes = std::move(bytes);
}

fs::path DataContainer::GetContainerPath(const Entry& entry) {
  return SaveLocation() / (GetContainerName(entry) + std::string(FileExtension));
}

// The name comes from the class of the record and is the only part of the path that varies.
// Registered classes therefore need distinct simple names, and renaming one makes Load look for a
// different file.
std::string DataContainer::GetContainerName(const Entry& entry) {
  return std::string(
      platform::DynamicRef(static_cast<const SaveableBase&>(*entry.record)).type->AsClass()->SimpleName());
}

}  // namespace QuillonCommon::SaveSystem

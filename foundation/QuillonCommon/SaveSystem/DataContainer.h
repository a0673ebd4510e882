// SPDX-License-Identifier: MIT
// The save container: the player's saved records, each in its own file
// <persistent data folder>/Saves/<simple class name>.sav. Main thread only.
#pragma once

#include <concepts>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <fmt/format.h>

#include "foundation/QuillonCommon/SaveSystem/SaveError.h"
#include "foundation/QuillonCommon/SaveSystem/SaveableBase.h"
#include "platform/SafeFile.h"
#include "platform/TypeOf.h"

namespace QuillonCommon::SaveSystem {

class DataContainer {
 public:
  DataContainer() = default;
  DataContainer(const DataContainer&) = delete;
  DataContainer& operator=(const DataContainer&) = delete;

  /// The persistent data folder joined with "Saves".
  static std::filesystem::path SaveLocation();
  static constexpr std::string_view FileExtension = ".sav";

  /// Registers the record under T and loads it at once: InitDefaultData, then the record's file
  /// if there is one (see Load). Throws "{0} already exist in container." when T is registered
  /// already (the first record stays), and std::logic_error when the record's class is not
  /// described.
  template <class T>
  requires std::derived_from<T, SaveableBase> DataContainer& RegisterSaveable(std::shared_ptr<T> saveable) {
    if (!saveable) throw std::invalid_argument("RegisterSaveable needs a record");
    const std::string name = NameOf(platform::ClassOf<T>());
    if (Find(typeid(T)) != nullptr) throw std::runtime_error(fmt::format("{0} already exist in container.", name));
    static_cast<void>(
        platform::DynamicRef(static_cast<const SaveableBase&>(*saveable)));  // its class must be described
    registry_.push_back(Entry{typeid(T), name, saveable, saveable, std::nullopt, {}, {}});
    Load(typeid(T));
    return *this;
  }

  /// The record registered under T, shared with the container. Throws "not found {0} in container".
  template <class T>
  std::shared_ptr<T> GetData() const {
    const Entry* entry = Find(typeid(T));
    if (entry == nullptr)
      throw std::runtime_error(fmt::format("not found {0} in container", NameOf(platform::ClassOf<T>())));
    return std::static_pointer_cast<T>(entry->typed);
  }

  /// Writes the registered records whose save text differs from what their file holds (as last
  /// read or written by this container; a file that was removed or replaced since is written
  /// again), in registration order, through the crash-safe file layer: each file is replaced
  /// whole or not at all, and the folder is flushed once for the pass. The folder is created
  /// when missing. A record that cannot be written does not stop the others; after the pass,
  /// SaveError lists the failures, among them every record whose file could not be read at its
  /// load: that file is never saved over until a load reads it.
  void Save();
  /// Reloads one registered record: InitDefaultData, then its file. Temporaries that an
  /// interrupted save left beside the file are removed first.
  ///  - No file: the defaults are written to a new one (a failure to write is logged, not thrown).
  ///  - A file that cannot be opened or read (an input/output error, no permission): it is left
  ///    where it is, the record keeps its defaults, an error is logged, and Save skips the record
  ///    and reports it until a later load reads the file.
  ///  - Content that cannot be loaded (not JSON, wrong members, a type tag that is not allowed,
  ///    a setter that refuses a value) or a folder in the file's place: it is renamed to
  ///    "<name>.sav.corrupt-<UTC time>" beside it, logged as an error, and replaced by a file
  ///    with the defaults; the record keeps its defaults and the start goes on.
  /// Throws "not found {0} in container" for a type that was never registered.
  void Load(std::type_index type);
  template <class T>
  void Load() {
    Load(typeid(T));
  }
  /// Reloads every registered record in registration order.
  void LoadAll();

  std::size_t Count() const { return registry_.size(); }

 private:
  struct Entry {
    std::type_index type;
    std::string name;
    std::shared_ptr<SaveableBase> record;
    std::shared_ptr<void> typed;
    /// What the record's file holds, as this container last read or wrote it, and the file's
    /// stamp then; empty when unknown.
    std::optional<std::string> fileBytes;
    platform::FileStamp fileStamp;
    /// Why the file could not be read at the last load; while set, Save leaves the file alone.
    std::string readError;
  };

  static std::string NameOf(const platform::ClassDesc& cls);
  const Entry* Find(std::type_index type) const;
  void CreateNewSaveFile(Entry& entry);
  void SaveContainer(Entry& entry);
  void KeepAsideAndRenew(Entry& entry, const std::string& cause);
  static bool FileHolds(const Entry& entry, const std::string& bytes);
  static std::filesystem::path GetContainerPath(const Entry& entry);
  static std::string GetContainerName(const Entry& entry);

  std::vector<Entry> registry_;
};

}  // namespace QuillonCommon::SaveSystem

// SPDX-License-Identifier: MIT
// The save container: the player's saved records, each in its own file
// <persistent data folder>/Saves/<simple class name>.sav. Main thread only.
#pragma once

#include <concepts>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <fmt/format.h>

#include "foundation/QuillonCommon/SaveSystem/SaveError.h"
#include "foundation/QuillonCommon/SaveSystem/SaveableBase.h"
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
  /// if there is one. A file that cannot be read or parsed is renamed to
  /// "<name>.sav.corrupt-<UTC time>" beside it, logged as an error, and replaced by a file with the
  /// defaults; the record keeps its defaults and the start goes on. With no file, the defaults
  /// are written to a new one (a failure to write is logged, not thrown).
  /// Throws "{0} already exist in container." when T is registered already (the first record
  /// stays), and std::logic_error when the record's class is not described.
  template <class T>
  requires std::derived_from<T, SaveableBase> DataContainer& RegisterSaveable(std::shared_ptr<T> saveable) {
    if (!saveable) throw std::invalid_argument("RegisterSaveable needs a record");
    const std::string name = NameOf(platform::ClassOf<T>());
    if (Find(typeid(T)) != nullptr) throw std::runtime_error(fmt::format("{0} already exist in container.", name));
    static_cast<void>(
        platform::DynamicRef(static_cast<const SaveableBase&>(*saveable)));  // its class must be described
    registry_.push_back(Entry{typeid(T), name, saveable, saveable});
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

  /// Writes every registered record, in registration order, each to a temporary file in the
  /// same folder that is flushed to disk and then renamed over the old file, so a failure or a
  /// crash never leaves a half-written record. The folder is created when missing. A record that
  /// cannot be written does not stop the others; after the pass, SaveError lists the failures.
  void Save();
  /// Reloads one registered record (InitDefaultData, then its file, as at registration).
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
  };

  static std::string NameOf(const platform::ClassDesc& cls);
  const Entry* Find(std::type_index type) const;
  void LoadSaveFile(Entry& entry);
  void CreateNewSaveFile(Entry& entry);
  void SaveContainer(const Entry& entry) const;
  void KeepAsideAndRenew(const Entry& entry, const std::string& cause);
  static std::filesystem::path GetContainerPath(const Entry& entry);
  static std::string GetContainerName(const Entry& entry);

  std::vector<Entry> registry_;
};

}  // namespace QuillonCommon::SaveSystem

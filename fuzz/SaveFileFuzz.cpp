// SPDX-License-Identifier: MIT
// A save file's text, as every saved record of the game reads it at start-up through the save
// container. A file that cannot be read must leave the record at its defaults (and the file
// kept aside); whatever a file puts into a record must survive the record's next save and load
// unchanged.
#include <filesystem>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "GameRecords.h"
#include "foundation/QuillonCommon/SaveSystem/DataContainer.h"
#include "platform/Engine.h"

namespace {

namespace fs = std::filesystem;
using QuillonCommon::SaveSystem::DataContainer;

template <class T>
void LoadSaveFile(std::string_view text, const std::shared_ptr<T>& record) {
  const fs::path saves = DataContainer::SaveLocation();
  fuzz::EmptyFolder(saves);
  const std::string name(platform::ClassOf<T>().SimpleName());
  fuzz::WriteFile(saves / (name + std::string(DataContainer::FileExtension)), text);

  DataContainer container;
  container.RegisterSaveable(record);  // loads the file; a bad one is kept aside, never thrown
  const std::string loaded = record->SerializeData();

  container.Save();
  container.Load<T>();
  fuzz::ExpectSame(name + " after a save and a load", loaded, record->SerializeData());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  fuzz::UseScratchDataFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const platform::Engine engine;
  const std::string_view text = fuzz::Text(data, size);
  fuzz::ForEachRecord([&](const auto& record) { LoadSaveFile(text, record); });
  return 0;
}

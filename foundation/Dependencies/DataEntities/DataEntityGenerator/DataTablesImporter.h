// SPDX-License-Identifier: MIT
// Refills the game's data tables from spreadsheet exports and writes each refilled table back
// to its asset file. An authoring tool run by a command of the game, never at start-up.
//
//   DataTablesImporter importer;                          // the tables the game reads
//   auto outcomes = importer.ImportFromFolder("exports", bus);   // exports/LevelEntityData.csv, ...
//
// The tables are the shared, cached asset objects, so a running game sees the new rows at once.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Dependencies/DataEntities/AssetReference.h"
#include "platform/SignalBus.h"

namespace Dependencies::DataEntities::DataEntityGenerator {

struct TableImportOutcome {
  /// The table asset's path ("Resources/Data/LevelEntityData.json").
  std::string table;
  bool replaced = false;
  /// The table had an export (or an address) that could not be applied or written back.
  bool failed = false;
  /// What happened, for the command's output.
  std::string message;
};

class DataTablesImporter {
 public:
  /// The tables named by the DataEntitiesInstaller asset and the level lists of the
  /// level-list settings, each once. Throws platform::AssetError when an asset cannot be read.
  DataTablesImporter();
  DataTablesImporter(std::string_view installerResource, std::string_view levelListsResource);
  ~DataTablesImporter();
  DataTablesImporter(const DataTablesImporter&) = delete;
  DataTablesImporter& operator=(const DataTablesImporter&) = delete;

  /// Asset paths of the tables, in import order.
  std::vector<std::string> Tables() const;

  /// For every table with a file "<folder>/<asset file stem>.csv" (LevelEntityData.csv, ...):
  /// applies it (DataEntitiesTable::ApplySpreadsheet, which fires RemoteEntityDataRefreshedSignal
  /// on `bus`) and, when the rows were replaced, writes the table to its asset file. A folder in
  /// place of a table's file fails that table; throws std::runtime_error when `folder` is not a
  /// folder.
  std::vector<TableImportOutcome> ImportFromFolder(const std::filesystem::path& folder, platform::SignalBus& bus);

  /// For every table with a spreadsheetUrl: downloads and applies its export, writing the
  /// replaced tables back. `done` gets the outcomes, on the main thread, once every download has
  /// ended (at once when no table has an address). Frames must run meanwhile; the importer and
  /// `bus` must outlive the downloads.
  void ImportFromSpreadsheets(platform::SignalBus& bus, std::function<void(std::vector<TableImportOutcome>)> done);

 private:
  struct Target {
    std::string assetPath;
    std::function<bool(std::string_view, platform::SignalBus&)> apply;
    std::function<void(platform::SignalBus&, std::function<void(bool)>)> fetch;
    std::function<bool()> hasAddress;
    std::function<std::string()> write;
  };

  template <class T>
  void Add(const AssetReference<T>& reference);
  TableImportOutcome WriteBack(const Target& target) const;

  std::vector<Target> targets_;
};

}  // namespace Dependencies::DataEntities::DataEntityGenerator

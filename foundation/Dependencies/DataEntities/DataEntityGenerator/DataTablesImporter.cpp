// SPDX-License-Identifier: MIT
#include "foundation/Dependencies/DataEntities/DataEntityGenerator/DataTablesImporter.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include <fmt/format.h>

#include "foundation/Dependencies/DataEntities/DataEntityGenerator/StringExtensions.h"
#include "foundation/Game/Settings/LevelsDataContainerSettings.h"
#include "foundation/Installers/DataEntitiesInstaller.h"
#include "platform/Assets.h"
#include "platform/Log.h"
#include "platform/SafeFile.h"
#include "platform/TypedJson.h"

namespace Dependencies::DataEntities::DataEntityGenerator {
namespace fs = std::filesystem;

namespace {

// Refills data tables from CSV exports, read from a folder or downloaded, and writes each refilled
// table to its asset file. The constructors turn table references of different types into Targets,
// whose callbacks hide the table type, so both import paths run over one list. Each path applies
// the text first and calls WriteBack only when the rows were replaced. Per-table failures become
// outcomes instead of stopping the run. ReadFile opens in binary mode so that the CR LF line ends
// the parser relies on arrive unchanged, and throws when the file cannot be opened.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(fmt::format("cannot open '{}'", path.string()));
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

DataTablesImporter::DataTablesImporter()
    : DataTablesImporter(Installers::DataEntitiesInstaller::ResourcePath,
                         Game::Settings::LevelsDataContainerSettings::ResourcePath) {}

// Order matters: the installer's tables come first, then the ordinary level list, then the A/B
// lists. Import order and the order of Tables() follow from it, and a path met twice keeps its
// first place.
DataTablesImporter::DataTablesImporter(std::string_view installerResource, std::string_view levelListsResource) {
  auto installer = Installers::DataEntitiesInstaller::Load(installerResource);
  installer->ForEachTable([this](const auto& reference) { Add(reference); });
  const auto lists = platform::Resources::Load<Game::Settings::LevelsDataContainerSettings>(levelListsResource);
  Add(lists->OrdinaryLevelsReference());
  for (const auto& list : lists->AbTestLevels()) Add(list);
}

DataTablesImporter::~DataTablesImporter() = default;

template <class T>
void DataTablesImporter::Add(const AssetReference<T>& reference) {
  if (reference.Path().empty()) return;  // made in code: no file to write back
  // The asset path identifies a table, so one that is named by both the installer and the level
  // settings is imported and written once.
  if (std::any_of(targets_.begin(), targets_.end(), [&](const Target& t) { return t.assetPath == reference.Path(); }))
    return;
  // The callbacks below share ownership of the table, so it stays alive as long as the Target
  // does, whatever happens to the reference it came from.
  std::shared_ptr<T> table = reference.Shared();
  Target target;
  target.assetPath = reference.Path();
  target.apply = [table](std::string_view body, platform::SignalBus& bus) {
    return table->ApplySpreadsheet(body, bus);
  };
  target.fetch = [table](platform::SignalBus& bus, std::function<void(bool)> done) {
    table->FetchRemoteSpreadsheet(bus, std::move(done));
  };
  target.hasAddress = [table] { return !StringExtensions::IsNullOrWhitespace(table->SpreadsheetUrl()); };
  target.write = [table] { return platform::TypedJson::Write(*table); };
  targets_.push_back(std::move(target));
}

std::vector<std::string> DataTablesImporter::Tables() const {
  std::vector<std::string> tables;
  for (const Target& t : targets_) tables.push_back(t.assetPath);
  return tables;
}

// Expects a table whose rows are already replaced. A failed write therefore reports replaced and
// failed together: the table in memory has the new rows while the file was not updated.
TableImportOutcome DataTablesImporter::WriteBack(const Target& target) const {
  const fs::path file = platform::Assets::Resolve(target.assetPath);
  try {
    // Replaced whole or not at all.
    platform::SafeFile::Replace(file, target.write());
  } catch (const std::exception& e) {
    platform::Log::Error("{} was refilled but not written back: {}", target.assetPath, e.what());
    return {target.assetPath, true, true, fmt::format("refilled, but not written to {}: {}", file.string(), e.what())};
  }
  return {target.assetPath, true, false, fmt::format("refilled and written to {}", file.string())};
}

std::vector<TableImportOutcome> DataTablesImporter::ImportFromFolder(const fs::path& folder, platform::SignalBus& bus) {
  // The error_code overloads make a missing or unreadable path answer false instead of throwing;
  // the code itself is not read.
  std::error_code ec;
  if (!fs::is_directory(folder, ec))
    throw std::runtime_error(fmt::format("the exports folder '{}' {}", folder.string(),
                                         fs::exists(folder, ec) ? "is a file, not a folder" : "does not exist"));
  std::vector<TableImportOutcome> outcomes;
  for (const Target& target : targets_) {
    // Only the file name counts, not its folder: "Resources/Data/LevelEntityData.json" looks for
    // "LevelEntityData.csv".
    const std::string name = fs::path(target.assetPath).stem().string() + ".csv";
    const fs::path csv = folder / name;
    if (fs::is_directory(csv, ec)) {
      outcomes.push_back({target.assetPath, false, true, fmt::format("{} is a folder, not a file", csv.string())});
      continue;
    }
    // A table without an export is skipped, not failed, so a folder may hold exports for just some
    // of the tables.
    if (!fs::is_regular_file(csv, ec)) {
      outcomes.push_back({target.assetPath, false, false, fmt::format("no {} in {}", name, folder.string())});
      continue;
    }
    std::string body;
    try {
      body = ReadFile(csv);
    } catch (const std::exception& e) {
      outcomes.push_back({target.assetPath, false, true, e.what()});
      continue;
    }
    platform::Log::Info("Importing {} from {}", target.assetPath, csv.string());
    if (target.apply(body, bus))
      outcomes.push_back(WriteBack(target));
    else
      outcomes.push_back(
          {target.assetPath, false, true, fmt::format("{} cannot be imported; the table keeps its rows", name)});
  }
  return outcomes;
}

void DataTablesImporter::ImportFromSpreadsheets(platform::SignalBus& bus,
                                                std::function<void(std::vector<TableImportOutcome>)> done) {
  struct Progress {
    std::vector<TableImportOutcome> outcomes;
    std::size_t pending = 0;
    std::function<void(std::vector<TableImportOutcome>)> done;
  };
  // Shared by all the download callbacks, because this method returns before downloads that are
  // still running have ended.
  auto progress = std::make_shared<Progress>();
  progress->done = std::move(done);
  std::vector<const Target*> remote;
  for (const Target& target : targets_) {
    if (target.hasAddress())
      remote.push_back(&target);
    else
      progress->outcomes.push_back({target.assetPath, false, false, "no spreadsheetUrl"});
  }
  // Set to the full count before the first fetch, so that a callback arriving early cannot bring
  // it to zero while others are yet to start.
  progress->pending = remote.size();
  if (remote.empty()) {
    if (progress->done) progress->done(std::move(progress->outcomes));
    return;
  }
  for (const Target* target : remote) {
    // The raw target pointer stays valid because targets_ grows only during construction. Outcomes
    // are added as downloads end, after those of the tables without an address, so they need not
    // follow import order.
    target->fetch(bus, [this, target, progress](bool replaced) {
      progress->outcomes.push_back(
          replaced ? WriteBack(*target)
                   : TableImportOutcome{target->assetPath, false, true,
                                        "the spreadsheet cannot be imported; the table keeps its rows"});
      // With three downloads the count goes 3, 2, 1, 0, and the callback that reaches 0 hands over
      // all the outcomes. WriteBack turns write errors into outcomes, so a failed write still
      // counts down.
      if (--progress->pending == 0 && progress->done) progress->done(std::move(progress->outcomes));
    });
  }
}

}  // namespace Dependencies::DataEntities::DataEntityGenerator

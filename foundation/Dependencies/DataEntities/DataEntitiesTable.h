// SPDX-License-Identifier: MIT
// What every data table shares: its rows ("entities"), the address of the spreadsheet export it
// can be refilled from ("spreadsheetUrl") and that refill. A table class derives from
// DataEntitiesTable<Table, Row>, lists its two members with DescribeTable, and may check its
// rows in `void Validate(std::string_view assetName) const` (throwing std::runtime_error).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/DataEntities/GoogleSheetsImporter/DownloadByUrlService.h"
#include "foundation/Dependencies/DataEntities/DataEntityGenerator/RemoteEntityDataRefreshedSignal.h"
#include "foundation/Dependencies/DataEntities/DataEntityGenerator/SpreadsheetImport.h"
#include "foundation/Dependencies/DataEntities/DataEntityGenerator/StringExtensions.h"
#include "foundation/Dependencies/DataEntities/IDataEntitiesContainer.h"
#include "platform/Log.h"
#include "platform/SignalBus.h"
#include "platform/TypeOf.h"

namespace Dependencies::DataEntities {

template <class TSelf, class TRow>
class DataEntitiesTable : public IDataEntitiesContainer<TRow> {
 public:
  const std::vector<TRow>& Entities() const override { return entities; }
  /// Replaces the rows (tables made in code, tests).
  void SetEntities(std::vector<TRow> rows) { entities = std::move(rows); }
  const std::string& SpreadsheetUrl() const { return spreadsheetUrl; }
  void SetSpreadsheetUrl(std::string url) { spreadsheetUrl = std::move(url); }

  /// Checks the rows; nothing to check unless the table says so.
  void Validate(std::string_view) const {}

  /// Refills the rows from a CSV export. The new rows replace the old ones only when the whole
  /// export reads and passes Validate; then RemoteEntityDataRefreshedSignal is fired on `bus`.
  /// Otherwise the failure is logged, the rows stay as they were and the result is false.
  bool ApplySpreadsheet(std::string_view body, platform::SignalBus& bus) {
    using DataEntityGenerator::RemoteEntityDataRefreshedSignal;
    const std::string name = TableName();
    if (!bus.IsDeclared<RemoteEntityDataRefreshedSignal>()) {
      platform::Log::Error("{} keeps its rows: RemoteEntityDataRefreshedSignal is not declared on the signal bus",
                           name);
      return false;
    }
    try {
      const auto& listType = *platform::TypeOf<std::vector<TRow>>().AsSequence();
      platform::ValueBox parsed = DataEntityGenerator::SpreadsheetImport::ParseEntities(listType, body);
      std::vector<TRow> rows = std::move(*static_cast<std::vector<TRow>*>(parsed.Get()));
      std::swap(entities, rows);
      try {
        Self().Validate(name);
      } catch (...) {
        std::swap(entities, rows);
        throw;
      }
    } catch (const std::exception& e) {
      platform::Log::Error("{} keeps its rows: the spreadsheet export cannot be imported: {}", name, e.what());
      return false;
    }
    bus.Fire<RemoteEntityDataRefreshedSignal>();
    return true;
  }

  /// Downloads the export at spreadsheetUrl and applies it (ApplySpreadsheet); `done` gets
  /// whether the rows were replaced. A blank address does nothing; a failed download or an
  /// error status leaves the rows as they were. The table and `bus` must outlive the download,
  /// and frames must run for it to finish.
  void FetchRemoteSpreadsheet(platform::SignalBus& bus, std::function<void(bool)> done = {}) {
    if (DataEntityGenerator::StringExtensions::IsNullOrWhitespace(spreadsheetUrl)) {
      if (done) done(false);
      return;
    }
    ::DataEntities::GoogleSheetsImporter::DownloadByUrlService::Download(
        spreadsheetUrl,
        [this, &bus, done = std::move(done)](const ::DataEntities::GoogleSheetsImporter::DownloadResult& result) {
          bool replaced = false;
          if (!result.Succeeded) {
            platform::Log::Error("{} keeps its rows: the spreadsheet could not be downloaded", TableName());
          } else {
            platform::Log::Info("Fetched from remote spreadsheet some data:\n" + spreadsheetUrl);
            replaced = ApplySpreadsheet(result.Text, bus);
          }
          if (done) done(replaced);
        });
  }

 protected:
  DataEntitiesTable() = default;

  static void DescribeTable(platform::ClassBuilder<TSelf>& c) {
    c.Field("entities", &DataEntitiesTable::entities);
    c.Field("spreadsheetUrl", &DataEntitiesTable::spreadsheetUrl);
  }

  std::vector<TRow> entities;
  std::string spreadsheetUrl;

 private:
  const TSelf& Self() const { return static_cast<const TSelf&>(*this); }
  static std::string TableName() { return std::string(platform::ClassOf<TSelf>().SimpleName()); }
};

}  // namespace Dependencies::DataEntities

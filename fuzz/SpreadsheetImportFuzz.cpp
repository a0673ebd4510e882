// SPDX-License-Identifier: MIT
// A spreadsheet's CSV export applied to every data table of the game, as the import command
// and the remote refill apply it, and to a table whose rows hold lists (of values and of
// objects), which the game's tables do not have yet. An export that cannot be used must leave
// the table's rows as they were; rows that it makes must be written to the table's asset and
// read back unchanged.
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "SpreadsheetProbeTable.h"
#include "foundation/Installers/DataEntitiesInstaller.h"
#include "platform/Assets.h"
#include "platform/Engine.h"
#include "platform/SignalBus.h"
#include "platform/TypedJson.h"

namespace {

using Dependencies::DataEntities::DataEntityGenerator::RemoteEntityDataRefreshedSignal;

// `before` is the table written before the import.
template <class Table>
void Import(std::string_view csv, Table table, const std::string& before) {
  platform::SignalBus bus;
  bus.DeclareSignal<RemoteEntityDataRefreshedSignal>();
  if (!table.ApplySpreadsheet(csv, bus)) {
    fuzz::ExpectSame("a table's rows after a refused export", before, platform::TypedJson::Write(table));
    return;
  }
  const std::string written = platform::TypedJson::Write(table);
  Table reread;
  platform::TypedJson::Fill(written, reread);
  fuzz::ExpectSame("an imported table and its asset read back", written, platform::TypedJson::Write(reread));
}

// A copy of the game's table asset, "Resources/Data/<table class>.json", as the import finds it.
template <class Table>
void ImportIntoAsset(std::string_view csv) {
  static const std::shared_ptr<Table> authored =
      platform::Resources::Load<Table>("Data/" + std::string(platform::ClassOf<Table>().SimpleName()));
  static const std::string written = platform::TypedJson::Write(*authored);
  Import(csv, *authored, written);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const platform::Engine engine;
  const std::string_view csv = fuzz::Text(data, size);
  using namespace DataEntities::Generated;
  ImportIntoAsset<DailyBonusRewardEntityData>(csv);
  ImportIntoAsset<InGameShopSettingsEntityData>(csv);
  ImportIntoAsset<LevelEntityData>(csv);
  ImportIntoAsset<LevelProgressionRewardEntityData>(csv);
  ImportIntoAsset<TimeBasedRewardEntityData>(csv);
  ImportIntoAsset<WeaponsEntityData>(csv);
  ImportIntoAsset<WeaponsHandsEntityData>(csv);
  ImportIntoAsset<WeaponsTrailsEntityData>(csv);
  static const fuzz::ProbeTable probe = fuzz::ProbeTable::WithOneRow();
  static const std::string probeWritten = platform::TypedJson::Write(probe);
  Import(csv, probe, probeWritten);
  return 0;
}

// SPDX-License-Identifier: MIT
// fuzz_seeds OUT: writes the seed corpus of every fuzz target to OUT/<target>/, from the game's
// own files: its scenes and templates, its data tables as the CSV exports they would be
// imported from, its saved records as their first start writes them, its SDK settings and the
// remote values of its remote settings, plus a few hand-made touch scripts and settings files.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "FuzzSupport.h"
#include "GameRecords.h"
#include "SpreadsheetProbeTable.h"
#include "foundation/Installers/DataEntitiesInstaller.h"
#include "foundation/QuillonCommon/SaveSystem/DataContainer.h"
#include "foundation/RemoteConfig/GameAdsRemoteConfig.h"
#include "foundation/RemoteConfig/GameRemoteConfig.h"
#include "foundation/RemoteConfig/RateUsRemoteConfig.h"
#include "platform/Assets.h"
#include "platform/Engine.h"
#include "platform/TypedJson.h"

namespace {

namespace fs = std::filesystem;
using platform::ValueKind;

// Flattens the tree: a match in any subfolder lands directly in the target folder under its bare
// name. copy_file without options throws when that name is already there, so two matches of one
// name, or a second run into a filled output folder, end the program through main's catch.
void CopyFilesEndingIn(const fs::path& from, const std::string& ending, const fs::path& to) {
  for (const auto& entry : fs::recursive_directory_iterator(from)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && name.ends_with(ending)) fs::copy_file(entry.path(), to / name);
  }
}

// --- Saves: each record's file as a first start writes it.

void SaveSeeds(const fs::path& out) {
  const fs::path saves = QuillonCommon::SaveSystem::DataContainer::SaveLocation();
  // Emptied first, so that no older save is loaded into the records or copied out as a seed.
  fuzz::EmptyFolder(saves);
  QuillonCommon::SaveSystem::DataContainer container;
  fuzz::ForEachRecord([&](const auto& record) { container.RegisterSaveable(record); });
  // The container is never told to save here, so this copy relies on registration having written
  // each record's file.
  CopyFilesEndingIn(saves, ".sav", out);
}

// --- Data tables: the rows as a spreadsheet export (names, types, one line per row, CR LF).

std::string Cell(std::string text) {
  // Only text holding a comma, a quote or a line break needs quoting. Inner quotes are doubled, so
  // a,"b" becomes "a,""b""", while plain text such as sword passes unchanged.
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char ch : text) quoted += ch == '"' ? std::string("\"\"") : std::string(1, ch);
  return quoted + "\"";
}

// One column of the export: the name goes into the first header line and the type word into the
// second.
struct Column {
  std::string name;
  std::string type;
};

// The columns of a row class: its values by name, a nested object's as "object.value".
void ColumnsOf(const platform::ClassDesc& cls, const std::string& prefix, std::vector<Column>& out) {
  for (const platform::MemberInfo& m : cls.Members()) {
    const std::string name = prefix + m.Name();
    switch (m.Type().Kind()) {
      case ValueKind::Bool:
        out.push_back({name, "bool"});
        break;
      case ValueKind::Int32:
        out.push_back({name, "int"});
        break;
      case ValueKind::Float:
        out.push_back({name, "float"});
        break;
      case ValueKind::String:
        out.push_back({name, "string"});
        break;
      case ValueKind::Object:
        // The prefix grows with each level, so value c of object b inside object a gets the name
        // a.b.c. The object itself adds no column of its own.
        ColumnsOf(*m.Type().AsClass(), name + ".", out);
        break;
      default:
        break;  // the import has no column for it
    }
  }
}

// Walks the members in the same order as ColumnsOf and skips the same kinds. The two switches have
// to change together: a kind handled in only one of them would shift the cells after it under the
// wrong headers.
void CellsOf(const platform::ClassDesc& cls, const void* row, std::vector<std::string>& out) {
  for (const platform::MemberInfo& m : cls.Members()) {
    const void* field = m.Address(row);
    switch (m.Type().Kind()) {
      case ValueKind::Bool:
        out.push_back(*static_cast<const bool*>(field) ? "true" : "false");
        break;
      case ValueKind::Int32:
        out.push_back(fmt::format("{}", *static_cast<const std::int32_t*>(field)));
        break;
      case ValueKind::Float:
        out.push_back(fmt::format("{}", *static_cast<const float*>(field)));
        break;
      case ValueKind::String:
        // Of the kinds written here only strings can hold a comma, a quote or a line break, so
        // only they go through Cell.
        out.push_back(Cell(*static_cast<const std::string*>(field)));
        break;
      case ValueKind::Object:
        CellsOf(*m.Type().AsClass(), field, out);
        break;
      default:
        break;
    }
  }
}

// Joins the cells as they come, without quoting, so callers pass text through Cell beforehand
// where it may need it. The cells a and b give "a,b" and a CR LF; an empty list gives the CR LF
// alone.
std::string Line(const std::vector<std::string>& cells) {
  std::string line;
  for (std::size_t i = 0; i < cells.size(); ++i) line += (i > 0 ? "," : "") + cells[i];
  return line + "\r\n";
}

// Builds one table's export by reflection: the row type is taken from what Entities() returns, its
// columns are collected once, and then each row is written against them. The class name serves
// both as the resource name under Data/ and as the name of the CSV file.
template <class Table>
void TableSeed(const fs::path& out) {
  const std::string name(platform::ClassOf<Table>().SimpleName());
  const auto table = platform::Resources::LoadNew<Table>("Data/" + name);
  using Row = typename std::decay_t<decltype(table->Entities())>::value_type;
  const platform::ClassDesc& rowClass = platform::ClassOf<Row>();
  std::vector<Column> columns;
  ColumnsOf(rowClass, "", columns);
  std::vector<std::string> names, types;
  for (const Column& c : columns) {
    names.push_back(c.name);
    types.push_back(c.type);
  }
  // Both header lines are written whatever the rows are, so a table without rows still yields a
  // seed with its names and types.
  std::string csv = Line(names) + Line(types);
  for (const Row& row : table->Entities()) {
    std::vector<std::string> cells;
    CellsOf(rowClass, &row, cells);
    csv += Line(cells);
  }
  fuzz::WriteFile(out / (name + ".csv"), csv);
}

// --- Remote values: every remote key of the game's remote settings with the asset's value.

template <class Config>
void AddRemoteValues(platform::TypedJson::Json& values) {
  // Members without the remote key attribute are passed over. The values object is shared by
  // successive calls, so if two settings classes name the same key, the later call's value
  // replaces the earlier one.
  const auto config = platform::Resources::LoadNew<Config>(Config::ResourcePath);
  for (const platform::MemberInfo& m : platform::ClassOf<Config>().Members())
    if (const std::string* key = m.Attribute(RemoteConfig::BaseRemoteConfig::RemoteKeyAttribute))
      values[*key] = platform::TypedJson::ToJson(platform::ConstValueRef(&m.Type(), m.Address(config.get())));
}

// --- Hand-made seeds for the formats the game ships no file of.

constexpr const char* kTouchScripts[] = {
    "# a swipe to the right, then a tap\n"
    "frame 30 down 0 200 400\n"
    "frame 31 move 0 260 410\n"
    "frame 40 up 0 260 410\n"
    "frame 50 tap 1 540 960\n",
    "frame 2 swipe 0 100 900 600 900 12\n"
    "frame 3 down 1 500 500\n"
    "frame 9 cancel 1\n"
    "frame 20 tap 0 10.5 20.25\n",
    "time 0 down 0 540 960\n"
    "time 0.25 move 0 560 980\n"
    "time 0.5 up 0\n"
    "time 1.5 tap 2 1 1   # a comment\n",
    "frame 5 tapui 0 ResultSuccess/ClaimButton\n"
    "frame 5 move 0 10 10\n"
    "frame 9 swipe 1 0 0 90 90 4\n"
    "frame 12 tapui 1 SettingsButton\n",
};

// The first text has all four sections, the second leaves out two of them and the remote values.
constexpr const char* kSdkSettings[] = {
    R"({"remoteConfig": {"answerAfterMs": 100, "fail": false, "values": {"ad_inter_enabled": true,
      "ab_level_set": 2, "reward_ad_timout_duration": 1.5, "group_id": "b"}},
     "review": {"answerAfterMs": -1, "fail": false, "launchFail": true},
     "installReferrer": {"referrer": "utm_source=ads", "answerAfterMs": 5, "fail": true},
     "haptics": {}})",
    R"({"remoteConfig": {"answerAfterMs": -1, "fail": true}, "review": {"fail": true}})",
};

// Values that strain the conversions: a list carried as JSON inside a string, hence the escaped
// quotes, and text where a list or a switch is expected. 4294967298 is 2^32 + 2, so it does not
// fit in 32 bits and would read as 2 if cut short; 1e39 is above the largest float, about 3.4e38.
constexpr const char* kRemoteValues[] = {
    R"({"ad_inter_placements": "{\"value\": [\"level_complete\", \"level_fail\"]}",
        "ad_rewarded_placements": "{\"value\": []}", "ad_banner_placements": "not a list",
        "ab_level_set": 4294967298, "rateus_frequency": -3, "tutorial_timer_sec": 1e39,
        "ab_allow_bonus_levels": "yes", "group_id": "  "})",
};

// The array's length is deduced, so a text added to a list above is written without further
// change. Numbering starts at 1: four touch scripts become script-1 to script-4.
template <std::size_t N>
void WriteAll(const fs::path& out, const std::string& stem, const char* const (&texts)[N]) {
  for (std::size_t i = 0; i < N; ++i) fuzz::WriteFile(out / fmt::format("{}-{}", stem, i + 1), texts[i]);
}

// A folder that already exists is no error, but its old files are kept.
fs::path Folder(const fs::path& out, const char* target) {
  fs::path folder = out / target;
  fs::create_directories(folder);
  return folder;
}

}  // namespace

// Returns 2 for wrong arguments, 1 when a step threw and 0 once all seeds are written. Seeds
// written before a failure stay in the output folder.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_seeds OUT_DIR\n");
    return 2;
  }
  try {
    fuzz::QuietLog();
    const fs::path out = argv[1];
    // Has to come before SaveSeeds, which empties the save folder: by then the data path must
    // point into the scratch folder.
    fuzz::UseScratchDataFolder();
    const fs::path assets = platform::Assets::Root();
    platform::Engine engine;

    SaveSeeds(Folder(out, "save_file"));

    const fs::path csv = Folder(out, "spreadsheet_import");
    using namespace DataEntities::Generated;
    TableSeed<DailyBonusRewardEntityData>(csv);
    TableSeed<InGameShopSettingsEntityData>(csv);
    TableSeed<LevelEntityData>(csv);
    TableSeed<LevelProgressionRewardEntityData>(csv);
    TableSeed<TimeBasedRewardEntityData>(csv);
    TableSeed<WeaponsEntityData>(csv);
    TableSeed<WeaponsHandsEntityData>(csv);
    TableSeed<WeaponsTrailsEntityData>(csv);
    fuzz::WriteFile(csv / "ProbeTable.csv", fuzz::kProbeExport);

    const fs::path scenes = Folder(out, "scene_file");
    CopyFilesEndingIn(assets / "Scenes", ".scene.json", scenes);
    // Scenes and templates share one folder because the scene target feeds each input to both
    // loaders. Their different endings keep the names from clashing.
    CopyFilesEndingIn(assets / "Resources", ".prefab.json", scenes);

    WriteAll(Folder(out, "touch_script"), "script", kTouchScripts);

    const fs::path sdk = Folder(out, "sdk_settings");
    fs::copy_file(assets / "Settings" / "sdk-config.json", sdk / "sdk-config.json");
    WriteAll(sdk, "settings", kSdkSettings);

    const fs::path remote = Folder(out, "remote_values");
    // One object gathers the keys of all three settings classes, since the target serves a single
    // set of values to all of them.
    platform::TypedJson::Json values = platform::TypedJson::Json::object();
    AddRemoteValues<RemoteConfig::GameRemoteConfig>(values);
    AddRemoteValues<RemoteConfig::GameAdsRemoteConfig>(values);
    AddRemoteValues<RemoteConfig::RateUsRemoteConfig>(values);
    fuzz::WriteFile(remote / "authored", values.dump(2));
    WriteAll(remote, "values", kRemoteValues);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "fuzz_seeds: %s\n", e.what());
    return 1;
  }
  return 0;
}

// SPDX-License-Identifier: MIT
// Refilling data tables from spreadsheet exports: the CSV cells, the columns that set row
// fields through the field registry, exports that must leave a table as it was, the download
// (against a server on loopback, through engine frames) and the folder import that writes the
// table assets back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "foundation/DataEntities/Generated/LevelEntityData.h"
#include "foundation/DataEntities/Generated/WeaponsEntityData.h"
#include "foundation/DataEntities/Generated/WeaponsHandsEntityData.h"
#include "foundation/Dependencies/DataEntities/DataEntitiesTable.h"
#include "foundation/Dependencies/DataEntities/DataEntityGenerator/CsvParser.h"
#include "foundation/Dependencies/DataEntities/DataEntityGenerator/DataTablesImporter.h"
#include "foundation/Dependencies/DataEntities/DataEntityGenerator/RemoteEntityDataRefreshedSignal.h"
#include "foundation/Dependencies/DataEntities/IDataEntity.h"
#include "platform/Assets.h"
#include "platform/Log.h"
#include "platform/SignalBus.h"
#include "test_support/EngineFixture.h"
#include "test_support/LoopbackHttpServer.h"

namespace ImportTests {

// Follows a spreadsheet export from its text to the table assets. ApplySpreadsheet reads a row of
// column names and a row of column types, builds new rows through the registered fields, replaces
// the old rows and fires a signal, which the fixture counts in refreshed_. FetchRemoteSpreadsheet
// puts a download in front of that, and DataTablesImporter does the work for a whole set of tables
// and writes the changed ones back. Probe types made here cover the kinds of field a column can
// set. A failure at any of these stages has to leave the old rows in place.
struct Slot {
  std::int32_t price = 0;
  std::string name;
  static void Describe(platform::ClassBuilder<Slot>& c) {
    c.Name("ImportTests.Slot", "Game");
    c.Field("price", &Slot::price);
    c.Field("name", &Slot::name);
  }
};

// Has one field for each kind of target: a flag, a decimal, an integer, a text, a nested object, a
// list of texts and a list of objects. Their starting values matter, because a cell that holds no
// value leaves them as they are.
struct ProbeRow : Dependencies::DataEntities::IDataEntity {
  bool flag = false;
  float ratio = 0.f;
  std::int32_t count = 0;
  std::string label;
  DataEntities::Generated::LevelEntityData::RewardData reward;
  std::vector<std::string> icons;
  std::vector<Slot> slots;
  // Columns are matched against the names registered here, so a field left out could not be
  // filled. Lists are registered in the plural, while the columns use the singular with an index:
  // icon[0] goes to icons and slot[1].price to slots.
  static void Describe(platform::ClassBuilder<ProbeRow>& c) {
    c.Name("ImportTests.ProbeRow", "Game");
    c.Field("flag", &ProbeRow::flag);
    c.Field("ratio", &ProbeRow::ratio);
    c.Field("count", &ProbeRow::count);
    c.Field("label", &ProbeRow::label);
    c.Field("reward", &ProbeRow::reward);
    c.Field("icons", &ProbeRow::icons);
    c.Field("slots", &ProbeRow::slots);
  }
};

class ProbeTable : public Dependencies::DataEntities::DataEntitiesTable<ProbeTable, ProbeRow> {
 public:
  static void Describe(platform::ClassBuilder<ProbeTable>& c) {
    c.Name("ImportTests.ProbeTable", "Game");
    DescribeTable(c);
  }
};

}  // namespace ImportTests

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Dependencies::DataEntities::DataEntityGenerator::CsvParser;
using Dependencies::DataEntities::DataEntityGenerator::DataTablesImporter;
using Dependencies::DataEntities::DataEntityGenerator::RemoteEntityDataRefreshedSignal;
using ImportTests::ProbeRow;
using ImportTests::ProbeTable;
using ::testing::ElementsAre;

class SpreadsheetImportTest : public test_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The signal has to be declared before it is used: on a bus where it is not declared, an
    // import is refused.
    bus_.DeclareSignal<RemoteEntityDataRefreshedSignal>();
    bus_.Subscribe<RemoteEntityDataRefreshedSignal>([this] { ++refreshed_; });
  }
  void TearDown() override {
    // The folder import moves the asset root to a temporary copy. TearDown runs even after a
    // failed assertion, so later tests get the authored assets back.
    platform::Assets::SetRoot(savedRoot_);
    EngineTest::TearDown();
  }

  // Steps frames, giving the web worker real time between them, until `done` holds; false after 10 s.
  bool StepUntil(const std::function<bool()>& done) { return web_test::StepUntilRealTime(engine(), done); }

  /// A table with one row labelled "old".
  static ProbeTable OldTable() {
    ProbeTable table;
    ProbeRow row;
    row.label = "old";
    table.SetEntities({row});
    return table;
  }

  platform::SignalBus bus_;
  int refreshed_ = 0;
  // Read while the fixture is being constructed, before any test can move the root.
  fs::path savedRoot_ = platform::Assets::Root();
};

TEST_F(SpreadsheetImportTest, CsvLinesAreCutIntoCellsAsTheExportWritesThem) {
  // A line yields an empty cell after its last text, so "a,b" gives three cells. After a closing
  // comma no further one is added: "a," gives two cells, and an empty line gives one.
  const struct {
    const char* line;
    std::vector<std::string> cells;
  } cases[] = {
      {R"("He said ""hi""",x)", {R"(He said "hi")", "x", ""}},
      {"a,b", {"a", "b", ""}},
      {"a,", {"a", ""}},
      {"", {""}},
      {"  a , b", {"a ", "b", ""}},           // leading blanks dropped, trailing kept
      {R"( "q, r" ,s)", {"q, r", "s", ""}},   // a quoted cell holds commas
      {R"("open,x)", {R"("open)", "x", ""}},  // not closed: a plain cell with its quote
      {R"("a"b,c)", {R"("a"b)", "c", ""}},    // text after the closing quote: plain too
      {"x\ny", {"x\ny", ""}},                 // a lone line feed stays in the cell
  };
  // One vector is reused for all lines, so ParseLine has to drop what the line before left in it.
  // The empty line, which follows a line of two cells, would show leftovers.
  std::vector<std::string> cells;
  for (const auto& c : cases) EXPECT_EQ(CsvParser::ParseLine(c.line, cells), c.cells) << c.line;
  // Only a carriage return with a line feed ends a line, so "b\nc" stays whole. The pair at the
  // end of the text leaves an empty last line.
  EXPECT_THAT(CsvParser::SplitLines("a\r\nb\nc\r\n"), ElementsAre("a", "b\nc", ""));
}

TEST_F(SpreadsheetImportTest, ColumnsSetTheFieldsTheirNamesAndTypesName) {
  ProbeTable table = OldTable();
  // Ratio finds the field ratio although the case differs. The notes column has the type text and
  // no matching field, yet the import goes through, whereas an unknown column of type int stops it
  // in the test of bad exports. The price of slot 1 comes before the name of slot 0, so the list
  // has to grow to reach an index.
  ASSERT_TRUE(table.ApplySpreadsheet(
      "flag,Ratio,count,label,reward.money,reward.itemType,icon[0],icon[1],slot[1].price,slot[0].name,notes\r\n"
      "bool,float,int,string,int,string,string,string,int,string,text\r\n"
      "TRUE,\"1,5\",42,hello,100,Money,a,b,7,first,x\r\n"
      "yes,abc,4.2,  ,,,,,,,\r\n"
      ",,,,,\r\n"
      "\r\n",
      bus_));
  // The signal is fired once for the whole import and not once per row.
  EXPECT_EQ(refreshed_, 1);
  // The old row is gone as well: an import replaces the rows and does not add to them.
  ASSERT_EQ(table.Entities().size(), 2u) << "blank lines add no rows";
  const ProbeRow& first = table.Entities()[0];
  EXPECT_TRUE(first.flag);
  EXPECT_FLOAT_EQ(first.ratio, 1.5f) << "a decimal comma";
  EXPECT_EQ(first.count, 42);
  EXPECT_EQ(first.label, "hello");
  EXPECT_EQ(first.reward.Money(), 100);
  EXPECT_EQ(first.reward.ItemType(), "Money");
  EXPECT_THAT(first.icons, ElementsAre("a", "b"));
  // Setting index 1 first makes two slots, and the later column fills in the name of the one at
  // index 0.
  ASSERT_EQ(first.slots.size(), 2u);
  EXPECT_EQ(first.slots[0].name, "first");
  EXPECT_EQ(first.slots[1].price, 7);

  const ProbeRow& second = table.Entities()[1];  // cells that hold no value leave the zero values
  EXPECT_FALSE(second.flag) << "only \"true\" is true";
  EXPECT_EQ(second.ratio, 0.f);
  EXPECT_EQ(second.count, 0);
  EXPECT_EQ(second.label, "");
  // An empty cell under icon[0] does not lengthen the list, so a row without icons has an empty
  // list and not one of empty texts.
  EXPECT_TRUE(second.icons.empty());
}

TEST_F(SpreadsheetImportTest, ALevelTableReadsItsPrivateFieldsByName) {
  DataEntities::Generated::LevelEntityData levels;
  // The last row has no line end behind it and still counts as a row.
  ASSERT_TRUE(levels.ApplySpreadsheet(
      "SceneName,reward.money,reward.itemType,isBossFight\r\nstring,int,string,bool\r\nLevel_1,50,Money,false\r\n"
      "Level_2,0,Gift,true",
      bus_));
  ASSERT_EQ(levels.Entities().size(), 2u);
  EXPECT_EQ(levels.Entities()[1].SceneName(), "Level_2");
  EXPECT_EQ(levels.Entities()[0].Reward().Money(), 50);
  EXPECT_TRUE(levels.Entities()[1].IsBossFight());

  platform::ScopedLogCapture log(true);
  // The two header rows are in order but no level follows, so the table's own rule refuses the
  // result and the two levels from the first import stay.
  EXPECT_FALSE(levels.ApplySpreadsheet("SceneName\r\nstring\r\n", bus_)) << "a level list needs a level";
  EXPECT_EQ(levels.Entities().size(), 2u);
}

TEST_F(SpreadsheetImportTest, ABadExportLeavesTheTableAsItWasAndFiresNothing) {
  // Each case fails at its own step, from the header rows to the type of a column. In the second
  // one the lone line feeds end no line, so the body is a single line without a row of types. The
  // index bound keeps slot[100000] from making a list of that length.
  const struct {
    const char* what;
    const char* body;
    const char* logged;
  } cases[] = {
      {"no type row", "label,count", "no row of column names and row of column types"},
      {"a line feed is no line end", "label\nstring\nnew", "no row of column names and row of column types"},
      {"no such field", "label,nosuch\r\nstring,int\r\nnew,1", "ImportTests.ProbeRow has no field 'nosuch'"},
      {"index not an integer", "slot[x].price\r\nint\r\n1", "no integer index"},
      {"index beyond the bound", "slot[100000].price\r\nint\r\n1", "index 100000 is outside 0 to 1023"},
      {"negative index", "slot[-1].price\r\nint\r\n1", "index -1 is outside 0 to 1023"},
      {"value of another type", "count\r\nstring\r\nmany",
       "field 'count' holds a 32-bit integer, the column gives a string value"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProbeTable table = OldTable();
    platform::ScopedLogCapture log(true);
    EXPECT_FALSE(table.ApplySpreadsheet(c.body, bus_));
    ASSERT_EQ(table.Entities().size(), 1u);
    EXPECT_EQ(table.Entities()[0].label, "old");
    EXPECT_EQ(refreshed_, 0);
    const auto texts = log.Texts();
    ASSERT_FALSE(texts.empty());
    // The last message has to name both the table and the cause, so that a person running an
    // import can tell which export to correct.
    EXPECT_THAT(texts.back(), testing::HasSubstr("ProbeTable keeps its rows"));
    EXPECT_THAT(texts.back(), testing::HasSubstr(c.logged));
  }

  // The export is a good one here, and only the bus is at fault. That the old row stays means an
  // import must not leave new rows behind when its signal cannot be fired.
  platform::SignalBus undeclared;
  ProbeTable table = OldTable();
  platform::ScopedLogCapture log(true);
  EXPECT_FALSE(table.ApplySpreadsheet("label\r\nstring\r\nnew", undeclared)) << "its signal could not be fired";
  EXPECT_EQ(table.Entities()[0].label, "old");
}

TEST_F(SpreadsheetImportTest, TheDownloadReplacesTheRowsOnlyWhenTheServerAnswersWell) {
  web_test::LoopbackHttpServer server([](const web_test::HttpRequest& request) {
    // Both answers are well-formed exports: only the status tells them apart.
    if (request.path == "/sheet") return web_test::HttpAnswer{200, "OK", "label\r\nstring\r\nnew\r\n"};
    return web_test::HttpAnswer{404, "Not Found", "label\r\nstring\r\nerror page\r\n"};
  });
  const struct {
    std::string url;
    bool replaced;
  } cases[] = {
      {server.Url("/sheet"), true},
      {server.Url("/missing"), false},
      {"http://127.0.0.1:1/sheet", false},  // nobody listens
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    ProbeTable table = OldTable();
    table.SetSpreadsheetUrl(c.url);
    // The counter belongs to the fixture and not to the case, so it is set back before each
    // download.
    refreshed_ = 0;
    // Stays empty until the callback has run, which keeps "not answered yet" apart from "answered
    // with false".
    std::optional<bool> done;
    platform::ScopedLogCapture log(true);
    table.FetchRemoteSpreadsheet(bus_, [&](bool replaced) { done = replaced; });
    // The callback writes to a local variable by reference, so the case waits for it before that
    // variable goes out of scope.
    ASSERT_TRUE(StepUntil([&] { return done.has_value(); }));
    EXPECT_EQ(*done, c.replaced);
    EXPECT_EQ(table.Entities()[0].label, c.replaced ? "new" : "old");
    EXPECT_EQ(refreshed_, c.replaced ? 1 : 0);
    // The message with the address is logged only when rows were replaced, so a failed download
    // cannot look like a good one in the log.
    EXPECT_EQ(log.Count("Fetched from remote spreadsheet some data:\n" + c.url), c.replaced ? 1 : 0);
  }

  ProbeTable blank = OldTable();
  blank.SetSpreadsheetUrl("  ");
  std::optional<bool> done;
  // The cases above have already sent requests to this server, so the count is compared with its
  // present value and not with zero.
  const auto requests = server.Received().size();
  blank.FetchRemoteSpreadsheet(bus_, [&](bool replaced) { done = replaced; });
  // No frame has been stepped yet, so the callback must have run before the call returned.
  EXPECT_EQ(done, false) << "a blank address does nothing";
  // Two frames give a request started by mistake the chance to go out before the count is
  // compared.
  Frames(2);
  EXPECT_EQ(server.Received().size(), requests);
}

TEST_F(SpreadsheetImportTest, TheFolderImportWritesTheRefilledTablesBackToTheirAssets) {
  const fs::path root = dir_ / "assets";
  fs::create_directories(root / "Resources");
  // The import writes to the assets it refills, so it works on a copy in the test's own folder and
  // the authored tables stay as they are.
  fs::copy(savedRoot_ / "Resources" / "Data", root / "Resources" / "Data", fs::copy_options::recursive);
  platform::Assets::SetRoot(root);
  const fs::path exports = dir_ / "exports";
  test_support::WriteFile(exports / "WeaponsEntityData.csv",
                          "weaponName,price,isRewarded,id\r\nstring,int,bool,string\r\n"
                          "Club,0,false,weapon_club\r\nSaber,50,true,weapon_saber\r\n");
  test_support::WriteFile(exports / "WeaponsHandsEntityData.csv",  // nothing a new player could wear
                          "handName,isRewarded,id\r\nstring,bool,string\r\nGhost,true,hand_ghost\r\n");
  // The text of the file is kept so that the end of the test can show that a refused table was not
  // written again, not even with the same rows in another layout.
  const std::string handsBefore = test_support::ReadFile(root / "Resources/Data/WeaponsHandsEntityData.json");
  fs::create_directories(exports / "LevelEntityData.csv");  // a folder where an export is expected

  DataTablesImporter importer;
  // The A/B variants of the level list are tables of their own in the import, beside the ordinary
  // list.
  EXPECT_THAT(importer.Tables(), testing::Contains("Resources/Data/LevelEntityData_AB1.json"));
  platform::ScopedLogCapture log(true);
  const auto outcomes = importer.ImportFromFolder(exports, bus_);
  // Each table gets an outcome, including those for which the folder holds no export.
  ASSERT_EQ(outcomes.size(), importer.Tables().size());
  std::vector<std::string> replaced;
  for (const auto& o : outcomes)
    if (o.replaced) replaced.push_back(o.table);
  // Only the weapons qualify: the hands are refused because their one row is rewarded, the level
  // export is a folder, and no other table has an export here.
  EXPECT_THAT(replaced, ElementsAre("Resources/Data/WeaponsEntityData.json"));
  const auto levels = std::find_if(outcomes.begin(), outcomes.end(),
                                   [](const auto& o) { return o.table == "Resources/Data/LevelEntityData.json"; });
  ASSERT_NE(levels, outcomes.end());
  // A table that cannot be read is reported in its own outcome and does not keep the weapons from
  // being replaced.
  EXPECT_TRUE(levels->failed);
  EXPECT_THAT(levels->message, testing::HasSubstr("LevelEntityData.csv is a folder, not a file"));
  EXPECT_EQ(refreshed_, 1);
  // A path that is not a folder leaves nothing to import at all, so it throws where trouble with a
  // single table is only reported.
  EXPECT_THROW(importer.ImportFromFolder(exports / "WeaponsEntityData.csv", bus_), std::runtime_error);
  EXPECT_EQ(test_support::ReadFile(root / "Resources/Data/WeaponsHandsEntityData.json"), handsBefore);

  // Without this the load could return the table still held in memory and would say nothing about
  // the file that was written.
  platform::Assets::ClearCache();
  const auto weapons = platform::Resources::Load<DataEntities::Generated::WeaponsEntityData>("Data/WeaponsEntityData");
  ASSERT_EQ(weapons->Entities().size(), 2u);
  EXPECT_EQ(weapons->Entities()[0].Id(), "weapon_club");
  EXPECT_TRUE(weapons->Entities()[1].IsRewarded());

  std::optional<std::size_t> fetched;
  importer.ImportFromSpreadsheets(
      bus_,
      [&](std::vector<Dependencies::DataEntities::DataEntityGenerator::TableImportOutcome> o) { fetched = o.size(); });
  // No frame is stepped before this check, so with no addresses to fetch the callback has to run
  // within the call, and it still brings an outcome for each table.
  EXPECT_EQ(fetched, importer.Tables().size()) << "no authored table has an address yet";
}

}  // namespace

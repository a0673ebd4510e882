// SPDX-License-Identifier: MIT
// The skin catalogs: the lookup of a skin's object template by id in all three catalogs, against
// template files in a scratch assets folder, and the game's own catalogs and their installer.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/DataEntities/Generated/WeaponsEntityData.h"
#include "foundation/DataEntities/Generated/WeaponsHandsEntityData.h"
#include "foundation/DataEntities/Generated/WeaponsTrailsEntityData.h"
#include "foundation/Game/Skins/SkinCatalogs.h"
#include "foundation/Installers/SkinsDataInstaller.h"
#include "platform/Assets.h"
#include "platform/DiContainer.h"
#include "platform/Log.h"
#include "test_support/TempDir.h"

namespace {

using namespace Game::Skins;

// One catalog class seen through the lookup the game calls on it.
struct Catalog {
  // Printed in each trace line, so a failure inside the shared loops says which catalog it belongs
  // to.
  const char* name;
  // Put straight in front of an object's name, with no separator added in between.
  std::string folder;
  // Takes the rows on every call, so a case can choose its own table without touching a shared
  // catalog.
  std::function<std::string(const std::vector<SkinData>&, std::string_view)> find;
};

// The three classes name their row member and their lookup differently; the lambdas hide that, so
// one test body covers them. Each call builds a fresh catalog, and nothing carries over from one
// lookup to the next.
const std::vector<Catalog> kCatalogs = {
    {"weapons", std::string(WeaponSkinData::kFolder),
     [](const std::vector<SkinData>& rows, std::string_view id) {
       WeaponSkinData c;
       c.skinDatas = rows;
       return c.GetWeaponController(id);
     }},
    {"hands", std::string(HandSkinData::kFolder),
     [](const std::vector<SkinData>& rows, std::string_view id) {
       HandSkinData c;
       c.handSkinDatas = rows;
       return c.GetHandObject(id);
     }},
    {"trails", std::string(TrailSkinsDatas::kFolder),
     [](const std::vector<SkinData>& rows, std::string_view id) {
       TrailSkinsDatas c;
       c.trailSkinsDatas = rows;
       return c.GetTrailObject(id);
     }},
};

// The asset root is static state of the process. It is put back after each test, because the test
// of the game's own catalogs further down loads real assets and would otherwise look for them in
// the scratch folder.
class SkinCatalogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Read before SetRoot, or the scratch folder itself would be remembered as the original.
    originalAssets_ = platform::Assets::Root();
    platform::Assets::SetRoot(dir_.Path());
  }
  void TearDown() override { platform::Assets::SetRoot(originalAssets_); }

  // The path is the one a lookup answers with: for object "A" it is the catalog folder followed by
  // "A", and the file lands under Resources with the ".prefab.json" ending.
  void WriteTemplate(const std::string& path) {
    test_support::WriteFile(dir_ / ("Resources/" + path + ".prefab.json"), R"({"objects": [{"name": "Skin"}]})");
  }

  test_support::TempDir dir_;
  std::filesystem::path originalAssets_;
};

TEST_F(SkinCatalogsTest, TheFirstRowWithTheIdNamesTheTemplateAndEveryMissIsLoggedAndAnswersNone) {
  // The rows hold one example of each outcome: plain hits, an id used twice, a row whose template
  // file is never written, and a row without an object name.
  const std::vector<SkinData> rows = {{"skin_a", "A"},      {"skin_b", "B"},       {"skin_c", "C"},   {"skin_d", "D"},
                                      {"skin_d", "LaterD"}, {"skin_gone", "Gone"}, {"skin_blank", ""}};
  const struct {
    const char* id;
    const char* object;  // the template's name under the folder; null for none
    const char* logged;  // what the log line says; null for no line
  } cases[] = {
      {"skin_d", "D", nullptr},  // row 3, not the later row with the same id
      {"skin_a", "A", nullptr},
      {"", nullptr, "an empty skin id"},
      {"skin_unknown", nullptr, "has no row for the skin 'skin_unknown'"},
      {"SKIN_A", nullptr, "has no row for the skin 'SKIN_A'"},
      {"skin_gone", nullptr, "does not exist"},
      {"skin_blank", nullptr, "names no object"},
  };
  // "LaterD" gets a file as well, so a lookup that took the later "skin_d" row would answer with a
  // wrong path instead of failing as a missing template. "Gone" is left out on purpose.
  for (const Catalog& catalog : kCatalogs)
    for (const char* name : {"A", "B", "C", "D", "LaterD"}) WriteTemplate(catalog.folder + name);

  for (const Catalog& catalog : kCatalogs)
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << catalog.name << " '" << c.id << "'");
      // A new capture for each case, so the check for no lines at all is not upset by the errors
      // of earlier cases.
      platform::ScopedLogCapture log(true);
      // The expected answer is folder plus name, without "Resources/" and without the file ending;
      // a miss gives an empty string.
      EXPECT_EQ(catalog.find(rows, c.id), c.object ? catalog.folder + c.object : std::string());
      if (c.logged)
        EXPECT_TRUE(log.Contains(platform::LogLevel::Error, c.logged));
      else
        EXPECT_TRUE(log.Lines().empty());
    }
}

TEST_F(SkinCatalogsTest, AnEmptyCatalogIsLoggedAndAnswersNone) {
  for (const Catalog& catalog : kCatalogs) {
    SCOPED_TRACE(catalog.name);
    platform::ScopedLogCapture log(true);
    // An empty table has its own message, distinct from the one for an id that no row carries.
    EXPECT_EQ(catalog.find({}, "skin_a"), "");
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "has no rows"));
  }
}

// The game's catalogs name one object for every skin of the data tables, in table order, and the
// installer binds the shared assets.
TEST(GameSkinCatalogsTest, EverySkinOfTheTablesHasARowAndTheInstallerBindsTheSharedCatalogs) {
  auto installer = Installers::SkinsDataInstaller::Load();
  platform::DiContainer container;
  container.Install(*installer);
  auto& weapons = container.Resolve<WeaponSkinData>();
  auto& hands = container.Resolve<HandSkinData>();
  auto& trails = container.Resolve<TrailSkinsDatas>();
  // Addresses are compared, not contents: the container must hand out the very object the
  // installer refers to, not an equal copy.
  EXPECT_EQ(&weapons, installer->weaponSkinData.Get());
  EXPECT_EQ(&hands, installer->handSkinData.Get());
  EXPECT_EQ(&trails, installer->trailSkinsData.Get());

  using namespace DataEntities::Generated;
  // The lambda is generic because the three tables have different row types; it needs Entities()
  // on the table and Id() on its rows.
  auto expectRows = [](const std::vector<SkinData>& rows, const auto& table) {
    std::vector<std::string> ids, tableIds;
    for (const SkinData& row : rows) {
      ids.push_back(row.ID());
      EXPECT_FALSE(row.ObjectName().empty()) << row.ID();
    }
    for (const auto& row : table.Entities()) tableIds.push_back(row.Id());
    // Whole lists are compared, so a missing, extra, repeated or swapped row fails, and the
    // message shows both sequences.
    EXPECT_EQ(ids, tableIds);
  };
  expectRows(weapons.skinDatas, *platform::Resources::Load<WeaponsEntityData>(WeaponsEntityData::ResourcePath));
  expectRows(hands.handSkinDatas,
             *platform::Resources::Load<WeaponsHandsEntityData>(WeaponsHandsEntityData::ResourcePath));
  expectRows(trails.trailSkinsDatas,
             *platform::Resources::Load<WeaponsTrailsEntityData>(WeaponsTrailsEntityData::ResourcePath));
}

}  // namespace

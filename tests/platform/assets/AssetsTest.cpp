// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include <gmock/gmock.h>

#include "platform/AssetRef.h"
#include "platform/Assets.h"
#include "platform/Log.h"
#include "test_support/TempDir.h"

using platform::AssetError;
using platform::Assets;
using platform::Resources;

namespace {

// The registered name is what a file's "$type" is checked against, so a file naming another class
// is refused. The member initializers matter as well: a key the file leaves out keeps them, as
// lives stays 3 in the first test.
struct TuningSettings {
  float speed = 1.f;
  std::int32_t lives = 3;
  std::string label = "default";
  static void Describe(platform::ClassBuilder<TuningSettings>& c) {
    c.Name("AssetTests.TuningSettings", "Game");
    c.Field("speed", &TuningSettings::speed);
    c.Field("lives", &TuningSettings::lives);
    c.Field("label", &TuningSettings::label);
  }
};

enum class Difficulty { Easy, Hard };
// An enum cannot have member functions, so its description is a free function. The strings are the
// spellings a file may use: "Hard" reads as Difficulty::Hard, while "Nightmare" in the last test
// matches neither name.
void Describe(platform::EnumBuilder<Difficulty>& e) {
  e.Name("AssetTests.Difficulty", "Game").Value("Easy", Difficulty::Easy).Value("Hard", Difficulty::Hard);
}

// A settings asset that refers to another by its asset path.
struct LevelSettings {
  Difficulty difficulty = Difficulty::Easy;
  platform::AssetRef<TuningSettings> tuning;
  std::vector<platform::AssetRef<TuningSettings>> extras;
  static void Describe(platform::ClassBuilder<LevelSettings>& c) {
    c.Name("AssetTests.LevelSettings", "Game");
    c.Field("difficulty", &LevelSettings::difficulty);
    c.Field("tuning", &LevelSettings::tuning);
    c.Field("extras", &LevelSettings::extras);
  }
};

class AssetsTest : public ::testing::Test {
 protected:
  void SetUp() override { Assets::SetRoot(dir_.Path()); }
  void TearDown() override { Assets::SetRoot(saved_); }
  void Write(const std::string& path, const std::string& text) { test_support::WriteFile(dir_ / path, text); }

  // Read while the fixture is constructed, before SetUp changes the root, so TearDown can put the
  // earlier root back. dir_ is destroyed only after TearDown, when the root no longer points into
  // it.
  std::filesystem::path saved_ = Assets::Root();
  test_support::TempDir dir_;
};

}  // namespace

TEST_F(AssetsTest, ResourceLoadFillsTheObjectOnceAndSharesIt) {
  Write("Resources/Tuning.json", R"({"$type": "AssetTests.TuningSettings", "speed": 2.5, "label": "fast"})");
  auto a = Resources::Load<TuningSettings>("Tuning");
  EXPECT_FLOAT_EQ(a->speed, 2.5f);
  EXPECT_EQ(a->lives, 3) << "members the file leaves out keep their defaults";
  EXPECT_EQ(a->label, "fast");
  // This compares pointers, not contents: the second load must return the object already made.
  EXPECT_EQ(Resources::Load<TuningSettings>("Tuning"), a);
}

TEST_F(AssetsTest, BadAssetsAreRefusedWithTheFileNamed) {
  Write("Resources/Broken.json", "{\"speed\": ");
  Write("Resources/Other.json", R"({"$type": "Somebody.Else"})");
  Write("Resources/Typed.json", R"({"lives": "many"})");
  std::filesystem::create_directories(dir_ / "Resources/Folder.json");
  // Each fragment need only occur somewhere in the error text. "Resources/../../outside.json"
  // climbs two levels after going down one, so it ends above the root. The backslash path is
  // refused for its form, although a Broken.json does exist in Resources.
  const struct {
    const char* path;
    const char* fragment;
  } cases[] = {
      {"Resources/Missing.json", "Asset 'Resources/Missing.json' not found"},
      {"Resources/Broken.json", "Asset 'Resources/Broken.json' cannot be read"},
      {"Resources/Other.json", "expected \"AssetTests.TuningSettings\""},
      {"Resources/Typed.json", "lives"},
      {"Resources/Folder.json", "Asset 'Resources/Folder.json' is a folder, not a file"},
      {"Resources/../../outside.json", "is not a path inside the assets folder"},
      {"/etc/passwd", "is not a path inside the assets folder"},
      {"Resources\\Broken.json", "is not a path inside the assets folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    try {
      Assets::Load<TuningSettings>(c.path);
      // Reached only when nothing was thrown. It records the failure without leaving the loop, so
      // the remaining paths are still tried.
      ADD_FAILURE() << "loaded";
    } catch (const AssetError& e) {
      EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
    }
  }
}

TEST_F(AssetsTest, AnAssetReferenceInAnAssetLoadsOnFirstUseAndSharesTheCachedAsset) {
  Write("Settings/Tuning.json", R"({"speed": 4})");
  Write("Resources/Level.json", R"({"$type": "AssetTests.LevelSettings", "difficulty": "Hard",
                                    "tuning": "Settings/Tuning.json", "extras": ["Settings/Tuning.json", null]})");
  auto level = Resources::Load<LevelSettings>("Level");
  EXPECT_EQ(level->difficulty, Difficulty::Hard);
  EXPECT_EQ(level->tuning.Path(), "Settings/Tuning.json");
  // This has to come before the arrow on the next line, because using the reference is what loads
  // its target.
  EXPECT_FALSE(level->tuning.IsLoaded()) << "read as a path";
  EXPECT_FLOAT_EQ(level->tuning->speed, 4.f);
  EXPECT_EQ(level->tuning.Shared(), Assets::Load<TuningSettings>("Settings/Tuning.json"));
  ASSERT_EQ(level->extras.size(), 2u);
  // Two separate references with the same path lead to one object. The null entry after it keeps
  // its place in the list as an unset reference, which is why the size is 2.
  EXPECT_EQ(level->extras[0].Get(), level->tuning.Get());
  EXPECT_FALSE(level->extras[1].IsSet());

  Write("Resources/Dangling.json", R"({"tuning": "Settings/Nowhere.json"})");
  // The load stands outside EXPECT_THROW: a reference to a missing file does not stop its owner
  // from loading, and the error comes only from Get.
  auto dangling = Resources::LoadNew<LevelSettings>("Dangling");
  EXPECT_THROW(dangling->tuning.Get(), AssetError);
}

TEST_F(AssetsTest, UnknownKeysAndEnumNamesAreLoggedNamingTheAssetAndTheRestIsRead) {
  platform::ScopedLogCapture log(true);
  // "tunning" is misspelt on purpose and stands beside the real "tuning" key, so the warning must
  // concern the stray key alone.
  Write("Resources/Level.json", R"({"difficulty": "Nightmare", "tunning": "Settings/Tuning.json",
                                    "tuning": null, "extras": []})");
  auto level = Resources::LoadNew<LevelSettings>("Level");
  EXPECT_EQ(level->difficulty, Difficulty::Easy);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "Asset 'Resources/Level.json': unknown key 'tunning' ignored"));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                           "Asset 'Resources/Level.json': member 'difficulty': \"Nightmare\" is not a name of "
                           "AssetTests.Difficulty; Easy is kept"));
}

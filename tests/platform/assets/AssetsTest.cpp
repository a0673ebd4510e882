// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "platform/Assets.h"
#include "test_support/TempDir.h"

using platform::AssetError;
using platform::Assets;
using platform::Resources;

namespace {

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

class AssetsTest : public ::testing::Test {
 protected:
  void SetUp() override { Assets::SetRoot(dir_.Path()); }
  void TearDown() override { Assets::SetRoot(saved_); }
  void Write(const std::string& path, const std::string& text) { test_support::WriteFile(dir_ / path, text); }

  std::filesystem::path saved_ = Assets::Root();
  test_support::TempDir dir_;
};

}  // namespace

TEST_F(AssetsTest, ResourceLoadFillsTheObjectOnceAndSharesIt) {
  Write("Resources/Tuning.json", R"({"$type": "AssetTests.TuningSettings, Game", "speed": 2.5, "label": "fast"})");
  auto a = Resources::Load<TuningSettings>("Tuning");
  EXPECT_FLOAT_EQ(a->speed, 2.5f);
  EXPECT_EQ(a->lives, 3) << "members the file leaves out keep their defaults";
  EXPECT_EQ(a->label, "fast");
  EXPECT_EQ(Resources::Load<TuningSettings>("Tuning"), a);
}

TEST_F(AssetsTest, BadAssetsAreRefusedWithTheFileNamed) {
  Write("Resources/Broken.json", "{\"speed\": ");
  Write("Resources/Other.json", R"({"$type": "Somebody.Else, Game"})");
  Write("Resources/Typed.json", R"({"lives": "many"})");
  std::filesystem::create_directories(dir_ / "Resources/Folder.json");
  const struct {
    const char* path;
    const char* fragment;
  } cases[] = {
      {"Resources/Missing.json", "Asset 'Resources/Missing.json' not found"},
      {"Resources/Broken.json", "Asset 'Resources/Broken.json' cannot be read"},
      {"Resources/Other.json", "expected \"AssetTests.TuningSettings, Game\""},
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
      ADD_FAILURE() << "loaded";
    } catch (const AssetError& e) {
      EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
    }
  }
}

// SPDX-License-Identifier: MIT
// A text label in the world, built from a template file and drawn by the real render step: its
// mesh follows the text, sits on its origin as its alignment says, and draws unlit in the
// transparent queue with the glyph atlas.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Assets.h"
#include "platform/BuiltInComponents.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RenderSystem.h"
#include "platform/Templates.h"
#include "platform/TextMesh.h"
#include "platform/Transform.h"
#include "test_support/EngineFixture.h"
#include "test_support/TempDir.h"

namespace {

using platform::GameObject;
using platform::TextAlignment;
using platform::TextMesh;

// The wall carries valid values. Its child "Bad" has a font size and a character size out of
// range, to show what loading makes of them.
constexpr const char* kWall = R"({
  "objects": [
    {"id": "wall", "name": "Wall", "position": [0, 0, 5],
     "components": [
       {"$type": "Platform.TextMesh", "text": "x2", "fontSize": 64, "characterSize": 0.5,
        "color": [1, 0.5, 0, 1], "alignment": "MiddleCenter"}]},
    {"id": "bad", "name": "Bad", "parent": "wall",
     "components": [{"$type": "Platform.TextMesh", "fontSize": 5000, "characterSize": -1}]}
  ]})";

// Keeps what the last camera was handed.
class Recording final : public platform::IRenderBackend {
 public:
  void BeginFrame(const platform::FrameInfo&) override {}
  // The list is copied, so the test can read the items after the frame has ended. A second camera
  // would overwrite the first one's items.
  void RenderCamera(const platform::CameraDrawList& list) override { items = list.items; }
  void EndFrame() override {}
  std::vector<platform::DrawItem> items;
};

// Runs each test on a fresh engine with the asset root pointed at a temporary directory that holds
// the wall template.
class TextMeshTest : public test_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The root is static and would carry over into other tests, so it is remembered here and put
    // back in TearDown.
    oldRoot_ = platform::Assets::Root();
    platform::Assets::SetRoot(assets_.Path());
    // Component types must be registered before a test instantiates the template, which names them
    // by their "$type".
    platform::RegisterBuiltInComponents();
    test_support::WriteFile(assets_ / "Resources/Wall.prefab.json", kWall);
  }
  void TearDown() override {
    // The engine goes down while the temporary root is still set; the old root comes back after
    // that.
    EngineTest::TearDown();
    platform::Assets::SetRoot(oldRoot_);
  }

  test_support::TempDir assets_;
  std::filesystem::path oldRoot_;
};

TEST_F(TextMeshTest, AFileLabelBuildsAMeshThatGrowsWithItsText) {
  // Capturing starts before Instantiate so that errors logged while the file loads are caught.
  platform::ScopedLogCapture log(true);
  GameObject& wall = platform::Templates::Instantiate("Wall", engine().ActiveScene());
  auto& label = *wall.GetComponent<TextMesh>();
  EXPECT_EQ(label.text, "x2");
  EXPECT_EQ(label.fontSize, 64);
  EXPECT_FLOAT_EQ(label.characterSize, 0.5f);
  EXPECT_EQ(label.alignment, TextAlignment::MiddleCenter);
  auto& bad = *wall.GetTransform().Find("Bad")->GetGameObject().GetComponent<TextMesh>();
  // Too large a font size is cut to the maximum, while a negative character size is replaced by 1.
  // Both are logged with the value from the file.
  EXPECT_EQ(bad.fontSize, TextMesh::kMaxFontSize);
  EXPECT_FLOAT_EQ(bad.characterSize, 1.f);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "fontSize 5000"));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "characterSize -1"));

  const platform::Mesh& mesh = label.GetMesh();
  // Four vertices a glyph: "x2" gives 8, and "x2000" below gives 20.
  ASSERT_EQ(mesh.VertexCount(), 8u) << "two glyph quads";
  EXPECT_EQ(mesh.Colors().size(), 8u);
  EXPECT_EQ(mesh.Colors()[0], platform::Color(1.f, 0.5f, 0.f, 1.f));
  EXPECT_EQ(mesh.GetUVs(0).size(), 8u);
  // Bounds are copied because the same mesh object is refilled when the text changes.
  const platform::Bounds two = mesh.GetBounds();
  EXPECT_GT(two.Size().y, 0.15f);
  EXPECT_LT(two.Size().y, 0.5f) << "glyphs are shorter than the line";
  EXPECT_NEAR(two.center.x, 0.f, 0.05f) << "centred on the object";
  const std::uint64_t version = mesh.Version();

  // The fields are plain data with no call to announce a change; GetMesh notices the difference
  // and rebuilds. The reference taken earlier sees the new vertices.
  label.text = "x2000";
  const platform::Bounds five = label.GetMesh().GetBounds();
  EXPECT_EQ(mesh.VertexCount(), 20u);
  EXPECT_GT(mesh.Version(), version);
  EXPECT_GT(five.Size().x, two.Size().x * 2.f);
  EXPECT_NEAR(five.center.x, 0.f, 0.05f);

  const std::uint64_t unchanged = mesh.Version();
  label.GetMesh();
  EXPECT_EQ(mesh.Version(), unchanged) << "not made again while nothing changed";

  label.characterSize = 1.f;
  // Width is proportional to characterSize, so going from 0.5 to 1 doubles it.
  EXPECT_NEAR(label.GetMesh().GetBounds().Size().x, five.Size().x * 2.f, 1e-3f);

  label.alignment = TextAlignment::UpperLeft;
  const platform::Bounds corner = label.GetMesh().GetBounds();
  // UpperLeft puts the text's upper left corner on the origin, so with y upward the glyphs lie at
  // or below 0.
  EXPECT_LE(corner.Max().y, 0.f) << "hangs below its origin";
  EXPECT_GE(corner.Min().x, -0.01f);

  // Empty text yields a mesh without vertices, so callers still get a valid reference.
  label.text.clear();
  EXPECT_EQ(label.GetMesh().VertexCount(), 0u);
}

TEST_F(TextMeshTest, TheRenderStepDrawsItUnlitAndTransparentWithTheGlyphAtlas) {
  auto backend = std::make_unique<Recording>();
  // The reference is taken before the pointer is moved away; from then on the render system owns
  // the backend.
  Recording& recording = *backend;
  platform::RenderSystem::Current().SetBackend(std::move(backend));
  auto& cameraObject = engine().ActiveScene().CreateGameObject("Camera");
  cameraObject.AddComponent<platform::Camera>();
  GameObject& wall = platform::Templates::Instantiate("Wall", engine().ActiveScene());
  // The child has a TextMesh of its own, so it is switched off to leave the wall's label as the
  // one being drawn.
  wall.GetTransform().Find("Bad")->GetGameObject().SetActive(false);
  auto& label = *wall.GetComponent<TextMesh>();
  // Bold and regular glyphs live in different atlases, so two letters are enough to need two
  // submeshes.
  label.text = "<b>x</b>2";
  Frames(1);

  ASSERT_EQ(recording.items.size(), 2u) << "one submesh per atlas: bold and regular";
  for (const platform::DrawItem& item : recording.items) {
    EXPECT_EQ(item.renderer, &label);
    EXPECT_EQ(item.mesh, &label.GetMesh());
    EXPECT_EQ(item.material->ShaderName(), "Unlit");
    EXPECT_EQ(item.renderQueue, platform::Material::kTransparentQueue);
    const auto texture = item.material->MainTexture();
    ASSERT_NE(texture, nullptr);
    // The submesh number is also the index of its atlas in the layout's textures.
    EXPECT_EQ(texture, label.Layout().textures[static_cast<std::size_t>(item.submesh)]);
  }
  EXPECT_NE(recording.items[0].material->MainTexture(), recording.items[1].material->MainTexture());
}

}  // namespace

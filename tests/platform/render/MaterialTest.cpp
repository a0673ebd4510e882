// SPDX-License-Identifier: MIT
// Shared materials against a renderer's own copies, property values and blocks, the global
// shader state, and textures and sprites.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/GameObject.h"
#include "platform/Material.h"
#include "platform/MeshRenderer.h"
#include "platform/RenderTexture.h"
#include "platform/Scene.h"
#include "platform/Shader.h"
#include "platform/Sprite.h"
#include "platform/Texture2D.h"
#include "test_support/EngineFixture.h"

using namespace platform;

namespace {

class MaterialTest : public test_support::EngineTest {
 protected:
  MeshRenderer& NewRenderer(const char* name) {
    return engine().ActiveScene().CreateGameObject(name).AddComponent<MeshRenderer>();
  }
};

}  // namespace

TEST_F(MaterialTest, OwnCopiesReachOneRendererAndSharedChangesReachAll) {
  // One material shared by two renderers, so a change made through one path can be looked for in
  // the other.
  auto wall = std::make_shared<Material>("Wall");
  wall->SetFloat("_CutoffValue", 0.f);
  auto& a = NewRenderer("a");
  auto& b = NewRenderer("b");
  a.SetSharedMaterial(wall);
  b.SetSharedMaterial(wall);

  // The first call copies the shared material and installs the copy in the slot. From then on
  // SharedMaterial returns the copy too, and a no longer follows wall.
  auto own = a.GetMaterial();
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, wall);
  EXPECT_EQ(own->Name(), "Wall (Instance)");
  EXPECT_EQ(a.GetMaterial(), own);  // copied once
  EXPECT_EQ(a.SharedMaterial(), own);
  own->SetFloat("_CutoffValue", 0.7f);
  EXPECT_FLOAT_EQ(wall->GetFloat("_CutoffValue"), 0.f);
  EXPECT_FLOAT_EQ(b.SharedMaterial()->GetFloat("_CutoffValue"), 0.f);

  wall->SetColor("_Color", Color(1, 0, 0));  // the shared one: b sees it, a's copy does not
  EXPECT_EQ(b.SharedMaterial()->GetColor(), Color(1, 0, 0));
  // The copy was made before the colour was set, so it has no _Color and reads as the clear
  // default.
  EXPECT_EQ(own->GetColor(), Color::Clear());

  // Materials installed as the renderer's own are not copied again; empty slots stay empty.
  auto edge = std::make_shared<Material>("Edge");
  auto main = std::make_shared<Material>("Main");
  // SetMaterials hands over materials that already count as the renderer's own, unlike
  // SetSharedMaterials below.
  b.SetMaterials({edge, nullptr, main});
  const auto mats = b.GetMaterials();
  // The indexing below needs three slots, so a different size ends the test.
  ASSERT_EQ(mats.size(), 3u);
  EXPECT_EQ(mats[0], edge);
  EXPECT_EQ(mats[1], nullptr);
  EXPECT_EQ(mats[2], main);
  // The same material in two slots yields two separate copies, so changing one slot does not alter
  // the other.
  b.SetSharedMaterials({wall, wall});
  const auto copies = b.GetMaterials();
  EXPECT_NE(copies[0], wall);
  EXPECT_NE(copies[0], copies[1]);
  // With no material there is nothing to copy, and the result is null.
  EXPECT_EQ(NewRenderer("c").GetMaterial(), nullptr);
}

TEST_F(MaterialTest, PropertiesByNameOrIdConvertAndDefault) {
  Material m("Lit");
  // An id stands for a name across all materials: the same name gives the same id, and the id can
  // be turned back into the name.
  const int grayscale = Shader::PropertyToID("_GrayscaleProgress");
  EXPECT_EQ(grayscale, Shader::PropertyToID("_GrayscaleProgress"));
  EXPECT_EQ(Shader::PropertyName(grayscale), "_GrayscaleProgress");
  // Asking for an id does not create the property on any material, and reading a missing one gives
  // 0.
  EXPECT_FALSE(m.HasProperty(grayscale));
  EXPECT_FLOAT_EQ(m.GetFloat(grayscale), 0.f);

  m.SetFloat(grayscale, 0.25f);
  EXPECT_TRUE(m.HasProperty("_GrayscaleProgress"));
  EXPECT_FLOAT_EQ(m.GetFloat("_GrayscaleProgress"), 0.25f);
  // Integers and floats are read interchangeably, so shader switches set as 1 come back as 1.0.
  m.SetInt("_Vertical", 1);
  EXPECT_FLOAT_EQ(m.GetFloat("_Vertical"), 1.f);
  // A colour and a vector are the same four components, so either getter may read it.
  m.SetColor("_ColorBack", Color(0.1f, 0.2f, 0.3f, 0.4f));
  EXPECT_EQ(m.GetVector("_ColorBack"), glm::vec4(0.1f, 0.2f, 0.3f, 0.4f));
  EXPECT_FLOAT_EQ(m.GetFloat("_ColorBack"), 0.f);  // another kind reads as zero
  auto tex = std::make_shared<Texture2D>(2, 2);
  // The main texture is the property named _MainTex, not a separate slot.
  m.SetMainTexture(tex);
  EXPECT_EQ(m.GetTexture("_MainTex"), tex);
  m.EnableKeyword("GRAYSCALE");
  EXPECT_TRUE(m.IsKeywordEnabled("GRAYSCALE"));

  // Only the copy a renderer makes gets the " (Instance)" suffix. Values and keywords are carried
  // over here as well.
  Material copy(m);  // a plain copy keeps the name
  EXPECT_EQ(copy.Name(), "Lit");
  EXPECT_FLOAT_EQ(copy.GetFloat(grayscale), 0.25f);
  EXPECT_TRUE(copy.IsKeywordEnabled("GRAYSCALE"));
}

TEST_F(MaterialTest, PropertyBlocksAndGlobalsReachTheBackendWithoutMaterialCopies) {
  auto wall = std::make_shared<Material>("Wall");
  auto& r = NewRenderer("wall");
  r.SetSharedMaterial(wall);
  MaterialPropertyBlock block;
  // Fills the given block from the renderer, which has none yet, so it comes back empty.
  r.GetPropertyBlock(block);
  EXPECT_TRUE(block.IsEmpty());
  block.SetColor("_UnlitColor", Color(1, 1, 1, 0));
  // The block belongs to the renderer alone. The material stays the shared one and does not gain
  // the property.
  r.SetPropertyBlock(block);
  EXPECT_TRUE(r.HasPropertyBlock());
  EXPECT_EQ(r.SharedMaterial(), wall);
  EXPECT_FALSE(wall->HasProperty("_UnlitColor"));
  MaterialPropertyBlock read;
  r.GetPropertyBlock(read);
  EXPECT_EQ(read.GetColor("_UnlitColor"), Color(1, 1, 1, 0));
  // Setting an empty block is how overrides are removed.
  r.SetPropertyBlock(MaterialPropertyBlock());
  EXPECT_FALSE(r.HasPropertyBlock());

  // Global values and keywords belong to no material and outlast the objects here. The keyword is
  // switched off again below, while the float stays set.
  Shader::SetGlobalFloat("_GlobalGrayscaleProgress", 1.f);
  Shader::EnableKeyword("LUT");
  // A null texture is accepted and must not throw.
  Shader::SetGlobalTexture("_ColorGrade_LUT", nullptr);
  EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_GlobalGrayscaleProgress"), 1.f);
  EXPECT_TRUE(Shader::IsKeywordEnabled("LUT"));
  Shader::DisableKeyword("LUT");
  EXPECT_FALSE(Shader::IsKeywordEnabled("LUT"));
}

TEST(TextureTest, PixelsWrapAndApplyAndSpritesStayInside) {
  Texture2D tex(4, 2);
  EXPECT_EQ(tex.GetPixel(3, 1), Color::Clear());
  tex.SetPixel(0, 0, Color(1.f, 0.5f, 0.f, 1.f));
  tex.SetPixel(9, 9, Color::White());  // outside: ignored
  // 0.5 times 255 is 127.5, which is rounded to 128 and not cut to 127.
  EXPECT_EQ(tex.GetPixel32(0, 0), Color32(255, 128, 0, 255));
  // Reads outside the 4 by 2 texture wrap around: 4 mod 4 and 2 mod 2 are both 0.
  EXPECT_EQ(tex.GetPixel32(4, 2), tex.GetPixel32(0, 0));  // repeat
  tex.SetWrapMode(TextureWrapMode::Clamp);
  // Clamping brings both negative coordinates to 0. Under repeat they would land on (1, 1), which
  // is still clear, so the two modes give different results.
  EXPECT_EQ(tex.GetPixel32(-3, -1), tex.GetPixel32(0, 0));
  // Taken before Apply so that the increase can be tied to that call.
  const auto version = tex.AppliedVersion();
  tex.Apply();
  EXPECT_GT(tex.AppliedVersion(), version);
  // The texture has 8 pixels, and an array of any other length is refused instead of being partly
  // copied.
  EXPECT_THROW(tex.SetPixels(std::vector<Color>(7)), std::invalid_argument);
  EXPECT_THROW(Texture2D(0, 4), std::invalid_argument);
  EXPECT_THROW(RenderTexture(8, 8, 8), std::invalid_argument);

  // The atlas placeholder: a blank 100 x 100 texture, a sprite over all of it, centre pivot.
  auto blank = std::make_shared<Texture2D>(100, 100);
  auto sprite = Sprite::Create(blank, Rect(0, 0, 100, 100), {0.5f, 0.5f});
  EXPECT_EQ(sprite->GetTexture(), blank);
  // The pivot goes in as a fraction of the rectangle and comes out in pixels: 0.5 of 100 is 50.
  EXPECT_EQ(sprite->Pivot(), glm::vec2(50.f, 50.f));
  // The rectangle starts at 50 and is 60 wide, so it ends at 110, past the texture's edge at 100.
  EXPECT_THROW(Sprite::Create(blank, Rect(50, 0, 60, 10), {0.5f, 0.5f}), std::invalid_argument);
  EXPECT_THROW(Sprite::Create(nullptr, Rect(0, 0, 1, 1), {0.5f, 0.5f}), std::invalid_argument);
}

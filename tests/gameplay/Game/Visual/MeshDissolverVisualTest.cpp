// SPDX-License-Identifier: MIT
// The mesh dissolve through the real engine: the cutoffs its tweens write frame by frame, the
// per-renderer materials and their lifetime. The tweens use the library's default ease, set
// to linear here so that a frame's time gives t directly.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gameplay/Game/Visual/MeshDissolverVisual.h"
#include "gameplay/Registration.h"
#include "platform/Assets.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/MeshRenderer.h"
#include "platform/Scene.h"
#include "platform/SkinnedMeshRenderer.h"
#include "platform/Templates.h"
#include "platform/Transform.h"
#include "platform/Tween.h"
#include "platform/TweenRunner.h"
#include "test_support/EngineFixture.h"
#include "test_support/TempDir.h"

namespace {

using Game::Visual::MeshDissolverVisual;

// Checks the dissolve by reading the cutoff floats back from the materials on the renderers.
// MakeDissolving assembles an object while it is inactive; activating it starts the appearing
// tween, and Frames advances time by a known step. With the default shift of 0.1 the edge value is
// the main value minus 0.1, held between 0 and 1, so one elapsed time determines both numbers. The
// later tests cover the lifetime of the copied materials, the set-up tools and loading from a
// template file.
constexpr float kTolerance = 1e-4f;

class MeshDissolverVisualTest : public test_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    platform::TweenRunner::Current().Defaults().ease = platform::Ease::Linear;
  }

  /// An object with `renderers` mesh renderers under it, each drawing `original`, and a
  /// dissolver set up from code before it is first enabled.
  MeshDissolverVisual& MakeDissolving(int renderers, bool withMaterials = true) {
    auto& root = engine().ActiveScene().CreateGameObject("Enemy");
    // Inactive until the fields are filled: the appearing animation begins on enabling and needs
    // the renderers and templates by then.
    root.SetActive(false);
    for (int i = 0; i < renderers; ++i) {
      auto& part = engine().ActiveScene().CreateGameObject("Part");
      part.GetTransform().SetParent(&root.GetTransform());
      part.AddComponent<platform::MeshRenderer>().SetSharedMaterial(original_);
    }
    auto& dissolver = root.AddComponent<MeshDissolverVisual>();
    if (withMaterials) {
      dissolver.materialDissolve = edgeTemplate_;
      dissolver.materialMain = mainTemplate_;
    }
    dissolver.FetchRenderers();
    root.SetActive(true);
    return dissolver;
  }

  /// Every renderer's (main, edge) cutoffs agree and are these.
  static void ExpectCutoffs(const MeshDissolverVisual& dissolver, float main, float edge) {
    for (const auto& ref : dissolver.renderers) {
      const auto& materials = ref->SharedMaterials();
      // ASSERT leaves just this helper, which keeps the indexing below in range; the calling test
      // goes on.
      ASSERT_EQ(materials.size(), 2u);
      EXPECT_NEAR(materials[1]->GetFloat("_CutoffValue"), main, kTolerance) << "main";
      EXPECT_NEAR(materials[0]->GetFloat("_CutoffValue"), edge, kTolerance) << "edge";
    }
  }

  std::shared_ptr<platform::Material> original_ = std::make_shared<platform::Material>("Standard");
  std::shared_ptr<platform::Material> edgeTemplate_ = std::make_shared<platform::Material>("Dissolve");
  std::shared_ptr<platform::Material> mainTemplate_ = std::make_shared<platform::Material>("DissolveMain");
};

// The steps add up within a run. Appearing: after 0.95 s main is 1 - 0.95 = 0.05 and the edge
// would be -0.05, so it is held at 0. Disappearing takes t up to 1.1 so that the edge, 0.1 behind,
// can still reach 1: after 0.5 s main is 1.1 x 0.5 = 0.55 and edge 0.45; at the end main is held
// at 1 and edge is 1.1 - 0.1 = 1.
TEST_F(MeshDissolverVisualTest, TheEdgeCutoffRunsTheShiftBehindTheMainOneInBothDirections) {
  MeshDissolverVisual& dissolver = MakeDissolving(2);
  // One second each, t = elapsed (appearing: 1 - elapsed; disappearing: 1.1 x elapsed).
  const struct {
    const char* step;
    float dt;
    bool disappear;  // AnimateDisappearance before the frame
    float main, edge;
  } steps[] = {
      {"started hidden, appearing", 0.01f, false, 0.99f, 0.89f},
      {"appearing, edge clamped", 0.94f, false, 0.05f, 0.f},
      {"appeared", 0.1f, false, 0.f, 0.f},
      {"disappearing at t = 0.05", 0.05f / 1.1f, true, 0.05f, 0.f},
      {"disappearing at t = 0.55", 0.5f - 0.05f / 1.1f, false, 0.55f, 0.45f},
      {"disappeared", 0.6f, false, 1.f, 1.f},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.step);
    if (s.disappear) dissolver.AnimateDisappearance();
    Frames(1, s.dt);
    ExpectCutoffs(dissolver, s.main, s.edge);
  }
  // Both runs are past their one second (1.05 s and 1.1 s), so the finished tweens must have been
  // released.
  EXPECT_EQ(platform::Tween::ActiveCount(), 0u);
}

TEST_F(MeshDissolverVisualTest, ANewAnimationReplacesTheRunningOneAndDisablingStopsIt) {
  MeshDissolverVisual& dissolver = MakeDissolving(1);
  Frames(1, 0.5f);
  ExpectCutoffs(dissolver, 0.5f, 0.4f);

  dissolver.AnimateDisappearance();  // from t = 0: the surface jumps to shown
  Frames(1, 0.1f);
  // Restarted from zero, 0.1 s gives 1.1 x 0.1 = 0.11. If the appearing tween were still running,
  // two tweens would write the same cutoffs.
  ExpectCutoffs(dissolver, 0.11f, 0.01f);
  Frames(1, 0.4f);
  ExpectCutoffs(dissolver, 0.55f, 0.45f);

  dissolver.SetEnabled(false);
  Frames(60);
  // Disabling neither finishes the animation nor resets it; the cutoffs stay at the last values
  // written.
  ExpectCutoffs(dissolver, 0.55f, 0.45f);
  EXPECT_EQ(platform::Tween::ActiveCount(), 0u);

  dissolver.SetEnabled(true);  // appears again from hidden
  Frames(1, 0.25f);
  // Enabling starts a full run from 1 instead of resuming at 0.55: 1 - 0.25 = 0.75.
  ExpectCutoffs(dissolver, 0.75f, 0.65f);
  Frames(1, 1.f);
  ExpectCutoffs(dissolver, 0.f, 0.f);
}

TEST_F(MeshDissolverVisualTest, EachRendererGetsCopiesOfItsOwnThatGoWithIt) {
  MeshDissolverVisual& dissolver = MakeDissolving(2);
  MeshDissolverVisual& other = MakeDissolving(1);
  Frames(1);
  // Weak pointers watch the copies without keeping them alive; shared ones would make the expiry
  // checks below fail.
  std::vector<std::weak_ptr<platform::Material>> copies;
  for (const auto& ref : dissolver.renderers)
    for (const auto& material : ref->SharedMaterials()) copies.push_back(material);
  for (const auto& material : other.renderers[0]->SharedMaterials()) copies.push_back(material);
  ASSERT_EQ(copies.size(), 6u);
  for (std::size_t i = 0; i < copies.size(); ++i) {
    EXPECT_NE(copies[i].lock(), edgeTemplate_);
    EXPECT_NE(copies[i].lock(), mainTemplate_);
    // Copies were pushed renderer by renderer, edge before main, so even indices are edge copies:
    // 0 and 1 belong to the first renderer, 2 and 3 to the second, 4 and 5 to the other object.
    EXPECT_EQ(copies[i].lock()->ShaderName(), i % 2 == 0 ? "Dissolve" : "DissolveMain");
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(copies[i].lock(), copies[j].lock());
  }
  EXPECT_FALSE(edgeTemplate_->HasProperty("_CutoffValue")) << "the templates stay as they are";

  other.SetDissolveProgress(1.f, 1.f);
  ExpectCutoffs(other, 1.f, 1.f);
  // One frame of appearing has brought this value below 1; a material shared with the other object
  // would now read 1.
  EXPECT_LT(dissolver.renderers[0]->SharedMaterials()[1]->GetFloat("_CutoffValue"), 1.f)
      << "objects dissolve independently";

  // A part that goes takes its copies with it; the dissolver carries on with the others.
  platform::Destroy(dissolver.renderers[0]->GetGameObject());
  Frames(1);
  EXPECT_TRUE(copies[0].expired() && copies[1].expired());
  EXPECT_FALSE(copies[2].expired() || copies[3].expired());
  // The first argument is the main cutoff, the second the edge one; copies[3] is the main material
  // of the surviving renderer.
  dissolver.SetDissolveProgress(0.3f, 0.2f);
  EXPECT_FLOAT_EQ(copies[3].lock()->GetFloat("_CutoffValue"), 0.3f);

  platform::Destroy(dissolver.GetGameObject());
  platform::Destroy(other.GetGameObject());
  Frames(1);
  for (const auto& copy : copies) EXPECT_TRUE(copy.expired());
  // The fixture's own pointer is the last one left, so nothing still holds the replaced material.
  EXPECT_EQ(original_.use_count(), 1);
}

TEST_F(MeshDissolverVisualTest, WithoutRenderersOrMaterialsNothingIsTouched) {
  {
    SCOPED_TRACE("no renderers");
    platform::ScopedLogCapture log(true);
    // Materials are missing here too, yet the log must stay empty: their absence is reported when
    // there is a renderer to dissolve.
    MeshDissolverVisual& dissolver = MakeDissolving(0, false);
    dissolver.AnimateDisappearance();
    dissolver.SetDissolveProgress(0.5f, 0.5f);
    Frames(3);
    EXPECT_EQ(platform::Tween::ActiveCount(), 0u);
    EXPECT_TRUE(log.Lines().empty());
  }
  {
    SCOPED_TRACE("no materials");
    platform::ScopedLogCapture log(true);
    MeshDissolverVisual& dissolver = MakeDissolving(2, false);
    Frames(3);
    for (const auto& ref : dissolver.renderers) EXPECT_EQ(ref->SharedMaterials(), std::vector{original_});
    EXPECT_FALSE(original_->HasProperty("_CutoffValue"));
    // One line for two renderers and three frames: the error is not repeated per renderer or per
    // frame.
    EXPECT_EQ(log.Lines().size(), 1u) << "logged once";
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "has no dissolve material"));
  }
}

TEST_F(MeshDissolverVisualTest, SetUpToolsFindTheRenderersAndGiveThemTheEdgeMaterial) {
  auto& root = engine().ActiveScene().CreateGameObject("Enemy");
  // The component type travels in a type_identity tag and is read back through decltype, since a
  // lambda's template argument is awkward to name in a call.
  auto addPart = [&](auto tag, bool active) -> platform::Renderer& {
    auto& part = engine().ActiveScene().CreateGameObject("Part");
    part.GetTransform().SetParent(&root.GetTransform());
    part.SetActive(active);
    return part.AddComponent<typename decltype(tag)::type>();
  };
  platform::Renderer& mesh = addPart(std::type_identity<platform::MeshRenderer>{}, true);
  platform::Renderer& skinned = addPart(std::type_identity<platform::SkinnedMeshRenderer>{}, false);
  platform::Renderer& twoMaterials = addPart(std::type_identity<platform::MeshRenderer>{}, true);
  mesh.SetSharedMaterial(original_);
  skinned.SetSharedMaterial(original_);
  twoMaterials.SetSharedMaterials({original_, mainTemplate_});
  auto& dissolver = root.AddComponent<MeshDissolverVisual>();
  dissolver.materialDissolve = edgeTemplate_;

  dissolver.FetchRenderers();
  ASSERT_EQ(dissolver.renderers.size(), 3u);
  EXPECT_EQ(dissolver.renderers[0].Get(), &skinned) << "skinned first, inactive ones too";
  EXPECT_EQ(dissolver.renderers[1].Get(), &mesh);
  EXPECT_EQ(dissolver.renderers[2].Get(), &twoMaterials);

  // Puts the edge template itself, not a copy, in front of a single material, which gives the
  // edge-first order that ExpectCutoffs reads.
  dissolver.UpdateRendererMaterials();
  EXPECT_EQ(mesh.SharedMaterials(), (std::vector{edgeTemplate_, original_}));
  EXPECT_EQ(skinned.SharedMaterials(), (std::vector{edgeTemplate_, original_}));
  EXPECT_EQ(twoMaterials.SharedMaterials(), (std::vector{original_, mainTemplate_})) << "left alone";
}

// Object templates set the shift and the duration; a value that is no number is logged and the
// default kept.
TEST_F(MeshDissolverVisualTest, TemplateFilesSetTheShiftAndDurationAndBadValuesKeepTheDefaults) {
  Gameplay::RegisterSceneTypes();
  const auto originalAssets = platform::Assets::Root();
  platform::Assets::SetRoot(dir_.Path());
  test_support::WriteFile(dir_ / "Resources/Enemy.prefab.json", R"({"objects": [{"name": "Enemy", "components": [
      {"$type": "Game.Visual.MeshDissolverVisual", "dissolveShift": 0.2, "dissolveDuration": "NaN"}]}]})");
  platform::ScopedLogCapture log(true);
  auto& enemy = platform::Templates::Instantiate("Enemy", engine().ActiveScene());
  // The root is put back before the first assertion, so a failing ASSERT cannot leave later tests
  // reading from the temporary directory.
  platform::Assets::SetRoot(originalAssets);
  auto* dissolver = enemy.GetComponent<MeshDissolverVisual>();
  ASSERT_NE(dissolver, nullptr);
  EXPECT_FLOAT_EQ(dissolver->dissolveShift, 0.2f);
  // The string "NaN" is read as a float and refused for this field alone; the shift in the same
  // component is still applied.
  EXPECT_FLOAT_EQ(dissolver->dissolveDuration, 1.f);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "dissolveDuration nan is not a duration; 1 is kept"));
}

}  // namespace

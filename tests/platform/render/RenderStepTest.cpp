// SPDX-License-Identifier: MIT
// The render step through engine frames: what each camera hands the null backend (culling
// mask, activity, view), the drawing order, draw items per material, and visibility notices.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Light.h"
#include "platform/LineRenderer.h"
#include "platform/Material.h"
#include "platform/MeshFilter.h"
#include "platform/MeshPrimitives.h"
#include "platform/MeshRenderer.h"
#include "platform/NullRenderBackend.h"
#include "platform/ParticleSystem.h"
#include "platform/ParticleSystemRenderer.h"
#include "platform/RenderSystem.h"
#include "platform/Scene.h"
#include "platform/TrailRenderer.h"
#include "platform/Transform.h"
#include "test_support/EngineFixture.h"

using namespace platform;

namespace {

// A backend that keeps the order of everything it was handed.
class RecordingBackend final : public IRenderBackend {
 public:
  // Names are copied out as strings, so a test can read them after the frame without going back to
  // the renderers.
  struct Draw {
    std::string renderer;
    std::string material;
    int submesh;
    int layer;
  };
  // The frame number is part of the entry, so a test also sees which frame it was handed.
  void BeginFrame(const FrameInfo& frame) override { calls.push_back("begin " + std::to_string(frame.frame)); }
  // The call list grows over the whole run, while the draws are emptied for each camera and so
  // hold just the last one's items.
  void RenderCamera(const CameraDrawList& list) override {
    calls.push_back("camera " + list.camera->GetGameObject().Name());
    draws.clear();
    for (const auto& item : list.items)
      draws.push_back({item.renderer->GetGameObject().Name(), item.material->Name(), item.submesh, item.layer});
  }
  void EndFrame() override { calls.push_back("end"); }
  std::vector<std::string> calls;
  std::vector<Draw> draws;  // the last camera's
};

class RenderStepTest : public test_support::EngineTest {
 protected:
  // The cast is to a reference, so it throws std::bad_cast if a test has put another backend in
  // place.
  NullRenderBackend& Backend() { return dynamic_cast<NullRenderBackend&>(RenderSystem::Current().Backend()); }

  // Looks along +Z from z = -10.
  Camera& NewCamera(const char* name, std::uint32_t mask = ~0u, float depth = 0.f) {
    // The default mask has all 32 bits set and lets every layer through.
    auto& object = engine().ActiveScene().CreateGameObject(name);
    object.GetTransform().SetPosition({0, 0, -10});
    auto& camera = object.AddComponent<Camera>();
    camera.SetCullingMask(mask);
    camera.SetDepth(depth);
    return camera;
  }
  // The primitive object comes with its mesh renderer, which is returned; its game object is
  // reached through it. The layer is the bit number that a camera's culling mask is tested
  // against.
  MeshRenderer& NewCube(const char* name, int layer, const glm::vec3& position = glm::vec3(0.f)) {
    auto& object = MeshPrimitives::CreateObject(engine().ActiveScene(), PrimitiveType::Cube);
    object.SetName(name);
    object.SetLayer(layer);
    object.GetTransform().SetPosition(position);
    return *object.GetComponent<MeshRenderer>();
  }
  // A camera without a record gives an empty list. The names are sorted, so these tests do not
  // depend on drawing order.
  static std::vector<std::string> Names(const NullRenderBackend::CameraRecord* record) {
    std::vector<std::string> out;
    if (record)
      for (const auto& r : record->renderers) out.push_back(r ? r->GetGameObject().Name() : "<gone>");
    std::sort(out.begin(), out.end());
    return out;
  }
};

}  // namespace

TEST_F(RenderStepTest, EachCameraSeesTheRenderersItsCullingMaskLetsThrough) {
  constexpr int kCharacter = 8;
  constexpr int kNpc = 9;
  Camera& all = NewCamera("all");
  // Bit 9 alone, which is 512, so layers 0 and 8 are shut out.
  Camera& npcOnly = NewCamera("npc only", 1u << kNpc);
  Camera& noCharacter = NewCamera("no character", ~(1u << kCharacter));
  NewCube("scenery", 0, {-2, 0, 0});
  NewCube("player", kCharacter, {0, 0, 0});
  NewCube("enemy", kNpc, {2, 0, 0});
  auto& hidden = NewCube("hidden", 0, {0, 2, 0});
  hidden.GetGameObject().SetActive(false);
  auto& off = NewCube("off", kNpc, {0, -2, 0});
  off.SetEnabled(false);
  // The cameras stand at z = -10 and look along +Z, so this cube is ten units behind them.
  NewCube("behind", 0, {0, 0, -20});  // behind every camera
  Frames(1);

  using V = std::vector<std::string>;
  EXPECT_EQ(Names(Backend().Find(all)), (V{"enemy", "player", "scenery"}));
  EXPECT_EQ(Names(Backend().Find(npcOnly)), (V{"enemy"}));
  EXPECT_EQ(Names(Backend().Find(noCharacter)), (V{"enemy", "scenery"}));
  EXPECT_EQ(Backend().Find(all)->drawCount, 3u);

  // Changes show in the next frame; a disabled camera draws nothing.
  hidden.GetGameObject().SetActive(true);
  off.SetEnabled(true);
  npcOnly.SetEnabled(false);
  Frames(1);
  EXPECT_EQ(Names(Backend().Find(all)), (V{"enemy", "hidden", "off", "player", "scenery"}));
  EXPECT_EQ(Names(Backend().Find(noCharacter)), (V{"enemy", "hidden", "off", "scenery"}));
  // A camera that did not draw in the last frame has no record, which is different from a record
  // with no renderers.
  EXPECT_EQ(Backend().Find(npcOnly), nullptr);
  EXPECT_EQ(Backend().LastFrame().size(), 2u);
  EXPECT_EQ(Backend().FrameCount(), 2);
}

TEST_F(RenderStepTest, CamerasDrawByDepthAndItemsByQueueThenDistance) {
  // The raw pointer is taken before the move, as ownership passes to the render system. It stays
  // good as long as that backend is in place.
  auto recorder = std::make_unique<RecordingBackend>();
  auto* backend = recorder.get();
  RenderSystem::Current().SetBackend(std::move(recorder));
  // Created in the reverse of the expected order, so that depth and not creation decides: -1 draws
  // before 1.
  NewCamera("second", ~0u, 1.f);
  NewCamera("first", ~0u, -1.f);
  // The light adds no entry of its own to the calls or draws expected below.
  engine().ActiveScene().CreateGameObject("sun").AddComponent<Light>().SetType(LightType::Directional);

  // From z = -10 the opaque cubes are 10 and 30 units deep and the glass ones 10 and 25. Opaque
  // items go near to far, then transparent ones far to near, so that glass blends over what is
  // behind it.
  auto& far = NewCube("far", 0, {0, 0, 20});
  auto& near = NewCube("near", 0, {0, 0, 0});
  auto glass = std::make_shared<Material>("Glass");
  glass->SetRenderQueue(Material::kTransparentQueue);
  auto& glassNear = NewCube("glass near", 3, {1, 0, 0});
  glassNear.SetSharedMaterial(glass);
  auto& glassFar = NewCube("glass far", 3, {1, 0, 15});
  glassFar.SetSharedMaterial(glass);
  (void)far;
  (void)near;
  Frames(1);

  EXPECT_EQ(backend->calls, (std::vector<std::string>{"begin 1", "camera first", "camera second", "end"}));
  std::vector<std::string> order;
  for (const auto& d : backend->draws) order.push_back(d.renderer);
  EXPECT_EQ(order, (std::vector<std::string>{"near", "far", "glass far", "glass near"}));
  EXPECT_EQ(backend->draws[2].layer, 3);

  // Two materials on a one-submesh mesh draw it twice (an edge pass over the main one); a
  // third slot left empty draws nothing.
  near.SetMaterials({std::make_shared<Material>("Edge"), std::make_shared<Material>("Main"), nullptr});
  Frames(1);
  // Both draws use submesh 0, since the mesh has no second one for the extra material to take.
  std::vector<std::string> nearDraws;
  for (const auto& d : backend->draws)
    if (d.renderer == "near") nearDraws.push_back(d.material + "/" + std::to_string(d.submesh));
  EXPECT_EQ(nearDraws, (std::vector<std::string>{"Edge/0", "Main/0"}));
}

TEST_F(RenderStepTest, RenderersReportWhenTheyComeIntoAndLeaveEveryView) {
  Camera& camera = NewCamera("camera");
  auto& cube = NewCube("cube", 0);
  std::vector<std::string> notices;
  cube.BecameVisible.Subscribe([&] { notices.push_back("visible"); });
  cube.BecameInvisible.Subscribe([&] { notices.push_back("invisible"); });
  EXPECT_FALSE(cube.IsVisible());
  // Two frames in view give one notice, because notices mark changes and not states.
  Frames(2);
  EXPECT_TRUE(cube.IsVisible());
  cube.GetTransform().SetPosition({0, 0, -30});  // behind the camera
  Frames(1);
  EXPECT_FALSE(cube.IsVisible());
  cube.GetTransform().SetPosition({0, 0, 0});
  Frames(1);
  // An empty mask takes the cube out of view without moving it, and that counts as leaving.
  camera.SetCullingMask(0);
  Frames(1);
  camera.SetCullingMask(~0u);
  Frames(1);
  cube.GetGameObject().SetActive(false);  // disabling a visible renderer tells at once
  EXPECT_EQ(notices,
            (std::vector<std::string>{"visible", "invisible", "visible", "invisible", "visible", "invisible"}));

  // A handler may deactivate the object it is told about.
  cube.GetGameObject().SetActive(true);
  // The cube has to be seen again first, or there would be no departure to report.
  Frames(1);
  cube.BecameInvisible.Subscribe([&] { cube.GetGameObject().SetActive(false); });
  cube.GetTransform().SetPosition({0, 0, -30});
  // The first frame raises the notice that deactivates the cube; the second shows that the render
  // step carries on afterwards.
  Frames(2);
  EXPECT_FALSE(cube.GetGameObject().ActiveSelf());
}

// Visibility is the union over every camera of every scene: leaving one view while in another
// changes nothing; leaving the last, to the side, or losing the last camera, tells.
TEST_F(RenderStepTest, RenderersAreVisibleWhileAnyCameraOfAnySceneSeesThem) {
  Camera& left = NewCamera("left");  // in the active scene, over x = 0
  // Unloaded by one of the steps below, so nothing may use this reference after that step.
  Scene& other = engine().CreateScene("Other");
  auto& rightObject = other.CreateGameObject("right");
  rightObject.GetTransform().SetPosition({40, 0, -10});
  rightObject.AddComponent<Camera>();
  auto& cube = NewCube("cube", 0);
  std::vector<std::string> notices;
  cube.BecameVisible.Subscribe([&] { notices.push_back("visible"); });
  cube.BecameInvisible.Subscribe([&] { notices.push_back("invisible"); });
  // Each step changes the scene, runs one frame and states whether the cube should then be
  // visible. The steps build on one another, so their order matters.
  struct Step {
    const char* what;
    std::function<void()> change;
    bool visible;
  };
  const Step steps[] = {
      {"in the left view", [] {}, true},
      {"over to the right view",
       [&] {
         cube.GetTransform().SetPosition({40, 0, 0});
       },
       true},
      {"off to the side of both",
       [&] {
         // Forty units to the side of the right camera and eighty from the left one.
         cube.GetTransform().SetPosition({80, 0, 0});
       },
       false},
      {"stretched back into the right view",
       [&] {
         // The unit cube at x = 80 now spans 35 to 125, which takes in the right camera's x = 40
         // but does not reach the left view.
         cube.GetTransform().SetLocalScale({90, 1, 1});
       },
       true},
      {"the right camera's scene unloaded", [&] { engine().UnloadScene(other); }, false},
      {"back over the left camera",
       [&] {
         // Now it spans -5 to 165 and crosses x = 0, in front of the left camera.
         cube.GetTransform().SetLocalScale({170, 1, 1});
       },
       true},
      {"the left camera off", [&] { left.SetEnabled(false); }, false},
  };
  std::vector<std::string> expected;
  bool was = false;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    Frames(1);
    EXPECT_EQ(cube.IsVisible(), step.visible);
    // A notice is due just when the state differs from the step before. The seven steps go yes,
    // yes, no, yes, no, yes, no, which makes six notices; moving from one view to the other adds
    // none.
    if (step.visible != was) expected.push_back(step.visible ? "visible" : "invisible");
    was = step.visible;
  }
  EXPECT_EQ(notices, expected);
}

TEST_F(RenderStepTest, ParticlesTrailsAndLinesDrawWhileTheyHaveSomethingToShow) {
  Camera& camera = NewCamera("camera");
  auto material = std::make_shared<Material>("Particles");

  auto& fxObject = engine().ActiveScene().CreateGameObject("fx");
  auto& ps = fxObject.AddComponent<ParticleSystem>();
  // Kept idle so that the first frame finds no particles to draw.
  ps.Main.playOnAwake = false;
  // Without speed the particles stay at the origin, in front of the camera.
  ps.Main.startSpeed = 0.f;
  fxObject.AddComponent<ParticleSystemRenderer>().SetSharedMaterial(material);

  auto& trailObject = engine().ActiveScene().CreateGameObject("trail");
  auto& trail = trailObject.AddComponent<TrailRenderer>();
  trail.SetSharedMaterial(material);
  trail.SetTime(0.5f);

  auto& line = engine().ActiveScene().CreateGameObject("line").AddComponent<LineRenderer>();
  line.SetSharedMaterial(material);
  line.SetPositions({{-1, 0, 0}, {1, 0, 0}});

  Frames(1);
  using V = std::vector<std::string>;
  EXPECT_EQ(Names(Backend().Find(camera)), (V{"line"}));  // no particles, one trail point

  ps.Play();
  for (int i = 0; i < 10; ++i) {
    // The trail gains a point for each frame it moves: one from the first frame and ten from here
    // make the eleven expected below.
    trailObject.GetTransform().Translate({0.2f, 0, 0});
    Frames(1);
  }
  EXPECT_EQ(Names(Backend().Find(camera)), (V{"fx", "line", "trail"}));
  EXPECT_EQ(trail.PositionCount(), 11);
  // At 60 frames a second this is half a second, the trail's whole point lifetime.
  Frames(30);  // standing still, its points age out
  EXPECT_LE(trail.PositionCount(), 1);
  trail.Clear();
  // Clearing matters here, since particles left alive would go on being drawn after a plain stop.
  ps.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  Frames(1);
  EXPECT_EQ(Names(Backend().Find(camera)), (V{"line"}));
}

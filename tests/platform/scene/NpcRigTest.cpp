// SPDX-License-Identifier: MIT
// The non-player character rig template: a humanoid of primitive parts on kinematic bodies held
// by joints, that goes limp as a ragdoll when its parts turn dynamic.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/BoxCollider.h"
#include "platform/BuiltInComponents.h"
#include "platform/ICollisionListener.h"
#include "platform/Templates.h"
#include "platform/Time.h"
#include "test_support/EngineFixture.h"

namespace {

using namespace platform;

constexpr const char* kRig = "Game/Characters/NpcRig";

// Part paths below the root; each part but the hips is joined to the part above it.
constexpr const char* kParts[] = {
    "Hips",
    "Hips/Torso",
    "Hips/Torso/Head",
    "Hips/Torso/ArmL",
    "Hips/Torso/ArmL/ForearmL",
    "Hips/Torso/ArmR",
    "Hips/Torso/ArmR/ForearmR",
    "Hips/LegL",
    "Hips/LegL/ShinL",
    "Hips/LegR",
    "Hips/LegR/ShinR",
};

class NpcRigTest : public test_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RegisterBuiltInComponents();
  }
  std::vector<GameObject*> Parts(GameObject& rig) {
    std::vector<GameObject*> out;
    for (const char* path : kParts) {
      Transform* t = rig.GetTransform().Find(path);
      EXPECT_NE(t, nullptr) << path;
      if (t) out.push_back(&t->GetGameObject());
    }
    return out;
  }
  static Joint* JointOf(GameObject& part) { return part.GetComponent<Joint>(); }
};

TEST_F(NpcRigTest, IsAHumanoidOfJoinedKinematicPartsEachDrawnInItsOwnColour) {
  GameObject& rig = Templates::Instantiate(kRig, engine().ActiveScene());
  EXPECT_EQ(rig.Name(), "NpcRig");
  auto* controller = rig.GetComponent<CharacterController>();
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->Center(), glm::vec3(0.f, 0.9f, 0.f));
  EXPECT_FLOAT_EQ(controller->Radius(), 0.3f);
  EXPECT_FLOAT_EQ(controller->Height(), 1.8f);

  const auto parts = Parts(rig);
  ASSERT_EQ(parts.size(), std::size(kParts));
  Frames(1);
  float top = 0.f, bottom = 10.f, mass = 0.f;
  std::set<std::tuple<float, float, float>> colours;
  for (GameObject* part : parts) {
    SCOPED_TRACE(part->Name());
    auto* body = part->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->IsKinematic());
    mass += body->Mass();
    auto* collider = part->GetComponent<Collider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(collider->AttachedRigidbody(), body);
    // The collider's extent, found by its closest points from far above and below.
    const glm::vec3 at = part->GetTransform().Position();
    top = std::max(top, collider->ClosestPoint(at + glm::vec3(0, 10, 0)).y);
    bottom = std::min(bottom, collider->ClosestPoint(at - glm::vec3(0, 10, 0)).y);
    auto* renderer = part->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(part->GetComponent<MeshFilter>()->SharedMesh(), nullptr);
    ASSERT_EQ(renderer->SharedMaterials().size(), 1u);
    EXPECT_EQ(renderer->SharedMaterial()->ShaderName(), "Lit");
    const Color c = renderer->SharedMaterial()->GetColor();
    colours.insert({c.r, c.g, c.b});
    if (part->Name() == "Hips") continue;
    Joint* joint = JointOf(*part);
    ASSERT_NE(joint, nullptr);
    EXPECT_TRUE(joint->IsJoined());
    EXPECT_EQ(joint->ConnectedBody().Get(), part->GetTransform().Parent()->GetGameObject().GetComponent<Rigidbody>());
  }
  EXPECT_EQ(colours.size(), parts.size());
  EXPECT_NEAR(top, 1.8f, 0.02f);
  EXPECT_NEAR(bottom, 0.f, 0.02f);
  EXPECT_GT(mass, 50.f);
  EXPECT_LT(mass, 100.f);

  // Its parts have no per-frame work of their own: the frame loop does not call them.
  for (FramePhase phase : {FramePhase::FixedUpdate, FramePhase::Update, FramePhase::LateUpdate})
    EXPECT_EQ(engine().HookedComponentCount(phase), 0u);

  // Kinematic, it holds its pose whatever gravity says.
  const glm::vec3 head = parts[2]->GetTransform().Position();
  Frames(30);
  EXPECT_EQ(parts[2]->GetTransform().Position(), head);
}

TEST_F(NpcRigTest, GoneLimpItFallsAsOneRagdollAndComesToRestOnTheFloor) {
  auto& floor = engine().ActiveScene().CreateGameObject("Floor");
  floor.GetTransform().SetPosition({0.f, -0.5f, 0.f});
  floor.AddComponent<BoxCollider>(glm::vec3(20.f, 1.f, 20.f));
  GameObject& rig = Templates::Instantiate(kRig, engine().ActiveScene());
  rig.GetTransform().SetPosition({0.f, 0.5f, 0.f});
  rig.GetTransform().SetEulerAngles({10.f, 0.f, 0.f});  // leaning forward, so that it topples
  Frames(1);

  // Each joint's point, as the part above it holds it.
  struct Tie {
    GameObject* part;
    Transform* above;
    glm::vec3 inAbove;
  };
  std::vector<Tie> ties;
  const auto parts = Parts(rig);
  for (GameObject* part : parts) {
    Joint* joint = JointOf(*part);
    if (!joint) continue;
    Transform& above = joint->ConnectedBody()->GetTransform();
    ties.push_back({part, &above, above.InverseTransformPoint(part->GetTransform().TransformPoint(joint->Anchor()))});
  }
  ASSERT_EQ(ties.size(), parts.size() - 1);

  for (Rigidbody* body : rig.GetComponentsInChildren<Rigidbody>()) body->SetIsKinematic(false);
  float worstGap = 0.f, lowest = 10.f, lowestAtRest = 10.f;
  std::vector<glm::vec3> before;
  for (int frame = 0; frame < 180; ++frame) {
    if (frame == 150)
      for (GameObject* part : parts) before.push_back(part->GetTransform().Position());
    Frames(1);
    for (const Tie& t : ties)
      worstGap = std::max(worstGap, glm::length(t.part->GetTransform().TransformPoint(JointOf(*t.part)->Anchor()) -
                                                t.above->TransformPoint(t.inAbove)));
    for (GameObject* part : parts) {
      const glm::vec3 below = part->GetTransform().Position() - glm::vec3(0.f, 10.f, 0.f);
      const float y = part->GetComponent<Collider>()->ClosestPoint(below).y;
      lowest = std::min(lowest, y);
      if (frame >= 150) lowestAtRest = std::min(lowestAtRest, y);
    }
  }
  EXPECT_LT(worstGap, 0.05f);
  // A landing part may sink by about one step's fall before the floor pushes it back out.
  EXPECT_GT(lowest, -0.12f);
  EXPECT_GT(lowestAtRest, -0.02f);
  // Down on the floor, and all but still for the last half second (a limp arm may still rock a
  // little: a few centimetres, not a fall or a slide).
  float highest = 0.f, moved = 0.f;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    highest = std::max(highest, parts[i]->GetTransform().Position().y);
    moved = std::max(moved, glm::length(parts[i]->GetTransform().Position() - before[i]));
  }
  EXPECT_LT(highest, 0.5f);
  EXPECT_LT(moved, 0.05f);
  for (Rigidbody* body : rig.GetComponentsInChildren<Rigidbody>()) EXPECT_LT(glm::length(body->Velocity()), 0.1f);
}

// A kinematic blade that asks for kinematic contacts, swept through the standing rig at chest
// height, touches the parts it passes through; both sides hear it once on the way in and once
// on the way out.
class Hits final : public Component, public ICollisionListener {
 public:
  std::vector<std::string> enters;
  int exits = 0;
  void OnCollisionEnter(const Collision& c) override { enters.push_back(c.gameObject->Name()); }
  void OnCollisionExit(const Collision&) override { ++exits; }
};

class Swing final : public Component {
 protected:
  void FixedUpdate() override { GetTransform().Translate({4.f * Time::DeltaTime(), 0.f, 0.f}); }
};

TEST_F(NpcRigTest, AKinematicBladeSweptThroughItTouchesItsParts) {
  GameObject& rig = Templates::Instantiate(kRig, engine().ActiveScene());
  GameObject& torso = rig.GetTransform().Find("Hips/Torso")->GetGameObject();
  auto& torsoHits = torso.AddComponent<Hits>();
  auto& weapon = engine().ActiveScene().CreateGameObject("Weapon");
  weapon.GetTransform().SetPosition({-2.f, 1.35f, 0.f});
  weapon.AddComponent<Rigidbody>(RigidbodyDef{.isKinematic = true, .kinematicContacts = true});
  auto& blade = engine().ActiveScene().CreateGameObject("Blade");
  blade.GetTransform().SetParent(&weapon.GetTransform(), false);
  blade.AddComponent<BoxCollider>(glm::vec3(0.05f, 0.05f, 1.f));
  auto& weaponHits = weapon.AddComponent<Hits>();
  weapon.AddComponent<Swing>();
  Frames(60);  // 4 m: through the rig and out

  EXPECT_EQ(torsoHits.enters, std::vector<std::string>{"Blade"});
  EXPECT_EQ(torsoHits.exits, 1);
  for (const char* part : {"ArmL", "Torso", "ArmR"})
    EXPECT_EQ(std::count(weaponHits.enters.begin(), weaponHits.enters.end(), part), 1) << part;
  EXPECT_EQ(weaponHits.exits, static_cast<int>(weaponHits.enters.size()));
  EXPECT_EQ(torso.GetTransform().LocalPosition(), glm::vec3(0.f, 0.1f, 0.f));  // nothing was pushed
}

}  // namespace

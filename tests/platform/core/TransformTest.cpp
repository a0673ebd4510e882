// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "test_support/EngineFixture.h"

using namespace platform;
using test_support::EngineTest;

namespace {
// Checks rotation conventions, parenting, scene membership and component search on live
// transforms. Vectors are compared per component within a tolerance, since turning and scaling
// leave rounding errors. The Euler tests need no engine; the others build small hierarchies in
// engine scenes, change the parent or active state, and read back both local and world values.
void ExpectVec(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(TransformEuler, AnglesRoundTripWithinZeroTo360) {
  const glm::vec3 cases[] = {{0, 0, 0},      {30, 0, 0},   {0, 90, 0},   {0, 0, 45},
                             {10, 200, 350}, {80, 45, 10}, {-30, -90, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << "," << c.z);
    // The angles come back in the range from 0 up to but not including 360, so -30 returns as 330
    // and -90 as 270.
    const glm::vec3 back = Transform::QuatToEuler(Transform::EulerToQuat(c));
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.f);
      EXPECT_LT(back[i], 360.f);
    }
    // Compare rotations, not numbers: several triples name one rotation.
    const float d = std::abs(glm::dot(Transform::EulerToQuat(back), Transform::EulerToQuat(c)));
    // A quaternion and its negative are the same rotation, so the absolute dot product is what
    // must be 1.
    EXPECT_NEAR(d, 1.f, 1e-5f);
  }
  ExpectVec(Transform::QuatToEuler(Transform::EulerToQuat({-30, -90, 0})), {330, 270, 0});
}

TEST(TransformEuler, YawTurnsForwardTowardsRight) {
  // 90 degrees about Y turns +Z (forward) to +X (right), as in a left-handed, Y-up world.
  ExpectVec(Transform::EulerToQuat({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
  // Pitch down (positive X) turns forward towards -Y.
  ExpectVec(Transform::EulerToQuat({90, 0, 0}) * glm::vec3(0, 0, 1), {0, -1, 0});
}

TEST_F(EngineTest, SetParentKeepsOrResetsTheWorldPose) {
  auto& scene = engine().ActiveScene();
  auto& parent = scene.CreateGameObject("parent").GetTransform();
  parent.SetPosition({10, 0, 0});
  parent.SetEulerAngles({0, 90, 0});
  parent.SetLocalScale({2, 2, 2});
  auto& child = scene.CreateGameObject("child").GetTransform();
  child.SetPosition({10, 0, 5});

  // The child sits 5 along world +Z from the parent. A 90 degree yaw maps local -X to world +Z,
  // and the scale of 2 halves the distance, so the local position becomes (-2.5, 0, 0).
  child.SetParent(&parent, true);
  ExpectVec(child.Position(), {10, 0, 5});
  ExpectVec(child.LocalPosition(), {-2.5f, 0, 0});
  ExpectVec(child.LossyScale(), {1, 1, 1});
  ExpectVec(child.Forward(), {0, 0, 1});

  // Back to the scene root with the world pose kept, the parent's turn and scale undone.
  child.SetLocalEulerAngles({0, 0, 30});
  // Read before detaching, while the world rotation still combines the parent's yaw with the
  // child's own 30 degree roll.
  const glm::quat turned = child.Rotation();
  ASSERT_TRUE(child.SetParent(nullptr, true));
  EXPECT_EQ(child.Parent(), nullptr);
  ExpectVec(child.Position(), {10, 0, 5});
  ExpectVec(child.LocalPosition(), {10, 0, 5});
  ExpectVec(child.LocalScale(), {1, 1, 1});
  EXPECT_NEAR(std::abs(glm::dot(child.Rotation(), turned)), 1.f, 1e-5f);
  const auto roots = scene.RootObjects();
  EXPECT_NE(std::find(roots.begin(), roots.end(), &child.GetGameObject()), roots.end());
  EXPECT_EQ(parent.ChildCount(), 0u);

  // glm takes w first, so this is the identity rotation.
  child.SetLocalRotation(glm::quat(1, 0, 0, 0));
  child.SetParent(&parent, false);  // local pose kept: the child moves with the parent
  ExpectVec(child.LocalPosition(), {10, 0, 5});
  // Worked through: (10, 0, 5) scaled by 2 is (20, 0, 10), the yaw turns it to (10, 0, -20), and
  // adding the parent's position gives (20, 0, -20).
  ExpectVec(child.Position(), parent.TransformPoint({10, 0, 5}));
  EXPECT_EQ(parent.Find("child"), &child);
  // The child already hangs under the parent, so accepting this would close a loop in the
  // hierarchy.
  EXPECT_FALSE(parent.SetParent(&child)) << "a parent under its own child is refused";
}

TEST_F(EngineTest, LookAtPointsForwardAtTheTarget) {
  auto& t = engine().ActiveScene().CreateGameObject().GetTransform();
  t.SetPosition({1, 2, 3});
  t.LookAt({1, 2, 13});
  ExpectVec(t.Forward(), {0, 0, 1});
  // The target is 10 units along +X from the transform, so only the direction counts, not the
  // distance.
  t.LookAt({11, 2, 3});
  ExpectVec(t.Forward(), {1, 0, 0});
  ExpectVec(t.Up(), {0, 1, 0});
  // The direction to its own position has zero length and cannot be normalised, so the earlier
  // facing must stay.
  t.LookAt({1, 2, 3});  // on itself: unchanged, no NaN
  ExpectVec(t.Forward(), {1, 0, 0});
}

TEST_F(EngineTest, ParentingAcrossScenesMovesTheChildIntoTheParentsScene) {
  auto& a = engine().CreateScene("A");
  auto& b = engine().CreateScene("B");
  auto& p = b.CreateGameObject("p");
  auto& c = a.CreateGameObject("c");
  // One call changes both the parent link and the owning scene, so the object counts of both
  // scenes have to move with it.
  c.GetTransform().SetParent(&p.GetTransform());
  EXPECT_EQ(&c.GetScene(), &b);
  EXPECT_EQ(a.ObjectCount(), 0u);
  EXPECT_EQ(b.ObjectCount(), 2u);
}

namespace {
// An empty component whose name, copied from its object, shows the order of the walk.
class Part : public Component {};
}  // namespace

TEST_F(EngineTest, GetComponentsInChildrenWalksDepthFirstAndSkipsInactiveBranchesUnlessAsked) {
  auto& scene = engine().ActiveScene();
  auto make = [&](const char* name, GameObject* parent) -> GameObject& {
    auto& go = scene.CreateGameObject(name);
    // With no parent given, the object stays at the scene root.
    if (parent) go.GetTransform().SetParent(&parent->GetTransform(), false);
    go.AddComponent<Part>().SetName(name);
    return go;
  };
  auto& root = make("root", nullptr);
  auto& arm = make("arm", &root);
  make("hand", &arm).GetComponent<Part>()->SetEnabled(false);  // disabled, still listed
  auto& leg = make("leg", &root);
  make("foot", &leg);
  // Only leg is switched off, yet foot drops out of the default search too, because the walk does
  // not enter an inactive branch.
  leg.SetActive(false);
  auto names = [](const std::vector<Part*>& parts) {
    std::vector<std::string> out;
    for (auto* p : parts) out.push_back(p->Name());
    return out;
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(names(root.GetComponentsInChildren<Part>()), (V{"root", "arm", "hand"}));
  EXPECT_EQ(names(root.GetComponentsInChildren<Part>(true)), (V{"root", "arm", "hand", "leg", "foot"}));
  // The rule covers the starting object as well: a search begun on inactive leg finds nothing, not
  // even its own part, unless inactive objects are asked for.
  EXPECT_TRUE(leg.GetComponentsInChildren<Part>().empty());
  EXPECT_EQ(leg.GetComponentInChildren<Part>(), nullptr);
  EXPECT_EQ(names(leg.GetComponentsInChildren<Part>(true)), (V{"leg", "foot"}));
}

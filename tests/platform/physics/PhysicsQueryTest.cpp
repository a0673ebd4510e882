// SPDX-License-Identifier: MIT
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/CapsuleCollider.h"
#include "platform/CharacterController.h"
#include "platform/LayerMask.h"
#include "platform/MeshCollider.h"
#include "platform/Physics.h"
#include "tests/platform/physics/PhysicsTestScene.h"

namespace physics_test {
namespace {

// Runs raycasts, sphere overlaps, layer lookups and closest-point calls on small scenes whose
// distances can be worked out by hand. The fixture places a row of colliders along +X with gravity
// off and keeps a pointer to each, so a test can compare a query's result with the exact collider
// it expects. AllHit does the shared cast from the origin along +X and keeps the reported order,
// so comparing its result checks order as well as membership. The tests built on the plain
// PhysicsTest fixture make their own scenes, and the layer test needs no scene.
class PhysicsQueryTest : public PhysicsTest {
 protected:
  // Unit boxes along +X at 5 (Default), 10 (NPC) and 15 (Default), a trigger at 2.5 and a
  // dynamic ball at 20.
  void SetUp() override {
    PhysicsTest::SetUp();
    // The ball is the one dynamic body in the row; without gravity it has no reason to leave x =
    // 20.
    Physics::SetGravity({0.f, 0.f, 0.f});
    near_ = &Box("Near", 5.f, 0);
    middle_ = &Box("Middle", 10.f, LayerMask::NameToLayer("NPC"));
    far_ = &Box("Far", 15.f, 0);
    // Spans x = 2 to 3, in front of every other collider, so a query that counts triggers must
    // report it first.
    zone_ = &Box("Zone", 2.5f, 0);
    zone_->SetIsTrigger(true);
    GameObject& ball = Ball({20.f, 0.f, 0.f});
    ball_ = ball.GetComponent<SphereCollider>();
  }
  BoxCollider& Box(const char* name, float x, int layer) {
    GameObject& go = Make(name, {x, 0.f, 0.f});
    go.SetLayer(layer);
    return go.AddComponent<BoxCollider>(glm::vec3(1.f));
  }
  // With UseGlobal the trigger choice falls to Physics::SetQueriesHitTriggers; any other value
  // decides it for this call alone.
  std::vector<Collider*> AllHit(float maxDistance, std::uint32_t mask = Physics::kDefaultRaycastLayers,
                                QueryTriggerInteraction t = QueryTriggerInteraction::UseGlobal) {
    std::vector<Collider*> out;
    for (const auto& h : Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, maxDistance, mask, t))
      out.push_back(h.collider.Get());
    return out;
  }
  BoxCollider* near_ = nullptr;
  BoxCollider* middle_ = nullptr;
  BoxCollider* far_ = nullptr;
  BoxCollider* zone_ = nullptr;
  SphereCollider* ball_ = nullptr;
};

TEST_F(PhysicsQueryTest, RaycastFindsTheNearestHitWithinMaskAndDistance) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {2, 0, 0}, hit));  // direction need not be unit length
  EXPECT_EQ(hit.collider.Get(), near_);
  // The box centred at 5 has its front face at 5 - 0.5 = 4.5. The distance is in world units, not
  // in multiples of the direction, which would give 2.25 for a direction of length 2.
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.point.x, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.x, -1.f, 1e-4f);
  // The box has a collider but no Rigidbody, so the hit carries no body.
  EXPECT_FALSE(hit.rigidbody.IsValid());

  // With only NPC in the mask the ray passes through the near box, which is on layer 0.
  const std::uint32_t npcOnly = LayerMask::GetMask("NPC");
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, Physics::kInfinity, npcOnly));
  EXPECT_EQ(hit.collider.Get(), middle_);
  // The middle box's front face is at 9.5: a reach of 9 falls short of it, 9.6 gets there.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 9.f, npcOnly));
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 9.6f, npcOnly));
  // A zero direction is a miss, not an error.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {-1, 0, 0}));

  // The ball is dynamic: its hit carries its rigidbody.
  ASSERT_TRUE(Physics::Raycast({20, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider.Get(), ball_);
  EXPECT_EQ(hit.rigidbody.Get(), ball_->GetComponent<Rigidbody>());
}

TEST_F(PhysicsQueryTest, RaycastAllReportsEachColliderOnceNearestFirst) {
  EXPECT_EQ(AllHit(Physics::kInfinity), (std::vector<Collider*>{near_, middle_, far_, ball_}));
  // A reach of 12 covers the faces at 4.5 and 9.5 but not the far box's at 14.5.
  EXPECT_EQ(AllHit(12.f), (std::vector<Collider*>{near_, middle_}));
  EXPECT_EQ(AllHit(12.f, LayerMask::GetMask("Default")), (std::vector<Collider*>{near_}));
  // Triggers only when asked, per query or for all queries.
  EXPECT_EQ(AllHit(6.f, Physics::kAllLayers, QueryTriggerInteraction::Collide), (std::vector<Collider*>{zone_, near_}));
  // From here UseGlobal includes triggers, yet an explicit Ignore in the query still wins.
  Physics::SetQueriesHitTriggers(true);
  EXPECT_EQ(AllHit(6.f), (std::vector<Collider*>{zone_, near_}));
  EXPECT_EQ(AllHit(6.f, Physics::kAllLayers, QueryTriggerInteraction::Ignore), (std::vector<Collider*>{near_}));
}

TEST_F(PhysicsQueryTest, DisabledCollidersAndInactiveObjectsAreNotHit) {
  // Two separate ways to take a collider out of queries: switch off the component, or deactivate
  // its whole object. Undoing both must bring back the same list in the same order.
  near_->SetEnabled(false);
  middle_->GetGameObject().SetActive(false);
  EXPECT_EQ(AllHit(Physics::kInfinity), (std::vector<Collider*>{far_, ball_}));
  near_->SetEnabled(true);
  middle_->GetGameObject().SetActive(true);
  EXPECT_EQ(AllHit(Physics::kInfinity), (std::vector<Collider*>{near_, middle_, far_, ball_}));
  // "Ignore Raycast" is left out of the default mask.
  far_->GetGameObject().SetLayer(LayerMask::NameToLayer("Ignore Raycast"));
  EXPECT_EQ(AllHit(Physics::kInfinity), (std::vector<Collider*>{near_, middle_, ball_}));
}

TEST_F(PhysicsQueryTest, QueriesSeeTransformsMovedThisFrame) {
  // Lifted by 3, the box spans y = 2.5 to 3.5 and clears the ray at y = 0. No frame runs in
  // between, so the query itself must pick up the new transform.
  near_->GetTransform().SetPosition({5.f, 3.f, 0.f});
  EXPECT_EQ(AllHit(12.f), (std::vector<Collider*>{middle_}));
  // With automatic syncing off, moving the box back stays unseen by queries until SyncTransforms
  // is called.
  Physics::SetAutoSyncTransforms(false);
  near_->GetTransform().SetPosition({5.f, 0.f, 0.f});
  EXPECT_EQ(AllHit(12.f), (std::vector<Collider*>{middle_}));  // as of the last sync
  Physics::SyncTransforms();
  EXPECT_EQ(AllHit(12.f), (std::vector<Collider*>{near_, middle_}));
}

TEST_F(PhysicsQueryTest, OverlapSphereFindsCollidersItTouches) {
  auto has = [](const std::vector<Collider*>& v, Collider* c) { return std::find(v.begin(), v.end(), c) != v.end(); };
  // From x = 7 the near box's face is 1.5 away, the middle box's 2.5.
  auto found = Physics::OverlapSphere({7.f, 0.f, 0.f}, 2.f);
  EXPECT_EQ(found, (std::vector<Collider*>{near_}));
  found = Physics::OverlapSphere({7.f, 0.f, 0.f}, 2.6f);
  // With two results the test checks size and membership, so it does not depend on the order of
  // OverlapSphere.
  EXPECT_EQ(found.size(), 2u);
  EXPECT_TRUE(has(found, near_) && has(found, middle_));
  found = Physics::OverlapSphere({7.f, 0.f, 0.f}, 2.6f, LayerMask::GetMask("NPC"));
  EXPECT_EQ(found, (std::vector<Collider*>{middle_}));
  EXPECT_TRUE(Physics::OverlapSphere({7.f, 0.f, 0.f}, 1.4f).empty());
  EXPECT_TRUE(Physics::OverlapSphere({2.5f, 0.f, 0.f}, 0.2f).empty());  // only the trigger is there
  EXPECT_EQ(Physics::OverlapSphere({2.5f, 0.f, 0.f}, 0.2f, Physics::kAllLayers, QueryTriggerInteraction::Collide),
            (std::vector<Collider*>{zone_}));
  // The query sphere lies wholly inside the ball, whose radius is 0.5; containment counts as
  // overlap even though the surfaces do not meet.
  EXPECT_EQ(Physics::OverlapSphere({20.f, 0.f, 0.f}, 0.1f), (std::vector<Collider*>{ball_}));
}

// A ray cast from inside a solid shape leaves it without a hit and finds what lies beyond.
TEST_F(PhysicsTest, ARayStartingInsideAColliderDoesNotHitIt) {
  struct Case {
    const char* name;
    std::function<Collider&(GameObject&)> build;  // on an object at the origin
  };
  // Each shape encloses the ray's start at x = 0.1. The capsule's last argument is its axis: 0
  // lays it along X, with the ray, and 2 turns it across.
  const Case cases[] = {
      {"box", [](GameObject& g) -> Collider& { return g.AddComponent<BoxCollider>(glm::vec3(2.f)); }},
      {"sphere", [](GameObject& g) -> Collider& { return g.AddComponent<SphereCollider>(1.f); }},
      {"capsule across the ray",
       [](GameObject& g) -> Collider& { return g.AddComponent<CapsuleCollider>(0.5f, 3.f, 2); }},
      {"capsule along the ray",
       [](GameObject& g) -> Collider& { return g.AddComponent<CapsuleCollider>(0.5f, 3.f, 0); }},
      {"convex mesh",
       [](GameObject& g) -> Collider& {
         // An octahedron with its corners 1.5 out along the axes.
         const std::vector<glm::vec3> v = {{1.5f, 0, 0},  {-1.5f, 0, 0}, {0, 1.5f, 0},
                                           {0, -1.5f, 0}, {0, 0, 1.5f},  {0, 0, -1.5f}};
         // Eight triangles wound to face outwards: the first four meet at the +Z corner (index 4),
         // the last four at the -Z corner (index 5).
         const std::vector<std::uint32_t> i = {0, 2, 4, 2, 1, 4, 1, 3, 4, 3, 0, 4, 2, 0, 5, 1, 2, 5, 3, 1, 5, 0, 3, 5};
         return g.AddComponent<MeshCollider>(v, i, true);
       }},
      {"box of a dynamic compound",
       [](GameObject& g) -> Collider& {
         g.AddComponent<Rigidbody>(RigidbodyDef{.useGravity = false});
         GameObject& part = g.GetScene().CreateGameObject("Part");
         part.GetTransform().SetParent(&g.GetTransform(), false);
         // The collider sits on a child while the Rigidbody is on the parent, so the shape reaches
         // the ray as part of a compound body.
         return part.AddComponent<BoxCollider>(glm::vec3(2.f));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The old engine is destroyed before the new one is built; a plain assignment would construct
    // the second while the first was still alive.
    engine_.reset();
    engine_ = std::make_unique<Engine>();
    auto& beyond = Make("Beyond", {10.f, 0.f, 0.f}).AddComponent<BoxCollider>(glm::vec3(1.f));
    Collider& inside = c.build(Make("Shape", {0.f, 0.f, 0.f}));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.1f, 0.f, 0.f}, {1.f, 0.f, 0.f}, hit));
    EXPECT_EQ(hit.collider.Get(), &beyond);
    // From the start at 0.1 to the front face at 10 - 0.5 = 9.5.
    EXPECT_NEAR(hit.distance, 9.4f, 1e-3f);
    const auto all = Physics::RaycastAll({0.1f, 0.f, 0.f}, {1.f, 0.f, 0.f});
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].collider.Get(), &beyond);
    // From outside, the same shape is hit.
    ASSERT_TRUE(Physics::Raycast({-5.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, hit));
    EXPECT_EQ(hit.collider.Get(), &inside);
  }
}

TEST(LayerMaskTest, NamesAndMasks) {
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(LayerMask::NameToLayer("CollisionDetector"), 10);
  // A name without a layer gives -1, so the result must be checked before it is used as a shift
  // count.
  EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
  EXPECT_EQ(LayerMask::NameToLayer(""), -1);
  EXPECT_EQ(LayerMask::LayerToName(9), "NPC");
  EXPECT_EQ(LayerMask::LayerToName(40), "");
  // The unknown name adds no bit: Default (0) and Character (8) give 1 + 256 = 257.
  EXPECT_EQ(LayerMask::GetMask("Default", "Character", "Nope"), (1u << 0) | (1u << 8));
}

// An upright capsule of radius 0.5 and height 2 at (0, 1, 0), as a collider and as the
// character controller's own capsule: points inside are their own closest points, others land
// on the surface of the cylinder or of an end cap.
TEST_F(PhysicsTest, ClosestPointOnACapsule) {
  GameObject& a = Make("Capsule", {0.f, 1.f, 0.f});
  // This object stands at y = 1 with its collider centred on it, while the walker stands at the
  // origin and raises its centre by 1. Both capsules therefore fill the same space, y = 0 to 2,
  // and share one table of expected points.
  const auto& capsule = a.AddComponent<CapsuleCollider>(0.5f, 2.f);
  GameObject& b = Make("Walker", {0.f, 0.f, 0.f});
  auto& walker = b.AddComponent<CharacterController>();
  walker.SetCenter({0.f, 1.f, 0.f});
  walker.SetRadius(0.5f);
  walker.SetHeight(2.f);
  const struct {
    glm::vec3 point, closest;
  } cases[] = {
      {{0.1f, 1.2f, 0.f}, {0.1f, 1.2f, 0.f}},  // inside
      {{3.f, 1.2f, 0.f}, {0.5f, 1.2f, 0.f}},   // beside the cylinder
      {{0.f, 5.f, 0.f}, {0.f, 2.f, 0.f}},      // above the top cap
      {{0.f, -4.f, 0.f}, {0.f, 0.f, 0.f}},     // below the bottom cap
  };
  for (const auto& c : cases) {
    // The casts give the list a single element type, and the calls go through the Collider base
    // class for both kinds.
    for (const Collider* collider : {static_cast<const Collider*>(&capsule), static_cast<const Collider*>(&walker)}) {
      const glm::vec3 got = collider->ClosestPoint(c.point);
      EXPECT_NEAR(got.x, c.closest.x, 1e-5f);
      EXPECT_NEAR(got.y, c.closest.y, 1e-5f);
      EXPECT_NEAR(got.z, c.closest.z, 1e-5f);
    }
  }
}

}  // namespace
}  // namespace physics_test

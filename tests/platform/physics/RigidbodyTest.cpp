// SPDX-License-Identifier: MIT
#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

#include "platform/CapsuleCollider.h"
#include "platform/MeshCollider.h"
#include "platform/Physics.h"
#include "tests/platform/physics/PhysicsTestScene.h"

namespace physics_test {
namespace {

// A unit cube centred on the origin, as a triangle mesh.
void Cube(std::vector<glm::vec3>& v, std::vector<std::uint32_t>& i) {
  // Corners 0 to 3 form the -Z face and 4 to 7 the +Z face, with corner n + 4 straight across from
  // corner n.
  v = {{-.5f, -.5f, -.5f}, {.5f, -.5f, -.5f}, {.5f, .5f, -.5f}, {-.5f, .5f, -.5f},
       {-.5f, -.5f, .5f},  {.5f, -.5f, .5f},  {.5f, .5f, .5f},  {-.5f, .5f, .5f}};
  // Two triangles a face, in the order -Z, +Z, bottom, top, -X, +X, 36 indices in all. The winding
  // makes the normals point outwards: 0, 2, 1 faces -Z.
  i = {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4, 3, 7, 6, 3, 6, 2, 0, 4, 7, 0, 7, 3, 1, 2, 6, 1, 6, 5};
}

// The rest height is the world y of the body's origin, not of its lowest point, so it depends on
// where the collider sits relative to the object.
struct RestCase {
  const char* name;
  std::function<void(GameObject&)> build;  // colliders (and scale) on a dynamic body
  float restHeight;
};

TEST_F(PhysicsTest, BodiesFallOntoTheFloorAndRestOnIt) {
  // Heights follow from the distance between origin and underside. Scaling by 2 turns the sphere's
  // radius 0.5 into 1, so it rests at 1. The offset box has its centre 0.5 above the origin and a
  // half height of 0.5, so its underside is level with the origin and it rests at 0.
  const RestCase cases[] = {
      {"sphere", [](GameObject& g) { g.AddComponent<SphereCollider>(0.5f); }, 0.5f},
      {"sphere scaled by 2",
       [](GameObject& g) {
         g.GetTransform().SetLocalScale(glm::vec3(2.f));
         g.AddComponent<SphereCollider>(0.5f);
       },
       1.f},
      {"tall box", [](GameObject& g) { g.AddComponent<BoxCollider>(glm::vec3(1.f, 2.f, 1.f)); }, 1.f},
      {"box with an offset centre",
       [](GameObject& g) { g.AddComponent<BoxCollider>(glm::vec3(1.f), glm::vec3(0.f, 0.5f, 0.f)); }, 0.f},
      {"capsule lying along X", [](GameObject& g) { g.AddComponent<CapsuleCollider>(0.5f, 3.f, 0); }, 0.5f},
      {"convex mesh cube",
       [](GameObject& g) {
         std::vector<glm::vec3> v;
         std::vector<std::uint32_t> i;
         Cube(v, i);
         g.AddComponent<MeshCollider>(v, i, true);
       },
       0.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own world, and the old engine is gone before the next is constructed.
    engine_.reset();
    engine_ = std::make_unique<Engine>();
    Floor();
    GameObject& body = Make("Body", {0.f, 3.f, 0.f});
    c.build(body);
    auto& rb = body.AddComponent<Rigidbody>();
    // The longest drop is 3 m, about 0.8 s of free fall, which leaves over 3 s for the body to
    // settle.
    Seconds(4.f);
    const glm::vec3 p = body.GetTransform().Position();
    EXPECT_NEAR(p.y, c.restHeight, 0.03f);
    EXPECT_NEAR(p.x, 0.f, 0.05f);
    EXPECT_NEAR(p.z, 0.f, 0.05f);
    // The right height alone could be caught in passing; the low speed shows that the body has
    // come to rest.
    EXPECT_LT(glm::length(rb.Velocity()), 0.05f);
  }
}

TEST_F(PhysicsTest, StaticTriangleMeshCarriesABall) {
  GameObject& ground = Make("Ground", {0.f, 0.f, 0.f});
  // Stretches the 2 x 2 quad to 20 x 20. Unscaled it would end at 1 and the ball at (3, 3) would
  // miss it.
  ground.GetTransform().SetLocalScale({10.f, 1.f, 10.f});
  ground.AddComponent<MeshCollider>(std::vector<glm::vec3>{{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}},
                                    std::vector<std::uint32_t>{0, 2, 1, 0, 3, 2});
  // At x = z the ball comes down on the diagonal shared by the two triangles, so the seam has to
  // carry it as well.
  GameObject& ball = Ball({3.f, 2.f, 3.f});
  Seconds(3.f);
  EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.03f);
}

TEST_F(PhysicsTest, NothingMovesWhileTimeIsStopped) {
  Floor();
  GameObject& ball = Ball({0.f, 5.f, 0.f});
  auto& rb = *ball.GetComponent<Rigidbody>();
  rb.SetVelocity({1.f, 2.f, 0.f});
  // Ten frames put the ball in mid-flight, so the pause is tested on a body that is really moving.
  Frames(10);
  const glm::vec3 position = ball.GetTransform().Position();
  const glm::vec3 velocity = rb.Velocity();
  Time::SetTimeScale(0.f);
  Frames(60);
  // Compared exactly, without a tolerance: at time scale 0 not even a tiny step may change the
  // pose or the velocity.
  EXPECT_EQ(ball.GetTransform().Position(), position);
  EXPECT_EQ(rb.Velocity(), velocity);
  Time::SetTimeScale(1.f);
  Frames(10);
  EXPECT_NE(ball.GetTransform().Position(), position);
}

// Moves its transform at a steady speed in each fixed step, as game code moves kinematic bodies.
class Mover final : public Component {
 public:
  glm::vec3 velocity{0.f};
  // Counts the fixed steps taken, so that a test can work out the exact distance without assuming
  // how many steps fit in a frame.
  int steps = 0;
  void FixedUpdate() override {
    // The pusher test expects velocity times FixedDeltaTime for each counted step, so it relies on
    // DeltaTime being the fixed step inside FixedUpdate.
    GetTransform().Translate(velocity * Time::DeltaTime());
    ++steps;
  }
};

// The pusher's front face starts at -1.5 and the crate's near face at -0.5. At 1.5 m/s the 1 m gap
// closes after about 0.67 s, leaving some 1.3 s of the 2 s run for pushing.
TEST_F(PhysicsTest, KinematicBodyFollowsItsTransformAndPushesADynamicOne) {
  Floor();
  GameObject& pusher = Make("Pusher", {-2.f, 0.5f, 0.f});
  pusher.AddComponent<BoxCollider>(glm::vec3(1.f));
  auto& kinematic = pusher.AddComponent<Rigidbody>(RigidbodyDef{.isKinematic = true});
  GameObject& crate = Make("Crate", {0.f, 0.5f, 0.f});
  crate.AddComponent<BoxCollider>(glm::vec3(1.f));
  crate.AddComponent<Rigidbody>();
  Frames(30);  // settle
  // Added only after the settling frames, so the step count and the motion both start from x = -2.
  auto& mover = pusher.AddComponent<Mover>();
  mover.velocity = {1.5f, 0.f, 0.f};
  Seconds(2.f);
  // Physics never moves a kinematic body's transform: it is exactly where the mover put it.
  EXPECT_NEAR(pusher.GetTransform().Position().x, -2.f + 1.5f * Time::FixedDeltaTime() * mover.steps, 1e-4f);
  EXPECT_EQ(pusher.GetTransform().Position().y, 0.5f);
  // Nobody sets this velocity; it has to come from the transform's movement between steps.
  EXPECT_NEAR(kinematic.Velocity().x, 1.5f, 1e-3f);
  // The pusher's front face went from -1.5 to about 1.5; the crate stays in front of it.
  EXPECT_GT(crate.GetTransform().Position().x, pusher.GetTransform().Position().x + 0.9f);
  // The crate started at 0, so passing 1 shows that it was pushed and not merely kept ahead.
  EXPECT_GT(crate.GetTransform().Position().x, 1.f);
}

TEST_F(PhysicsTest, SettingADynamicBodysTransformTeleportsIt) {
  GameObject& ball = Ball({0.f, 10.f, 0.f});
  auto& rb = *ball.GetComponent<Rigidbody>();
  rb.SetUseGravity(false);
  rb.SetVelocity({1.f, 0.f, 0.f});
  Frames(6);
  ball.GetTransform().SetPosition({20.f, 10.f, 0.f});
  // One step moves the ball from its new place by one step's travel at 1 m/s. The old simulated
  // position must not overwrite the transform first.
  OneFixedStep();
  EXPECT_NEAR(ball.GetTransform().Position().x, 20.f + 1.f * Time::FixedDeltaTime(), 1e-4f);
  // The jump of about 20 m must not be read as speed: the velocity set before the teleport
  // survives it.
  EXPECT_NEAR(rb.Velocity().x, 1.f, 1e-5f);
}

// The action runs once on a new body built from the definition, and the velocity is read after
// exactly one fixed step.
struct ForceCase {
  const char* name;
  RigidbodyDef def;
  std::function<void(Rigidbody&)> act;
  glm::vec3 velocityAfterOneStep;
};

TEST_F(PhysicsTest, ForcesChangeVelocityAsTheirModeSays) {
  // The table's expected values are worked out with this step, so the loop must set the same one
  // on each new engine.
  const float dt = 0.02f;
  const ForceCase cases[] = {
      {"force",
       {.mass = 2.f, .useGravity = false},
       [](Rigidbody& r) {
         // 1 N on 2 kg for 0.02 s gives 0.01 m/s.
         r.AddForce({1, 0, 0});
       },
       {0.5f * dt, 0, 0}},
      {"acceleration",
       {.mass = 2.f, .useGravity = false},
       [](Rigidbody& r) {
         // Mass plays no part: 1 m/s² for 0.02 s gives 0.02 m/s.
         r.AddForce({1, 0, 0}, ForceMode::Acceleration);
       },
       {dt, 0, 0}},
      {"impulse",
       {.mass = 2.f, .useGravity = false},
       [](Rigidbody& r) {
         // The step length plays no part: 1 N s on 2 kg gives 0.5 m/s.
         r.AddForce({1, 0, 0}, ForceMode::Impulse);
       },
       {0.5f, 0, 0}},
      {"velocity change",
       {.mass = 2.f, .useGravity = false},
       [](Rigidbody& r) {
         // Neither mass nor step length plays a part, so the vector is added as it is.
         r.AddForce({1, 0, 0}, ForceMode::VelocityChange);
       },
       {1.f, 0, 0}},
      {"gravity", {.mass = 2.f}, [](Rigidbody&) {}, {0, -9.81f * dt, 0}},
      {"frozen axis",
       {.mass = 2.f, .useGravity = false, .constraints = RigidbodyConstraints::FreezePositionX},
       [](Rigidbody& r) {
         // Pushed along both axes, the body may gain speed only on Y, the one that is not frozen.
         r.AddForce({1, 1, 0}, ForceMode::VelocityChange);
       },
       {0, 1.f, 0}},
      {"made dynamic, then pushed at once",
       {.mass = 2.f, .useGravity = false, .isKinematic = true},
       [](Rigidbody& r) {
         // The switch must take effect at once, before any step, or the impulse on the next line
         // would be lost. 4 N s on 2 kg gives 2 m/s.
         r.SetIsKinematic(false);
         r.AddForce({0, 0, 4}, ForceMode::Impulse);
       },
       {0, 0, 2.f}},
      {"explosion half a radius away",
       {.mass = 2.f, .useGravity = false},
       // The ball's surface is 1 from the blast (its centre 1.5): falloff 1 - 1/2.
       [](Rigidbody& r) {
         // Half of the 8 N s is left, and 4 N s on 2 kg gives 2 m/s directly away from the blast.
         r.AddExplosionForce(8.f, r.GetTransform().Position() - glm::vec3(1.5f, 0, 0), 2.f, 0.f, ForceMode::Impulse);
       },
       {2.f, 0, 0}},
      {"explosion lowered by the upwards modifier",
       {.mass = 2.f, .useGravity = false},
       // Falloff 1 - 1/2 as above: 4 N s, pushed from 1.5 below the blast, along (1, 1, 0) / sqrt 2.
       [](Rigidbody& r) {
         // The speed is again 4 / 2 = 2 m/s, but shared equally between X and Y, which makes the
         // square root of 2 on each.
         r.AddExplosionForce(8.f, r.GetTransform().Position() - glm::vec3(1.5f, 0, 0), 2.f, 1.5f, ForceMode::Impulse);
       },
       {std::sqrt(2.f), std::sqrt(2.f), 0}},
      {"explosion without a radius",
       {.mass = 2.f, .useGravity = false},
       [](Rigidbody& r) {
         // A radius of 0 means neither falloff nor a limit on reach: from 30 m away the full 8 N s
         // still acts, 8 / 2 = 4 m/s along -Z.
         r.AddExplosionForce(8.f, r.GetTransform().Position() + glm::vec3(0, 0, 30.f), 0.f, 0.f, ForceMode::Impulse);
       },
       {0, 0, -4.f}},
      {"explosion out of reach",
       {.mass = 2.f, .useGravity = false},
       [](Rigidbody& r) { r.AddExplosionForce(8.f, r.GetTransform().Position() - glm::vec3(3.f, 0, 0), 2.f); },
       {0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine_.reset();
    engine_ = std::make_unique<Engine>();
    Time::SetFixedDeltaTime(dt);
    GameObject& go = Make("Body", {0.f, 10.f, 0.f});
    go.AddComponent<SphereCollider>(0.5f);
    auto& rb = go.AddComponent<Rigidbody>(c.def);
    c.act(rb);
    OneFixedStep();
    const glm::vec3 v = rb.Velocity();
    // Checked axis by axis, so that stray velocity on an axis the case leaves at 0 also fails.
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(v[k], c.velocityAfterOneStep[k], 1e-4f) << "axis " << k;
  }
}

// A small ball at 120 m/s moves 2.4 m per fixed step, far more than a 2 cm wall is thick.
TEST_F(PhysicsTest, ContinuousModesKeepAFastSmallBodyFromPassingThroughAThinWall) {
  struct Case {
    CollisionDetectionMode mode;
    bool passes;
  };
  // In discrete mode the ball's centre goes from 4.8 to 7.2 in one step. With a radius of 0.05 it
  // touches the wall, which spans 4.99 to 5.01, at neither position, so no contact is found.
  const Case cases[] = {{CollisionDetectionMode::Discrete, true},
                        {CollisionDetectionMode::Continuous, false},
                        {CollisionDetectionMode::ContinuousDynamic, false},
                        {CollisionDetectionMode::ContinuousSpeculative, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    engine_.reset();
    engine_ = std::make_unique<Engine>();
    Physics::SetGravity({0.f, 0.f, 0.f});
    Make("Wall", {5.f, 0.f, 0.f}).AddComponent<BoxCollider>(glm::vec3(0.02f, 4.f, 4.f));
    GameObject& ball = Make("Bullet", {0.f, 0.f, 0.f});
    ball.AddComponent<SphereCollider>(0.05f);
    auto& rb = ball.AddComponent<Rigidbody>(RigidbodyDef{.mass = 0.01f, .collisionDetectionMode = c.mode});
    rb.SetVelocity({120.f, 0.f, 0.f});
    // Unhindered, the ball would fly 60 m in this time, so the side of x = 5 it ends on tells
    // clearly whether it got through.
    Seconds(0.5f);
    EXPECT_EQ(ball.GetTransform().Position().x > 5.f, c.passes) << ball.GetTransform().Position().x;
  }
}

TEST_F(PhysicsTest, BadSettingsAreRefused) {
  EXPECT_THROW(RigidbodyDef{.mass = 0.f}.Validate(), std::invalid_argument);
  EXPECT_THROW(RigidbodyDef{.drag = -1.f}.Validate(), std::invalid_argument);
  GameObject& go = Make("Body", {0.f, 0.f, 0.f});
  // NaN compares false with everything, so a plain check for mass <= 0 would let it through; it
  // has to be refused as well.
  EXPECT_THROW(go.AddComponent<Rigidbody>(RigidbodyDef{.mass = std::nanf("")}), std::invalid_argument);
  auto& rb = go.AddComponent<Rigidbody>();
  EXPECT_THROW(rb.SetMass(-2.f), std::invalid_argument);
  // A refused value leaves the former mass, here the default of 1, in place.
  EXPECT_EQ(rb.Mass(), 1.f);
  // The capsule axis runs from 0 to 2, so 3 is the first value out of range.
  EXPECT_THROW(go.AddComponent<CapsuleCollider>(0.5f, 2.f, 3), std::invalid_argument);
  // Two indices cannot make a triangle.
  EXPECT_THROW(go.AddComponent<MeshCollider>(std::vector<glm::vec3>{{0, 0, 0}}, std::vector<std::uint32_t>{0, 0}),
               std::invalid_argument);
}

TEST_F(PhysicsTest, ChildCollidersFormOneBodyWithTheirRigidbody) {
  Floor();
  GameObject& root = Make("Root", {0.f, 3.f, 0.f});
  root.AddComponent<BoxCollider>(glm::vec3(1.f));
  auto& rb = root.AddComponent<Rigidbody>();
  GameObject& arm = Make("Arm", {0.f, 0.f, 0.f});
  arm.GetTransform().SetParent(&root.GetTransform(), false);
  // The sphere spans x = 1 to 2 and the box -0.5 to 0.5. They do not overlap, so a ray or a small
  // sphere at x = 1.5 can meet only the arm.
  arm.GetTransform().SetLocalPosition({1.5f, 0.f, 0.f});
  auto& sphere = arm.AddComponent<SphereCollider>(0.5f);
  auto& armRecorder = arm.AddComponent<ContactRecorder>();
  auto& rootRecorder = root.AddComponent<ContactRecorder>();

  // The link to the parent's body is there before any step has run.
  EXPECT_EQ(sphere.AttachedRigidbody(), &rb);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({1.5f, 10.f, 0.f}, {0.f, -1.f, 0.f}, hit));
  EXPECT_EQ(hit.collider.Get(), &sphere);
  EXPECT_EQ(hit.rigidbody.Get(), &rb);
  // The sphere's centre is at y = 3 and its radius 0.5, so its top is at 3.5. The hit names the
  // child's collider but the root's body.
  EXPECT_NEAR(hit.point.y, 3.5f, 1e-3f);
  EXPECT_EQ(Physics::OverlapSphere({1.5f, 3.f, 0.f}, 0.2f), (std::vector<Collider*>{&sphere}));

  Seconds(4.f);
  // Both parts rest on the floor; the arm moved only as a part of the root.
  EXPECT_NEAR(arm.GetTransform().Position().y, 0.5f, 0.05f);
  EXPECT_NEAR(root.GetTransform().Position().y, 0.5f, 0.05f);
  EXPECT_NEAR(arm.GetTransform().LocalPosition().x, 1.5f, 1e-4f);
  // The centre of mass lies between the box and the smaller sphere.
  EXPECT_GT(rb.CenterOfMass().x, 0.f);
  // 0.75 is halfway between the two centres. The box has volume 1 and the sphere about 0.52, so
  // weighed by volume the centre falls near 0.51, on the box's side.
  EXPECT_LT(rb.CenterOfMass().x, 0.75f);
  // The arm's contact with the floor reaches both the arm and the rigidbody's object.
  EXPECT_GE(armRecorder.Count("collision-enter"), 1);
  bool rootSawArm = false;
  // The root's recorder tells its parts apart by thisCollider, which names the body's own collider
  // in the contact.
  for (const auto& c : rootRecorder.enters) rootSawArm |= c.thisCollider.Get() == &sphere;
  EXPECT_TRUE(rootSawArm);
}

// A collider belongs to the nearest body above it wherever it is moved in the hierarchy.
TEST_F(PhysicsTest, AColliderMovedInTheHierarchyJoinsTheNearestBodyAboveIt) {
  Physics::SetGravity({0.f, 0.f, 0.f});
  GameObject& outer = Make("Outer", {0.f, 0.f, 0.f});
  // Both bodies are kinematic, so nothing drifts from the origin and every step can use the same
  // ray.
  auto& outerBody = outer.AddComponent<Rigidbody>(RigidbodyDef{.isKinematic = true});
  GameObject& inner = Make("Inner", {0.f, 0.f, 0.f});
  inner.GetTransform().SetParent(&outer.GetTransform(), false);
  auto& innerBody = inner.AddComponent<Rigidbody>(RigidbodyDef{.isKinematic = true});
  GameObject& holder = Make("Holder", {0.f, 0.f, 0.f});  // no body: a plain object under Outer
  holder.GetTransform().SetParent(&outer.GetTransform(), false);
  GameObject& part = Make("Part", {0.f, 0.f, 0.f});
  auto& box = part.AddComponent<BoxCollider>(glm::vec3(1.f));
  // A null parent means the scene root, and a null owner means that the collider belongs to no
  // body.
  struct Step {
    const char* name;
    Transform* parent;
    Rigidbody* owner;
  };
  // The order matters, since each step starts from the state the last one left. The part goes from
  // one body to the other and back, out of all bodies, and in again; under the holder the search
  // must go on past a parent that has no body.
  const Step steps[] = {
      {"under the outer body's plain child", &holder.GetTransform(), &outerBody},
      {"under the inner body", &inner.GetTransform(), &innerBody},
      {"back under the plain child", &holder.GetTransform(), &outerBody},
      {"at the scene root", nullptr, nullptr},
      {"under the outer body itself", &outer.GetTransform(), &outerBody},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    part.GetTransform().SetParent(step.parent, false);
    part.GetTransform().SetLocalPosition({0.f, 0.f, 0.f});
    Frames(1);
    // The collider's own answer and the one carried by the raycast hit must agree, so a stale link
    // in either of them shows up.
    EXPECT_EQ(box.AttachedRigidbody(), step.owner);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.f, 5.f, 0.f}, {0.f, -1.f, 0.f}, hit));
    EXPECT_EQ(hit.collider.Get(), &box);
    EXPECT_EQ(hit.rigidbody.Get(), step.owner);
  }
}

// Writing a body's pose back under a moved, turned and scaled parent must not read as someone
// else moving it (which would wake it): at rest, it falls asleep.
TEST_F(PhysicsTest, ABodyRestingUnderATurnedScaledParentFallsAsleep) {
  Floor();
  GameObject& parent = Make("Parent", {3.f, 2.f, -1.f});
  parent.GetTransform().SetEulerAngles({0.f, 37.f, 0.f});
  parent.GetTransform().SetLocalScale(glm::vec3(0.5f));
  GameObject& grand = Make("Grand", {0.f, 0.f, 0.f});
  grand.GetTransform().SetParent(&parent.GetTransform(), false);
  grand.GetTransform().SetLocalEulerAngles({0.f, -70.f, 0.f});
  GameObject& box = Make("Box", {0.f, 0.f, 0.f});
  box.GetTransform().SetParent(&grand.GetTransform(), false);
  // The parent's scale halves the local height: the box starts at 2 + 0.5 * 3 = 3.5 and falls 3 m
  // before it rests at 0.5.
  box.GetTransform().SetLocalPosition({1.f, 3.f, 0.5f});
  box.AddComponent<BoxCollider>(glm::vec3(2.f));  // 1 m across at this scale
  auto& rb = box.AddComponent<Rigidbody>();
  Seconds(5.f);
  EXPECT_NEAR(box.GetTransform().Position().y, 0.5f, 0.03f);
  // Sleeping is the real check here: a rounding difference in the written-back pose, taken for an
  // outside move, would keep waking the body.
  EXPECT_TRUE(rb.IsSleeping());
}

TEST_F(PhysicsTest, NestedRigidbodiesEachKeepTheirOwnPose) {
  Floor();
  GameObject& parent = Make("Parent", {0.f, 3.f, 0.f});
  GameObject& child = Make("Child", {0.f, 0.f, 0.f});
  child.GetTransform().SetParent(&parent.GetTransform(), false);
  child.GetTransform().SetLocalPosition({2.f, 2.f, 0.f});
  // The child registers first, so a write-back in registration order would let the parent's
  // move drag the child off its own pose.
  child.AddComponent<SphereCollider>(0.5f);
  child.AddComponent<Rigidbody>();
  parent.AddComponent<SphereCollider>(0.5f);
  parent.AddComponent<Rigidbody>();
  // In 0.3 s both fall about 0.44 m, so the parent's underside, which starts at 2.5, is still well
  // clear of the floor.
  Seconds(0.3f);  // both in free fall: the child stays 2 above and 2 beside the parent
  const glm::vec3 offset = child.GetTransform().Position() - parent.GetTransform().Position();
  EXPECT_NEAR(offset.x, 2.f, 1e-3f);
  EXPECT_NEAR(offset.y, 2.f, 1e-3f);
  Seconds(3.f);
  EXPECT_NEAR(parent.GetTransform().Position().y, 0.5f, 0.03f);
  // Both end at 0.5 although the child started 2 higher: it lands on its own instead of keeping
  // its offset from the parent.
  EXPECT_NEAR(child.GetTransform().Position().y, 0.5f, 0.03f);
  EXPECT_NEAR(child.GetTransform().Position().x, 2.f, 0.03f);
}

// A small stack and a ball thrown at it, hashed frame by frame.
std::vector<float> RunStack(int frames) {
  // A local engine, destroyed on return, so two runs never exist side by side and each starts
  // afresh.
  Engine engine;
  Scene& scene = engine.ActiveScene();
  GameObject& floor = scene.CreateGameObject("Floor");
  floor.GetTransform().SetPosition({0.f, -0.5f, 0.f});
  floor.AddComponent<BoxCollider>(glm::vec3(20.f, 1.f, 20.f));
  std::vector<Transform*> bodies;
  for (int i = 0; i < 5; ++i) {
    GameObject& box = scene.CreateGameObject("Box");
    // Every other box is shifted by 0.1, and the centres are 1 apart from 0.5 up, so the boxes
    // start out just touching.
    box.GetTransform().SetPosition({0.1f * static_cast<float>(i % 2), 0.5f + static_cast<float>(i), 0.f});
    box.AddComponent<BoxCollider>(glm::vec3(1.f));
    box.AddComponent<Rigidbody>();
    bodies.push_back(&box.GetTransform());
  }
  GameObject& ball = scene.CreateGameObject("Ball");
  // Level with the centre of the third box at 2.5 but 0.2 off to the side, so the blow also turns
  // what it hits.
  ball.GetTransform().SetPosition({-4.f, 2.5f, 0.2f});
  ball.AddComponent<SphereCollider>(0.4f);
  ball.AddComponent<Rigidbody>(RigidbodyDef{.mass = 3.f}).SetVelocity({9.f, 1.f, 0.f});
  bodies.push_back(&ball.GetTransform());
  std::vector<float> trace;
  for (int f = 0; f < frames; ++f) {
    // The step is a constant and not measured time, so a run depends on nothing but the scene and
    // the frame count.
    engine.Step(1.f / 60.f);
    for (Transform* t : bodies) {
      const glm::vec3 p = t->Position();
      const glm::quat q = t->Rotation();
      // Seven floats for each body, boxes first and the ball last; the test below finds its values
      // by this layout.
      trace.insert(trace.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
    }
  }
  return trace;
}

TEST(PhysicsDeterminism, TheSameSceneSteppedTwiceGivesTheSamePoses) {
  const auto first = RunStack(240);
  const auto second = RunStack(240);
  ASSERT_EQ(first.size(), second.size());
  // Compares the raw bits, with no tolerance: even a difference in the last place, or between 0
  // and -0, counts as a failure.
  EXPECT_EQ(0, std::memcmp(first.data(), second.data(), first.size() * sizeof(float)));
  // The ball did knock the stack about: the middle box (body 2) ends well away from where it was.
  const std::size_t perFrame = 7 * 6, middleX = 2 * 7;
  // A frame holds 6 * 7 = 42 floats, so 240 frames give 10080. Body 2's x is at index 14 in the
  // first frame and at 10080 - 42 + 14 = 10052 in the last. Without this check, two runs in which
  // nothing happened would pass too.
  EXPECT_GT(std::abs(first[first.size() - perFrame + middleX] - first[middleX]), 0.3f);
}

}  // namespace
}  // namespace physics_test

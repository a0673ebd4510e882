// SPDX-License-Identifier: MIT
#include <cmath>

#include <gtest/gtest.h>

#include "platform/LayerMask.h"
#include "platform/Physics.h"
#include "tests/platform/physics/PhysicsTestScene.h"

namespace physics_test {
namespace {

// Checks which contact and trigger callbacks objects receive, when they arrive and what they
// carry, and which colliders meet at all. The tests build a small scene, attach ContactRecorder
// components, advance time with Seconds and then read the recorded counts and entries. Some
// recorders also run a handler during the stepping, which can sample poses or destroy objects at
// that moment. Tests with several cases replace the engine and rebuild the scene for each one, so
// references into the old scene must not be kept across cases.
TEST_F(PhysicsTest, CollisionEnterComesOnceAfterTheStepWithTheApproachVelocity) {
  GameObject& floor = Floor();
  auto& floorRecorder = floor.AddComponent<ContactRecorder>();
  GameObject& ball = Ball({0.f, 5.5f, 0.f});  // falls 5 m: about 9.9 m/s at impact
  auto& ballRecorder = ball.AddComponent<ContactRecorder>();
  auto& rb = *ball.GetComponent<Rigidbody>();
  float heightAtCallback = -1.f, speedAtCallback = -1.f;
  ballRecorder.onCollisionEnter = [&](const Collision&) {
    heightAtCallback = ball.GetTransform().Position().y;
    speedAtCallback = glm::length(rb.Velocity());
  };
  Seconds(3.f);

  // One enter in three seconds also shows that lying on the floor does not repeat it, and the
  // later checks rely on enters[0] being there.
  ASSERT_EQ(ballRecorder.Count("collision-enter"), 1);
  ASSERT_EQ(floorRecorder.Count("collision-enter"), 1);
  EXPECT_EQ(ballRecorder.Count("collision-exit"), 0);
  EXPECT_TRUE(ballRecorder.entries[0].inFixedStep);

  const Collision& hit = ballRecorder.enters[0];
  // The collider, gameObject and rigidbody fields describe the other side; thisCollider is the
  // recorder's own.
  EXPECT_EQ(hit.collider.Get(), floor.GetComponent<BoxCollider>());
  EXPECT_EQ(hit.gameObject.Get(), &floor);
  EXPECT_FALSE(hit.rigidbody.IsValid());  // the floor is static
  EXPECT_EQ(hit.thisCollider.Get(), ball.GetComponent<SphereCollider>());
  ASSERT_FALSE(hit.contacts.empty());
  EXPECT_NEAR(hit.contacts[0].point.y, 0.f, 0.05f);
  // The normal points from the other side towards the receiver, so it is up for the ball and down
  // for the floor.
  EXPECT_NEAR(hit.contacts[0].normal.y, 1.f, 1e-3f);
  // This is the receiver's velocity minus the other's, taken before the impact is resolved. The
  // centre falls from 5.5 to 0.5, so the speed is sqrt(2 * 9.81 * 5), about 9.9: negative for the
  // ball, positive for the floor. The tolerance leaves room for stepping in discrete time.
  EXPECT_NEAR(hit.relativeVelocity.y, -std::sqrt(2.f * 9.81f * 5.f), 0.5f);
  EXPECT_GT(hit.impulse.y, 0.f);

  // Seen from the floor: the other side is the ball's rigidbody, the normal points down.
  const Collision& seen = floorRecorder.enters[0];
  EXPECT_EQ(seen.rigidbody.Get(), &rb);
  EXPECT_NEAR(seen.contacts[0].normal.y, -1.f, 1e-3f);
  EXPECT_NEAR(seen.relativeVelocity.y, std::sqrt(2.f * 9.81f * 5.f), 0.5f);

  // Delivered after the step: the pose is written back and the solver has stopped the ball.
  EXPECT_LT(heightAtCallback, 0.6f);
  EXPECT_LT(speedAtCallback, 2.f);
}

TEST_F(PhysicsTest, AHandlerMayDestroyTheOtherSideWhichThenGetsNothingMore) {
  GameObject& floor = Floor();
  auto& floorRecorder = floor.AddComponent<ContactRecorder>();
  GameObject& ball = Ball({0.f, 2.f, 0.f});
  std::vector<std::string> ballLog;  // outlives the ball's recorder
  ball.AddComponent<ContactRecorder>().sink = &ballLog;
  // The ball is destroyed during Seconds, so afterwards only this handle may be asked about it,
  // not the reference.
  Ref<GameObject> ballRef(&ball);
  floorRecorder.onCollisionEnter = [](const Collision& c) {
    // The handle can read null if the object is already gone, hence the test before destroying.
    // The destruction happens while the contact is being delivered, which is the situation under
    // test.
    if (GameObject* other = c.gameObject.Get()) Destroy(*other);
  };
  Seconds(2.f);
  EXPECT_FALSE(ballRef.IsValid());
  EXPECT_EQ(floorRecorder.Count("collision-enter"), 1);
  // The floor, which survives, hears that the contact ended; the handle reads null.
  ASSERT_EQ(floorRecorder.Count("collision-exit"), 1);
  EXPECT_FALSE(floorRecorder.entries.back().other.IsValid());
  // The ball heard at most the enter that was delivered before the floor's handler ran.
  EXPECT_LE(ballLog.size(), 1u);
  for (const auto& kind : ballLog) EXPECT_EQ(kind, "collision-enter");
}

// Moves its transform at a steady speed in each fixed step.
class Sweeper final : public Component {
 public:
  glm::vec3 velocity{0.f};
  // Scaling by the step length makes the distance depend on time alone: 2 units per second for
  // half a second moves it by 1, however many steps that takes.
  void FixedUpdate() override { GetTransform().Translate(velocity * Time::DeltaTime()); }
};

// The blade has a collider but no rigidbody of its own, so it belongs to the hand's body, and the
// recorder on the hand must hear its trigger events.
TEST_F(PhysicsTest, ATriggerOnAKinematicBodyMovesWithItAndReportsToItsObject) {
  GameObject& post = Make("Post", {3.f, 1.f, 0.f});
  auto& postCollider = post.AddComponent<BoxCollider>(glm::vec3(0.5f, 2.f, 0.5f));
  auto& postRecorder = post.AddComponent<ContactRecorder>();
  GameObject& hand = Make("Hand", {0.f, 1.f, 0.f});
  hand.AddComponent<Rigidbody>(RigidbodyDef{.isKinematic = true});
  auto& handRecorder = hand.AddComponent<ContactRecorder>();
  GameObject& blade = Make("Blade", {0.f, 0.f, 0.f});
  blade.GetTransform().SetParent(&hand.GetTransform(), false);
  blade.GetTransform().SetLocalPosition({1.f, 0.f, 0.f});
  auto& edge = blade.AddComponent<BoxCollider>(glm::vec3(0.5f));
  edge.SetIsTrigger(true);
  hand.AddComponent<Sweeper>().velocity = {2.f, 0.f, 0.f};

  // The edge's centre starts at x = 1 with a half width of 0.25, so its front goes from 1.25 to
  // 2.25 in this half second.
  Seconds(0.5f);  // the edge reaches x = 2.25, short of the post (from 2.75)
  EXPECT_EQ(handRecorder.Count("trigger-enter"), 0);
  // The front would now be at 3.25, inside the post's span of 2.75 to 3.25, so an enter is due but
  // the edge has not passed through.
  Seconds(0.5f);
  EXPECT_EQ(edge.AttachedRigidbody(), hand.GetComponent<Rigidbody>());
  ASSERT_EQ(handRecorder.Count("trigger-enter"), 1);
  EXPECT_EQ(handRecorder.entries[0].other.Get(), &postCollider);
  ASSERT_EQ(postRecorder.Count("trigger-enter"), 1);
  EXPECT_EQ(postRecorder.entries[0].other.Get(), &edge);
  EXPECT_EQ(post.GetTransform().Position(), glm::vec3(3.f, 1.f, 0.f));  // a trigger pushes nothing
}

// A kinematic weapon (a blade under a moving kinematic root) swept through a target: contacts
// against kinematic and static colliders come only when one side asks for them, and never push.
TEST_F(PhysicsTest, KinematicContactsAreReportedOnlyWhenABodyAsksForThem) {
  enum class Target { Kinematic, Static };
  struct Case {
    const char* name;
    Target target;
    // The static target has no rigidbody to ask with, so targetAsks matters only for the kinematic
    // one.
    bool weaponAsks, targetAsks;
    int contacts;  // enters and exits on each side
  };
  const Case cases[] = {
      {"weapon asks, kinematic hitbox", Target::Kinematic, true, false, 1},
      {"hitbox asks", Target::Kinematic, false, true, 1},
      {"weapon asks, static post", Target::Static, true, false, 1},
      {"nobody asks, kinematic hitbox", Target::Kinematic, false, false, 0},
      {"nobody asks, static post", Target::Static, false, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine_.reset();
    engine_ = std::make_unique<Engine>();
    Physics::SetGravity({0.f, 0.f, 0.f});
    GameObject& target = Make("Target", {2.f, 1.f, 0.f});
    target.AddComponent<BoxCollider>(glm::vec3(0.4f, 1.f, 0.4f));
    // A static target is simply one without a rigidbody. The kinematic one gets its request
    // through the definition, while the weapon uses the setter, so both ways are exercised.
    if (c.target == Target::Kinematic)
      target.AddComponent<Rigidbody>(RigidbodyDef{.isKinematic = true, .kinematicContacts = c.targetAsks});
    auto& targetRecorder = target.AddComponent<ContactRecorder>();

    GameObject& weapon = Make("Weapon", {0.f, 1.f, 0.f});
    auto& weaponBody = weapon.AddComponent<Rigidbody>(RigidbodyDef{.isKinematic = true});
    weaponBody.SetKinematicContacts(c.weaponAsks);
    auto& weaponRecorder = weapon.AddComponent<ContactRecorder>();
    GameObject& blade = Make("Blade", {0.f, 0.f, 0.f});
    blade.GetTransform().SetParent(&weapon.GetTransform(), false);
    auto& edge = blade.AddComponent<BoxCollider>(glm::vec3(0.2f, 0.1f, 1.f));
    weapon.AddComponent<Sweeper>().velocity = {3.f, 0.f, 0.f};

    // The target spans x = 1.8 to 2.2 and the blade is 0.1 to either side of its centre, so they
    // touch while the blade's centre is between 1.7 and 2.3.
    Seconds(2.f);  // from x = 0 to 6: through the target and out again
    // Both recorders must show the same counts, even when only one body asked.
    for (const ContactRecorder* r : {&weaponRecorder, &targetRecorder}) {
      EXPECT_EQ(r->Count("collision-enter"), c.contacts);
      EXPECT_EQ(r->Count("collision-exit"), c.contacts);
      EXPECT_EQ(r->Count("trigger-enter"), 0);
    }
    EXPECT_EQ(target.GetTransform().Position(), glm::vec3(2.f, 1.f, 0.f));  // never pushed
    // Without contacts there is no first enter, and at(0) below would throw.
    if (c.contacts == 0) continue;
    const Collision& hit = weaponRecorder.enters.at(0);
    EXPECT_EQ(hit.collider.Get(), target.GetComponent<BoxCollider>());
    EXPECT_EQ(hit.thisCollider.Get(), &edge);
    EXPECT_FALSE(hit.contacts.empty());
    // Neither side can be pushed, so the contact is reported without an impulse.
    EXPECT_EQ(hit.impulse, glm::vec3(0.f));
    EXPECT_NEAR(hit.relativeVelocity.x, 3.f, 1e-3f);  // the blade's move in that step
    const Collision& seen = targetRecorder.enters.at(0);
    EXPECT_EQ(seen.rigidbody.Get(), &weaponBody);
    EXPECT_EQ(seen.collider.Get(), &edge);
    // The same motion seen from the target, hence the opposite sign.
    EXPECT_NEAR(seen.relativeVelocity.x, -3.f, 1e-3f);
  }
}

// One way for the ball's collider to leave the physics world, with its reversal where there is
// one.
struct LeaveCase {
  const char* name;
  std::function<void(GameObject& ball)> leave;
  std::function<void(GameObject& ball)> comeBack;  // null: the ball is gone for good
  // Whether the exit event's handle to the ball's collider still resolves. It does after disabling
  // or deactivating, but not after destruction.
  bool otherStillThere;
};

// The ball does not move out of the zone; its collider drops out of the world instead. The zone
// must still get exactly one exit, and a fresh enter if the collider returns.
TEST_F(PhysicsTest, AColliderLeavingTheWorldEndsItsTriggerPairs) {
  const LeaveCase cases[] = {
      {"destroyed", [](GameObject& b) { Destroy(b); }, nullptr, false},
      {"collider disabled", [](GameObject& b) { b.GetComponent<SphereCollider>()->SetEnabled(false); },
       [](GameObject& b) { b.GetComponent<SphereCollider>()->SetEnabled(true); }, true},
      {"object deactivated", [](GameObject& b) { b.SetActive(false); }, [](GameObject& b) { b.SetActive(true); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine_.reset();
    engine_ = std::make_unique<Engine>();
    Floor();
    GameObject& zone = Make("Zone", {0.f, 1.f, 0.f});
    // A box of side 2 centred at y = 1 covers heights 0 to 2, so the ball placed at 0.5 is inside
    // it from the start.
    zone.AddComponent<BoxCollider>(glm::vec3(2.f)).SetIsTrigger(true);
    auto& zoneRecorder = zone.AddComponent<ContactRecorder>();
    GameObject& ball = Ball({0.f, 0.5f, 0.f});
    ball.GetComponent<Rigidbody>()->SetUseGravity(false);  // stays put while its collider is off
    Seconds(1.f);
    // The pair must exist before the ball leaves, or the exit below would prove nothing.
    ASSERT_EQ(zoneRecorder.Count("trigger-enter"), 1);
    c.leave(ball);
    Seconds(0.5f);
    ASSERT_EQ(zoneRecorder.Count("trigger-exit"), 1);
    // The latest entry is the exit, as nothing else has been reported to the zone since the enter.
    EXPECT_EQ(zoneRecorder.entries.back().other.IsValid(), c.otherStillThere);
    if (!c.comeBack) continue;
    c.comeBack(ball);
    Seconds(0.5f);
    // Coming back counts as a new overlap: a second enter, with the number of exits still at one.
    EXPECT_EQ(zoneRecorder.Count("trigger-enter"), 2);
    EXPECT_EQ(zoneRecorder.Count("trigger-exit"), 1);
  }
}

TEST_F(PhysicsTest, ABallFallingThroughATriggerEntersAndLeavesIt) {
  Floor();
  // The trigger covers heights 2.5 to 3.5. With radius 0.5 the ball overlaps it while its centre
  // falls from 4 to 2, then goes on to rest on the floor at 0.5.
  GameObject& zone = Make("Zone", {0.f, 3.f, 0.f});
  auto& box = zone.AddComponent<BoxCollider>(glm::vec3(2.f, 1.f, 2.f));
  box.SetIsTrigger(true);
  auto& zoneRecorder = zone.AddComponent<ContactRecorder>();
  GameObject& ball = Ball({0.f, 6.f, 0.f});
  auto& ballRecorder = ball.AddComponent<ContactRecorder>();
  Seconds(3.f);
  EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.03f);  // the trigger did not stop it
  ASSERT_EQ(zoneRecorder.Count("trigger-enter"), 1);
  EXPECT_EQ(zoneRecorder.Count("trigger-exit"), 1);
  EXPECT_EQ(zoneRecorder.entries[0].other.Get(), ball.GetComponent<SphereCollider>());
  ASSERT_EQ(ballRecorder.Count("trigger-enter"), 1);
  EXPECT_EQ(ballRecorder.entries[0].other.Get(), &box);
  EXPECT_EQ(ballRecorder.Count("collision-enter"), 1);  // the floor only
  EXPECT_EQ(zoneRecorder.Count("collision-enter"), 0);
}

TEST_F(PhysicsTest, TheLayerMatrixLetsLayersPassThroughEachOther) {
  const int npc = LayerMask::NameToLayer("NPC");
  const int character = LayerMask::NameToLayer("Character");
  // Both names have to resolve to real layers, since the numbers are used to set layers and
  // address the matrix below.
  ASSERT_GE(npc, 0);
  ASSERT_GE(character, 0);
  // The third case sets the same ignored pair but leaves the ball on layer 0, so the ball still
  // lands.
  struct Case {
    const char* name;
    int ballLayer;
    bool ignore;
    bool fallsThrough;
  } cases[] = {
      {"ignored pair", npc, true, true},
      {"pair not ignored", npc, false, false},
      {"other layer", 0, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine_.reset();
    engine_ = std::make_unique<Engine>();
    Floor().SetLayer(character);
    GameObject& ball = Ball({0.f, 2.f, 0.f});
    ball.SetLayer(c.ballLayer);
    Physics::IgnoreLayerCollision(npc, character, c.ignore);
    // Read with the layers swapped, because the setting must hold for the pair in either order.
    EXPECT_EQ(Physics::GetIgnoreLayerCollision(character, npc), c.ignore);
    Seconds(2.f);
    // A ball that lands rests at 0.5, so a height below -1 can only mean that it went through the
    // floor.
    EXPECT_EQ(ball.GetTransform().Position().y < -1.f, c.fallsThrough);
  }

  // Changing the matrix, or a layer, also parts bodies that already touch.
  engine_.reset();
  engine_ = std::make_unique<Engine>();
  Floor().SetLayer(character);
  GameObject& ball = Ball({0.f, 0.5f, 0.f});
  ball.SetLayer(npc);
  Seconds(1.f);
  // The ball has to be resting on the floor first, because the point is to break a contact that
  // already exists.
  ASSERT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.03f);
  // Left at its default, the third argument means ignore.
  Physics::IgnoreLayerCollision(npc, character);
  Seconds(1.f);
  EXPECT_LT(ball.GetTransform().Position().y, -1.f);

  // This ball begins on its default layer and lands although the NPC pair is now ignored. Changing
  // its layer afterwards must drop it without another change to the matrix. It starts at x = 3,
  // away from where the first ball fell.
  GameObject& second = Ball({3.f, 0.5f, 0.f});
  Seconds(1.f);
  ASSERT_NEAR(second.GetTransform().Position().y, 0.5f, 0.03f);
  second.SetLayer(npc);
  Seconds(1.f);
  EXPECT_LT(second.GetTransform().Position().y, -1.f);
  EXPECT_THROW(Physics::IgnoreLayerCollision(32, 0), std::out_of_range);
}

}  // namespace
}  // namespace physics_test

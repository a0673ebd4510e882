// SPDX-License-Identifier: MIT
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/CharacterController.h"
#include "platform/Physics.h"
#include "tests/platform/physics/PhysicsTestScene.h"

namespace physics_test {
namespace {

/// Walks its controller at `velocity` every frame, recording whether it was grounded.
class Walker final : public Component {
 public:
  glm::vec3 velocity{0.f};
  // One entry per Update, in frame order, so back() is the state after the latest frame.
  std::vector<bool> grounded;

 protected:
  // The controller is dereferenced unchecked, so it must sit on the same object; Character() adds
  // it before the Walker.
  void Update() override { grounded.push_back(GetComponent<CharacterController>()->SimpleMove(velocity)); }
};

class CharacterControllerTest : public PhysicsTest {
 protected:
  // The floor's top at 0 spans -10..10; a wall's face is at x = 2.5.
  void Level() {
    Floor();
    // One unit thick around x = 3, the box has its near face at 3 - 0.5 = 2.5. It spans z from -10
    // to 10, so a character sliding to z = 4 still has wall beside it.
    Make("Wall", {3.f, 1.5f, 0.f}).AddComponent<BoxCollider>(glm::vec3(1.f, 3.f, 20.f));
  }
  // A controller 2 tall, radius 0.5, its feet at `feet`.
  GameObject& Character(const glm::vec3& feet, const glm::vec3& velocity) {
    GameObject& go = Make("Character", feet);
    go.AddComponent<CharacterController>();
    go.AddComponent<Walker>().velocity = velocity;
    return go;
  }
};

TEST_F(CharacterControllerTest, SimpleMoveWalksStopsAtWallsAndFalls) {
  struct Case {
    const char* name;
    glm::vec3 start, velocity;
    float seconds;
    std::function<void(const glm::vec3& feet, const std::vector<bool>& grounded)> check;
  };
  // Builds a check for one end position. The inner lambda captures by value because it runs long
  // after this call's arguments are gone.
  const auto near = [](const glm::vec3& want, float tolerance) {
    return [=](const glm::vec3& feet, const std::vector<bool>& grounded) {
      EXPECT_LT(glm::length(feet - want), tolerance) << feet.x << ", " << feet.y << ", " << feet.z;
      // Grounded every frame after it first lands.
      const auto first = std::find(grounded.begin(), grounded.end(), true);
      // Without this, a character that never landed would pass, as all_of is true for an empty
      // range.
      ASSERT_NE(first, grounded.end());
      EXPECT_TRUE(std::all_of(first, grounded.end(), [](bool g) { return g; }));
    };
  };
  // A radius of 0.5 against the face at 2.5 stops the character at x = 2, though 3 s at 2 m/s
  // would carry it 6 m. When sliding, z still gains 2 * 2 = 4 while x is held at 2. The last case
  // reaches the floor's edge at -10 after about 2.5 s, which leaves about 1.5 s to fall.
  const Case cases[] = {
      {"walks to the wall and stops there", {0.f, 0.f, 0.f}, {2.f, 0.f, 0.f}, 3.f, near({2.f, 0.f, 0.f}, 0.03f)},
      {"slides along the wall", {0.f, 0.f, 0.f}, {2.f, 0.f, 2.f}, 2.f, near({2.f, 0.f, 4.f}, 0.06f)},
      {"stands still at zero velocity", {0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, 1.f, near({0.f, 0.f, 0.f}, 0.02f)},
      {"falls onto the floor by gravity alone", {-1.f, 3.f, 1.f}, {0.f, 0.f, 0.f}, 2.f, near({-1.f, 0.f, 1.f}, 0.03f)},
      {"walks off the edge and falls",
       {0.f, 0.f, 0.f},
       {-4.f, 0.f, 0.f},
       4.f,
       [](const glm::vec3& feet, const std::vector<bool>& grounded) {
         // Half a unit beyond the edge at -10 means that the whole capsule, radius 0.5, has
         // cleared the floor.
         EXPECT_LT(feet.x, -10.5f);
         EXPECT_LT(feet.y, -3.f);
         EXPECT_FALSE(grounded.back());
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The old engine is destroyed first; assigning alone would construct the new one while the old
    // one was still alive.
    engine_.reset();
    engine_ = std::make_unique<Engine>();
    Level();
    GameObject& character = Character(c.start, c.velocity);
    Seconds(c.seconds);
    c.check(character.GetTransform().Position(), character.GetComponent<Walker>()->grounded);
  }
}

TEST_F(CharacterControllerTest, DynamicBodiesDoNotPushIt) {
  Level();
  GameObject& character = Character({0.f, 0.f, 0.f}, glm::vec3(0.f));
  // Lets the controller settle, so that the exact comparison below starts from its resting
  // position and not from its spawn point.
  Frames(10);
  const glm::vec3 standing = character.GetTransform().Position();
  // An offset of 0.2 is within the capsule's radius of 0.5, so the ball comes down on the
  // character.
  GameObject& ball = Ball({0.2f, 4.f, 0.f});
  ball.GetComponent<Rigidbody>()->SetVelocity({0.f, -10.f, 0.f});
  Seconds(2.f);
  EXPECT_EQ(character.GetTransform().Position(), standing);
  EXPECT_GT(glm::length(ball.GetTransform().Position() - glm::vec3(0.2f, 4.f, 0.f)), 1.f);  // it met the capsule
}

// A character's own parts sit inside its capsule: neither its moves nor those bodies see them.
TEST_F(CharacterControllerTest, ItsOwnPartsNeitherBlockItNorArePushedOut) {
  Level();
  // One second at 2 m/s leads from x = -2 to 0, well short of the wall, so only its own parts
  // could cut the walk short.
  GameObject& character = Character({-2.f, 0.f, 0.f}, {2.f, 0.f, 0.f});
  auto part = [&](const char* name, const glm::vec3& local, bool kinematic) -> GameObject& {
    GameObject& go = Make(name, glm::vec3(0.f));
    // Parenting comes first so that the local position is measured from the character.
    go.GetTransform().SetParent(&character.GetTransform(), false);
    go.GetTransform().SetLocalPosition(local);
    go.AddComponent<BoxCollider>(glm::vec3(0.4f));
    go.AddComponent<Rigidbody>(RigidbodyDef{.isKinematic = kinematic});
    return go;
  };
  part("Torso", {0.f, 1.2f, 0.f}, true);
  // The box is 0.4 wide, so its near face is at 0.72 - 0.2 = 0.52, just outside the radius of 0.5.
  part("Spear", {0.72f, 1.2f, 0.f}, true);  // held just ahead of the capsule
  GameObject& head = part("Head", {0.f, 1.7f, 0.f}, true);
  // Asking for kinematic contacts makes the zero count below meaningful; otherwise such contacts
  // could simply go unreported.
  head.GetComponent<Rigidbody>()->SetKinematicContacts(true);
  auto& headRecorder = head.AddComponent<ContactRecorder>();
  Seconds(1.f);
  EXPECT_NEAR(character.GetTransform().Position().x, 0.f, 0.02f);  // the whole 2 m
  EXPECT_EQ(headRecorder.Count("collision-enter"), 0);

  // A part that goes limp falls inside the capsule to the floor, where it was.
  character.GetComponent<Walker>()->velocity = glm::vec3(0.f);
  GameObject& limp = part("Limp", {0.f, 1.f, 0.f}, false);
  Seconds(1.f);
  const glm::vec3 at = limp.GetTransform().Position();
  // A box 0.4 high rests with its centre at 0.2.
  EXPECT_NEAR(at.y, 0.2f, 0.03f);
  EXPECT_LT(glm::length(glm::vec2(at.x, at.z) - glm::vec2(character.GetTransform().Position().x, 0.f)), 0.05f);
}

TEST_F(CharacterControllerTest, RayCastsMissADisabledController) {
  Floor();
  GameObject& character = Character({0.f, 0.f, 0.f}, glm::vec3(0.f));
  auto* controller = character.GetComponent<CharacterController>();
  Frames(2);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({-5.f, 1.f, 0.f}, {1.f, 0.f, 0.f}, hit));
  EXPECT_EQ(hit.collider, controller);
  // The ray runs along +X at mid-height and meets the near side of the capsule, one radius before
  // its axis.
  EXPECT_NEAR(hit.point.x, -0.5f, 0.02f);
  controller->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast({-5.f, 1.f, 0.f}, {1.f, 0.f, 0.f}, hit));
  EXPECT_FALSE(controller->Move({1.f, 0.f, 0.f}));
  EXPECT_EQ(character.GetTransform().Position(), glm::vec3(0.f));
}

// Both runs use a fresh engine and must match exactly, without a tolerance. The path covers a
// short fall and the wall: unblocked, x would go from -2 to 4, past the stop at 2.
TEST_F(CharacterControllerTest, TwoIdenticalRunsEndIdentically) {
  glm::vec3 ends[2];
  for (auto& end : ends) {
    engine_.reset();
    engine_ = std::make_unique<Engine>();
    Level();
    GameObject& character = Character({-2.f, 1.f, 0.f}, {3.f, 0.f, 1.5f});
    Seconds(2.f);
    end = character.GetTransform().Position();
  }
  EXPECT_EQ(ends[0], ends[1]);
}

}  // namespace
}  // namespace physics_test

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
  std::vector<bool> grounded;

 protected:
  void Update() override { grounded.push_back(GetComponent<CharacterController>()->SimpleMove(velocity)); }
};

class CharacterControllerTest : public PhysicsTest {
 protected:
  // The floor's top at 0 spans -10..10; a wall's face is at x = 2.5.
  void Level() {
    Floor();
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
  const auto near = [](const glm::vec3& want, float tolerance) {
    return [=](const glm::vec3& feet, const std::vector<bool>& grounded) {
      EXPECT_LT(glm::length(feet - want), tolerance) << feet.x << ", " << feet.y << ", " << feet.z;
      // Grounded every frame after it first lands.
      const auto first = std::find(grounded.begin(), grounded.end(), true);
      ASSERT_NE(first, grounded.end());
      EXPECT_TRUE(std::all_of(first, grounded.end(), [](bool g) { return g; }));
    };
  };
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
         EXPECT_LT(feet.x, -10.5f);
         EXPECT_LT(feet.y, -3.f);
         EXPECT_FALSE(grounded.back());
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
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
  Frames(10);
  const glm::vec3 standing = character.GetTransform().Position();
  GameObject& ball = Ball({0.2f, 4.f, 0.f});
  ball.GetComponent<Rigidbody>()->SetVelocity({0.f, -10.f, 0.f});
  Seconds(2.f);
  EXPECT_EQ(character.GetTransform().Position(), standing);
  EXPECT_GT(glm::length(ball.GetTransform().Position() - glm::vec3(0.2f, 4.f, 0.f)), 1.f);  // it met the capsule
}

// The bodies of a ragdoll that rides on the character (kinematic, touching, on its children, here
// sticking out of the capsule) move with it; the same body standing alone stops it.
TEST_F(CharacterControllerTest, ItsOwnChildrenNeverStopIt) {
  for (const bool child : {true, false}) {
    SCOPED_TRACE(child ? "a child's body" : "a body of its own");
    engine_.reset();
    engine_ = std::make_unique<Engine>();
    Floor();
    GameObject& character = Character({0.f, 0.f, 0.f}, {2.f, 0.f, 0.f});
    GameObject& part = Make("Part", {0.6f, 1.f, 0.f});  // sticks out of the capsule's front
    part.AddComponent<BoxCollider>(glm::vec3(0.5f));
    part.AddComponent<Rigidbody>(RigidbodyDef{.useGravity = false, .isKinematic = true});
    if (child) part.GetTransform().SetParent(&character.GetTransform(), true);
    Seconds(1.f);
    if (child) {
      EXPECT_NEAR(character.GetTransform().Position().x, 2.f, 0.05f) << "walked its full second";
      EXPECT_NEAR(part.GetTransform().Position().x, 2.6f, 0.05f) << "the part rode along";
    } else {
      EXPECT_LT(character.GetTransform().Position().x, 0.1f) << "stopped at the body in front";
    }
  }
}

TEST_F(CharacterControllerTest, RayCastsMissADisabledController) {
  Floor();
  GameObject& character = Character({0.f, 0.f, 0.f}, glm::vec3(0.f));
  auto* controller = character.GetComponent<CharacterController>();
  Frames(2);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({-5.f, 1.f, 0.f}, {1.f, 0.f, 0.f}, hit));
  EXPECT_EQ(hit.collider, controller);
  EXPECT_NEAR(hit.point.x, -0.5f, 0.02f);
  controller->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast({-5.f, 1.f, 0.f}, {1.f, 0.f, 0.f}, hit));
  EXPECT_FALSE(controller->Move({1.f, 0.f, 0.f}));
  EXPECT_EQ(character.GetTransform().Position(), glm::vec3(0.f));
}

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

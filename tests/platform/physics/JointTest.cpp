// SPDX-License-Identifier: MIT
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/CharacterJoint.h"
#include "platform/HingeJoint.h"
#include "tests/platform/physics/PhysicsTestScene.h"

namespace physics_test {
namespace {

// Checks that hinge and character joints hold their bodies together, respect angle limits and
// survive bodies changing kind or being destroyed. Block makes single bodies, Chain joins each
// link to the one before it, and Measure reduces a chain to its widest gap and sharpest bend.
// Several tests step one frame at a time and keep the worst value, since a look at the end would
// miss a brief separation. This constant turns the radians from acos and atan2 into degrees.
constexpr float kDeg = 180.f / 3.14159265f;

class JointTest : public PhysicsTest {
 protected:
  GameObject& Block(const std::string& name, const glm::vec3& position, const glm::vec3& size, bool kinematic) {
    GameObject& go = Make(name, position);
    go.AddComponent<BoxCollider>(size);
    auto& rb = go.AddComponent<Rigidbody>();
    rb.SetIsKinematic(kinematic);
    return go;
  }

  // A kinematic block at (0, 10, 0) and `links` boxes 1 long along +X, each joined to the one
  // before by a character joint at its left end, swings limited to `swing` degrees.
  std::vector<GameObject*> Chain(int links, float swing) {
    // The kinematic top takes index 0, so link i is chain[i].
    std::vector<GameObject*> chain{&Block("Top", {0.f, 10.f, 0.f}, glm::vec3(1.f, 0.2f, 0.2f), true)};
    for (int i = 1; i <= links; ++i) {
      GameObject& link =
          Block("Link" + std::to_string(i), {static_cast<float>(i), 10.f, 0.f}, glm::vec3(1.f, 0.2f, 0.2f), false);
      // Drag damps the swinging, so the chain calms down within the frames the tests allow.
      link.GetComponent<Rigidbody>()->SetAngularDrag(1.f);
      auto& joint = link.AddComponent<CharacterJoint>();
      // Link i is centred at x = i and is 1 long, so its left end at i - 0.5 meets the right end
      // of the one before, (i - 1) + 0.5. The joint starts without a gap.
      joint.SetAnchor({-0.5f, 0.f, 0.f});
      joint.SetAxis({1.f, 0.f, 0.f});
      joint.SetSwing1Limit(swing);
      joint.SetSwing2Limit(swing);
      // back() is still the previous link here; appending this one first would join it to itself.
      joint.SetConnectedBody(chain.back()->GetComponent<Rigidbody>());
      chain.push_back(&link);
    }
    return chain;
  }

  // Largest gap between a link's left end and its parent's right end, and largest angle
  // between their long axes (degrees).
  static void Measure(const std::vector<GameObject*>& chain, float& gap, float& swing) {
    gap = 0.f;
    swing = 0.f;
    // Starts at 1 because the top has nothing before it.
    for (std::size_t i = 1; i < chain.size(); ++i) {
      const Transform& child = chain[i]->GetTransform();
      const Transform& parent = chain[i - 1]->GetTransform();
      gap =
          std::max(gap, glm::length(child.TransformPoint({-0.5f, 0.f, 0.f}) - parent.TransformPoint({0.5f, 0.f, 0.f})));
      const float c = glm::dot(child.Rotation() * glm::vec3(1, 0, 0), parent.Rotation() * glm::vec3(1, 0, 0));
      // Rounding can push the dot product of two unit vectors slightly past 1, where acos gives
      // NaN. std::max would then keep the old swing and the bad value would go unnoticed, hence
      // the clamp.
      swing = std::max(swing, std::acos(std::clamp(c, -1.f, 1.f)) * kDeg);
    }
  }
};

TEST_F(JointTest, HingeKeepsItsAnchorAndRespectsItsLimitsWhenPushed) {
  struct Case {
    const char* name;
    bool useLimits;
    float restAngle;  // degrees about Z once settled (the free door still swings: none)
  };
  // The free door's NAN is never compared; that case takes the other branch at the end.
  const Case cases[] = {{"limited to 30 degrees", true, -30.f}, {"free", false, NAN}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine_.reset();
    engine_ = std::make_unique<Engine>();
    GameObject& frame = Block("Frame", {0.f, 5.f, 0.f}, glm::vec3(1.f), true);
    GameObject& door = Block("Door", {1.f, 5.f, 0.f}, glm::vec3(1.f, 0.2f, 0.2f), false);
    door.GetComponent<Rigidbody>()->SetAngularDrag(3.f);
    auto& hinge = door.AddComponent<HingeJoint>();
    // The door is 1 long and centred at x = 1, so this anchor is at x = 0.5, on the face of the
    // frame.
    hinge.SetAnchor({-0.5f, 0.f, 0.f});
    hinge.SetAxis({0.f, 0.f, 1.f});
    hinge.SetUseLimits(c.useLimits);
    // The limits are set in both cases, so only SetUseLimits decides whether they act.
    hinge.SetMinLimit(-30.f);
    hinge.SetMaxLimit(30.f);
    hinge.SetConnectedBody(frame.GetComponent<Rigidbody>());
    float worstGap = 0.f, lowest = 0.f;
    // The push lasts 60 frames and the other 180 give the door time to settle.
    for (int i = 0; i < 240; ++i) {
      const Transform& t = door.GetTransform();
      // Pushed down hard at the free end for the first second.
      if (i < 60) door.GetComponent<Rigidbody>()->AddForceAtPosition({0.f, -30.f, 0.f}, t.TransformPoint({0.5f, 0, 0}));
      Frames(1);
      // The frame is kinematic and stays put, so the hinge point can be written as a fixed world
      // position.
      worstGap = std::max(worstGap, glm::length(t.TransformPoint({-0.5f, 0.f, 0.f}) - glm::vec3(0.5f, 5.f, 0.f)));
      const glm::vec3 along = t.Rotation() * glm::vec3(1.f, 0.f, 0.f);
      // The angle of the door's long axis about Z: 0 is level and negative is down, so the minimum
      // records the deepest swing.
      lowest = std::min(lowest, std::atan2(along.y, along.x) * kDeg);
    }
    EXPECT_TRUE(hinge.IsJoined());
    EXPECT_LT(worstGap, 0.08f);
    const glm::vec3 along = door.GetTransform().Rotation() * glm::vec3(1.f, 0.f, 0.f);
    if (c.useLimits) {
      // Gravity keeps the limited door against its lower stop, so it comes to rest near -30.
      EXPECT_NEAR(std::atan2(along.y, along.x) * kDeg, c.restAngle, 5.f);
      EXPECT_GT(lowest, -30.f - 5.f);
    } else {
      EXPECT_LT(lowest, -80.f);  // the push takes it well past where the limits hold
    }
  }
}

TEST_F(JointTest, ConeTwistChainFallsStaysJoinedAndKeepsItsSwingLimit) {
  const auto chain = Chain(3, 30.f);
  float worstGap = 0.f, worstSwing = 0.f;
  for (int i = 0; i < 180; ++i) {
    Frames(1);
    float gap, swing;
    Measure(chain, gap, swing);
    worstGap = std::max(worstGap, gap);
    worstSwing = std::max(worstSwing, swing);
  }
  // The last link starts at y = 10. With each joint bent by its full 30 degrees, the links lie at
  // 30, 60 and 90 degrees, which lowers the last centre by about 0.5 + 0.87 + 0.5 = 1.87, to about
  // 8.13.
  EXPECT_LT(chain.back()->GetTransform().Position().y, 8.5f);  // it drooped
  EXPECT_LT(worstGap, 0.05f);
  EXPECT_LT(worstSwing, 30.f + 8.f);
  EXPECT_GT(worstSwing, 20.f);  // the limit is what held it
}

TEST_F(JointTest, JoinedBodiesDoNotCollideWithEachOther) {
  // The second block overlaps the first: colliding, they would be thrown apart.
  GameObject& a = Block("A", {0.f, 5.f, 0.f}, glm::vec3(1.f), true);
  // Both blocks are 1 wide with centres 0.6 apart, so they overlap by 0.4.
  GameObject& b = Block("B", {0.6f, 5.f, 0.f}, glm::vec3(1.f), false);
  auto& recorder = b.AddComponent<ContactRecorder>();
  auto& joint = b.AddComponent<CharacterJoint>();
  // Connected before the first frame, so the overlapping pair is never stepped without its joint.
  joint.SetConnectedBody(a.GetComponent<Rigidbody>());
  Frames(60);
  EXPECT_EQ(recorder.Count("collision-enter"), 0);
  EXPECT_LT(glm::length(b.GetTransform().Position() - glm::vec3(0.6f, 5.f, 0.f)), 0.05f);
}

TEST_F(JointTest, ChainStaysJoinedWhenItsBodiesSwitchKind) {
  Floor();
  const auto chain = Chain(3, 30.f);
  Frames(60);
  chain[0]->GetComponent<Rigidbody>()->SetIsKinematic(false);  // the whole chain drops
  chain[2]->GetComponent<Rigidbody>()->SetIsKinematic(true);   // and a middle link holds still
  const glm::vec3 held = chain[2]->GetTransform().Position();
  Frames(60);
  // A kinematic body is moved neither by gravity nor by its joints, so it must stay practically
  // fixed although its neighbours pull on it.
  EXPECT_LT(glm::length(chain[2]->GetTransform().Position() - held), 1e-4f);
  chain[2]->GetComponent<Rigidbody>()->SetIsKinematic(false);
  float worstGap = 0.f;
  for (int i = 0; i < 180; ++i) {
    Frames(1);
    float gap, swing;
    Measure(chain, gap, swing);
    worstGap = std::max(worstGap, gap);
  }
  EXPECT_LT(chain[0]->GetTransform().Position().y, 1.f);  // on the floor
  EXPECT_LT(worstGap, 0.1f);
  // Switching a body's kind must leave its joints connected, not merely close together.
  for (std::size_t i = 1; i < chain.size(); ++i) EXPECT_TRUE(chain[i]->GetComponent<CharacterJoint>()->IsJoined());
}

TEST_F(JointTest, JointWhoseBodyIsDestroyedFirstLeavesTheWorldCleanly) {
  struct Case {
    const char* name;
    std::function<void(std::vector<GameObject*>&)> destroy;
    // Lists only links whose object and joint still exist after the destruction, because the check
    // dereferences both. Link 1 is therefore absent when its object is destroyed, and link 3 when
    // its joint is.
    std::vector<std::pair<int, bool>> joined;  // link, whether its joint still joins afterwards
  };
  // A link's body carries its own joint and is also what the next link hangs on. Removing the body
  // of link 2 therefore ends the joints of links 2 and 3, while link 1 keeps its own.
  const Case cases[] = {
      {"connected object", [](auto& chain) { Destroy(*chain[1]); }, {{2, false}, {3, true}}},
      {"own rigidbody",
       [](auto& chain) { Destroy(*chain[2]->template GetComponent<Rigidbody>()); },
       {{1, true}, {2, false}, {3, false}}},
      {"the joint itself",
       [](auto& chain) { Destroy(*chain[3]->template GetComponent<CharacterJoint>()); },
       {{1, true}, {2, true}}},
      {"kinematic top", [](auto& chain) { Destroy(*chain[0]); }, {{1, false}, {2, true}, {3, true}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine_.reset();
    engine_ = std::make_unique<Engine>();
    Floor();
    auto chain = Chain(3, 30.f);
    Frames(30);
    c.destroy(chain);
    // Keeps stepping after the destruction, so that the world has to run on without the removed
    // body or joint.
    Frames(60);
    for (const auto& [link, joined] : c.joined)
      EXPECT_EQ(chain[static_cast<std::size_t>(link)]->GetComponent<CharacterJoint>()->IsJoined(), joined) << link;
  }
}

TEST_F(JointTest, TwoIdenticalRunsEndIdentically) {
  std::vector<glm::vec3> runs[2];
  for (auto& run : runs) {
    engine_.reset();
    engine_ = std::make_unique<Engine>();
    Floor();
    const auto chain = Chain(3, 30.f);
    Frames(30);
    // Releasing the top midway brings a change of kind and the fall of the whole chain into the
    // comparison, which is exact for every link.
    chain[0]->GetComponent<Rigidbody>()->SetIsKinematic(false);
    Frames(120);
    for (auto* link : chain) run.push_back(link->GetTransform().Position());
  }
  EXPECT_EQ(runs[0], runs[1]);
}

}  // namespace
}  // namespace physics_test

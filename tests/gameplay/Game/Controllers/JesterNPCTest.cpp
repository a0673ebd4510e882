// SPDX-License-Identifier: MIT
// The bonus finale's jester in a level of the tests' own, through the real level installer,
// camera, slow motion and physics: activated, it asks for the timing-tap minigame; the result
// knocks it down and, a quarter of a second later, launches its chest with a force from the
// smallest to the largest one, and the camera follows the body in slow time that stays slow.
// Hits on it do nothing, and it never attacks or slows time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Signals/ShowTimingTapMinigameSignal.h"
#include "foundation/Signals/SlowMotionStatusSignal.h"
#include "foundation/Signals/StartGameSignal.h"
#include "foundation/Signals/TimingTapCompleteSignal.h"
#include "gameplay/Game/Controllers/CameraController.h"
#include "gameplay/Game/Controllers/JesterNPC.h"
#include "platform/Assets.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "tests/gameplay/Game/Controllers/NpcLevelFixture.h"

namespace npc_test {
namespace {

using Game::Controllers::JesterNPC;

constexpr const char* kJester = "Game/Characters/TestJester";
constexpr float kMinPush = 300.f;
constexpr float kMaxPush = 900.f;
const glm::vec3 kPushPoint{0.f, 0.6f, 0.8f};

/// Records a body's velocity in the Update phase of each frame, after the physics steps and
/// before the tweens (among them the launch) run.
class VelocityProbe final : public platform::Component {
 public:
  platform::Ref<platform::Rigidbody> body;
  glm::vec3 velocity{0.f};
  void Update() override {
    if (auto* b = body.Get()) velocity = b->Velocity();
  }
};

class JesterNPCTest : public NpcLevelTest {
 protected:
  void SetUp() override {
    NpcLevelTest::SetUp();
    // The jester's template: the character's body with the jester's component on its root.
    std::string text = platform::Assets::ReadText(std::string("Resources/") + kNpc + ".prefab.json");
    const std::string from = R"({"$type": "Game.Controllers.HostileNPC", )";
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos);
    text.replace(
        at, from.size(),
        R"({"$type": "Game.Controllers.JesterNPC", "rigidbodyRibCage": {"$ref": "torso", "component": "Platform.Rigidbody"}, "jesterPushPoint": [0, 0.6, 0.8], "minPushForce": 300, "maxPushForce": 900, )");
    test_support::WriteFile(dir_ / "assets/Resources" / (std::string(kJester) + ".prefab.json"), text);
    subscriptions_.push_back(
        Bus().SubscribeScoped<Signals::ShowTimingTapMinigameSignal>([this] { ++minigamesAskedFor_; }));
    subscriptions_.push_back(Bus().SubscribeScoped<Signals::SlowMotionStatusSignal>(
        [this](const Signals::SlowMotionStatusSignal&) { ++slowMotionStatuses_; }));
  }

  /// Opens a level whose first point lists the jester, placed `distance` m in front of the
  /// player, and starts the play.
  JesterNPC& OpenAndStart(float distance) {
    OpenLevel({Place("jester", kJester, {0.f, 0.f, distance}, R"([{"component": "Game.Controllers.JesterNPC",
                     "values": {"behaviourData": {"idleDurationOnActivation": 0}}}])")},
              {"jester"});
    auto& jester = *scene_->Find("jester")->GetComponent<JesterNPC>();
    Frames(1);
    Bus().Fire(Signals::StartGameSignal{});
    return jester;
  }

  Game::Levels::RoutePoint& Point() { return *scene_->Find("Point0")->GetComponent<Game::Levels::RoutePoint>(); }

  int minigamesAskedFor_ = 0;
  int slowMotionStatuses_ = 0;
};

// The minigame's result sets the push: 0 the smallest force, 1 the largest, 0.5 their mean. The
// chest's velocity jumps by force / mass along the push vector at the launch, 0.25 s of game time
// after the knock-down; the camera then follows the body and time stays slow.
TEST_F(JesterNPCTest, TheTapResultSetsThePushFromTheSmallestToTheLargestForce) {
  struct Case {
    float value;
    float force;
  };
  for (const Case& c : {Case{0.f, kMinPush}, Case{0.5f, (kMinPush + kMaxPush) / 2.f}, Case{1.f, kMaxPush}}) {
    SCOPED_TRACE(c.value);
    minigamesAskedFor_ = 0;
    eliminated_.clear();
    JesterNPC& jester = OpenAndStart(6.f);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(jester.IsInitialized());
    EXPECT_EQ(minigamesAskedFor_, 1) << "activated, it asks for the minigame";
    EXPECT_TRUE(jester.IsListeningForTimingTap());
    Frames(30);
    EXPECT_LT(glm::distance(jester.Position(), glm::vec3(0.f, 0.f, 6.f)), 1e-3f) << "it never runs in";

    platform::Rigidbody& chest = *jester.rigidbodyRibCage;
    auto& probe = scene_->CreateGameObject("Probe").AddComponent<VelocityProbe>();
    probe.body = &chest;
    glm::vec3 before{0.f}, after{0.f};
    double launchedAt = -1.0;
    int launches = 0;
    auto launched = jester.OnNPCHitted.SubscribeScoped([&] {
      ++launches;
      before = probe.velocity;
      after = chest.Velocity();
      launchedAt = platform::Time::GameTime();
    });

    const double tapAt = platform::Time::GameTime();
    Bus().Fire(Signals::TimingTapCompleteSignal{c.value});
    EXPECT_FALSE(jester.IsAlive()) << "knocked down at once";
    EXPECT_FALSE(jester.IsListeningForTimingTap());
    EXPECT_EQ(eliminated_.size(), 1u) << "it counts as an elimination";
    EXPECT_EQ(Point().TriggersLeftToActivate(), 1) << "the route point is never told";
    EXPECT_FALSE(chest.IsKinematic()) << "a ragdoll";
    Bus().Fire(Signals::TimingTapCompleteSignal{1.f});  // a second result finds nobody listening

    ASSERT_TRUE(RunUntil([&] { return launches > 0; }, 60));
    EXPECT_NEAR(launchedAt - tapAt, JesterNPC::kPushDelaySeconds, test_support::kFrame + 1e-4);
    EXPECT_NEAR(jester.LastPushForce(), c.force, 1e-4f);
    const glm::vec3 impulse = (after - before) * chest.Mass();
    EXPECT_NEAR(impulse.x, kPushPoint.x * c.force, 1e-2f);
    EXPECT_NEAR(impulse.y, kPushPoint.y * c.force, 1e-2f);
    EXPECT_NEAR(impulse.z, kPushPoint.z * c.force, 1e-2f);

    // The camera follows the flying body in slow time, and nothing brings time back.
    auto& camera = context_->Container().Resolve<Game::Controllers::CameraController>();
    const glm::vec3 cameraAtLaunch = camera.GetTransform().Position();
    EXPECT_FLOAT_EQ(platform::Time::TimeScale(), 0.2f);
    Frames(180);
    EXPECT_EQ(launches, 1);
    EXPECT_FLOAT_EQ(platform::Time::TimeScale(), 0.2f) << "the jester's own death does not undo the slow motion";
    EXPECT_EQ(TimeScale().InitiatorCount(), 0u);
    EXPECT_GT(chest.GetTransform().Position().z, 6.5f) << "launched along the push";
    if (c.force == kMaxPush) {
      EXPECT_GT(camera.GetTransform().Position().z, cameraAtLaunch.z + 0.1f) << "the camera trails the body";
    }
    EXPECT_TRUE(jester.GetGameObject().ActiveInHierarchy()) << "the body is never removed";
    ASSERT_NO_FATAL_FAILURE(UnloadLevel());
  }
}

// A swipe through the jester standing right in front of the player does nothing: it stays on its
// feet and unhurt, never steps back, attacks or slows time, and its point is not told.
TEST_F(JesterNPCTest, HitsOnTheJesterDoNothingAndItNeverAttacksOrSlowsTime) {
  JesterNPC& jester = OpenAndStart(1.5f);
  ASSERT_FALSE(HasFatalFailure());
  Frames(2);
  for (const bool canHit : {true, false}) {
    SwungWeapon("Game/Weapons/Bat", jester.LookAtPosition() + glm::vec3(0.f, 0.3f, 0.f), canHit);
    Frames(40);
  }
  jester.ProcessDeadZoneHit();
  Frames(300);
  EXPECT_TRUE(jester.IsAlive());
  EXPECT_FALSE(jester.BehaviourData().startHitReaction);
  EXPECT_EQ(hitReactions_, 0);
  EXPECT_TRUE(eliminated_.empty());
  EXPECT_EQ(playerDeaths_, 0) << "it never attacks";
  EXPECT_EQ(TimeScale().InitiatorCount(), 0u);
  EXPECT_EQ(slowMotionStatuses_, 0);
  EXPECT_FLOAT_EQ(platform::Time::TimeScale(), 1.f);
  EXPECT_EQ(Point().TriggersLeftToActivate(), 1);
  EXPECT_TRUE(jester.IsListeningForTimingTap()) << "still waiting for the minigame";
}

}  // namespace
}  // namespace npc_test

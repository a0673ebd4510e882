// SPDX-License-Identifier: MIT
// The melee characters' shared behaviour on the character template, in a level of the tests'
// own run by the real level installer, with the real animator controller and physics: when a
// character runs and when it attacks, the ground under it, the blow of its attack, the hit
// reaction after a push and slow motion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "foundation/Signals/RevivePlayerSignal.h"
#include "gameplay/AnimatorBehaviours/AttackFinishedAnimatorBehavior.h"
#include "gameplay/AnimatorBehaviours/HitReactionAnimatorBehaviour.h"
#include "platform/Animator.h"
#include "platform/Time.h"
#include "tests/gameplay/Game/Controllers/NpcLevelFixture.h"

namespace npc_test {
namespace {

using Game::Weapon::EHitType;

/// A push without swipe on the character's torso, as the weapon gives it at rest.
void Push(HostileNPC& npc) {
  auto* torso = npc.hitboxes.front().Get();
  // An ASSERT leaves only this helper, not the test that called it, so a failure here is recorded
  // while the caller runs on without the push having been given.
  ASSERT_NE(torso, nullptr);
  torso->Hit(torso->GetTransform().Position(), 0.f, EHitType::WeaponWithoutSwipe, glm::vec3(0.f, 0.f, -1.f));
}

bool InState(const HostileNPC& npc, std::string_view state) {
  return npc.Animator()->GetCurrentAnimatorStateInfo().IsName(state);
}

// The player is taken to stand at the world origin. The distance is three-dimensional, so a
// difference in height counts too.
float DistanceToPlayer(HostileNPC& npc) { return glm::distance(npc.Position(), glm::vec3(0.f)); }

class HostileNpcBehaviourTest : public NpcLevelTest {};

TEST_F(HostileNpcBehaviourTest, WithinTheApproachDistanceItAttacksAndBeyondItRuns) {
  struct Case {
    const char* id;
    glm::vec3 position;
    bool attacks;
  };
  // The two stand on opposite sides of the player, so neither is in the other's way. At exactly 2
  // m it must attack, which makes the limit inclusive; one centimetre more and it must run.
  const Case cases[] = {{"exactly2", {0.f, 0.f, 2.f}, true}, {"beyond2", {0.f, 0.f, -2.01f}, false}};
  std::vector<std::string> entries;
  for (const auto& c : cases)
    entries.push_back(Place(c.id, kNpc, c.position, NpcValues(R"("behaviourData": {"idleDurationOnActivation": 0})")));
  ASSERT_NO_FATAL_FAILURE(OpenLevel(entries, {}));
  Frames(1);
  // No route point is given any character here, so the test starts each one by hand.
  for (const auto& c : cases) Npc(c.id).Initialize();
  Frames(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    HostileNPC& npc = Npc(c.id);
    // One frame after the start the choice is already made, and exactly one of the two flags is
    // set.
    EXPECT_EQ(npc.BehaviourData().isAttacking, c.attacks);
    EXPECT_EQ(npc.BehaviourData().isMoving, !c.attacks);
    EXPECT_EQ(npc.Animator()->GetBool(Game::Controllers::HostileNpcBehaviour::IsRunning()), !c.attacks);
  }
  // The runner needs to cover only a little over 0.01 m to pass below 2 m, so a third of a second
  // is ample.
  Frames(20);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    HostileNPC& npc = Npc(c.id);
    if (c.attacks) {
      EXPECT_TRUE(InState(npc, "Attack1") || InState(npc, "Attack2"));
      // The comparison is exact on purpose: an attacking character must not drift at all, not even
      // by what its animation might move.
      EXPECT_EQ(npc.Position(), c.position) << "it stands where it attacks";
      const glm::vec3 facing = npc.GetTransform().Forward();
      // It stands at positive z with the player at the origin, so facing the player means a
      // forward of (0, 0, -1).
      EXPECT_NEAR(facing.z, -1.f, 1e-4f) << "it faces the player";
    } else {
      EXPECT_TRUE(InState(npc, "Run"));
      EXPECT_LT(DistanceToPlayer(npc), 2.f) << "it ran into reach";
    }
  }
}

// The ground ray starts a little above the feet: a floor the feet sink into still counts.
TEST_F(HostileNpcBehaviourTest, WithoutGroundWithinReachItDiesAtItsFirstStepAfterIdling) {
  struct Case {
    const char* id;
    float floorTop;  // below the feet at 0; none for nothing under it
    bool hasFloor;
    bool survives;
  };
  // The reach ends between 19.5 m and 20.5 m below the feet. A floor top at 0.05 lies above the
  // feet, so a ray starting exactly at them would begin inside the floor.
  const Case cases[] = {{"onFloor", 0.f, true, true},
                        {"sunkIntoFloor", 0.05f, true, true},
                        {"groundFarBelow", -19.5f, true, true},
                        {"groundBeyondReach", -20.5f, true, false},
                        {"nothingBelow", 0.f, false, false}};
  std::vector<std::string> entries;
  // Must stay equal to the idle duration written in the placement values below, because the
  // waiting time is worked out from it.
  const float idle = 0.3f;
  for (std::size_t i = 0; i < std::size(cases); ++i)
    entries.push_back(Place(cases[i].id, kNpc, {-8.f + 4.f * static_cast<float>(i), 0.f, 12.f},
                            NpcValues(R"("behaviourData": {"idleDurationOnActivation": 0.3})")));
  ASSERT_NO_FATAL_FAILURE(OpenLevel(entries, {}, false));
  // Each box is 1 m high, so its centre goes half a metre below the wanted top: a top at -19.5
  // gives a centre at -20. The columns are 4 m apart and the boxes 1 m wide, so no character finds
  // its neighbour's ground.
  for (std::size_t i = 0; i < std::size(cases); ++i)
    if (cases[i].hasFloor)
      Box("Ground", {-8.f + 4.f * static_cast<float>(i), cases[i].floorTop - 0.5f, 12.f}, {1.f, 1.f, 1.f});
  Frames(1);
  for (const auto& c : cases) Npc(c.id).Initialize();
  const double start = platform::Time::GameTime();
  // Stops on the first frame past 0.27 s, just before the idle of 0.3 s ends. All must still be
  // alive, those without ground included, since the ground matters only from the first step. The
  // three frames after that, 0.05 s, carry them past the end of the idle.
  ASSERT_TRUE(RunUntil([&] { return platform::Time::GameTime() - start > idle - 0.03; }));
  for (const auto& c : cases) EXPECT_TRUE(Npc(c.id).IsAlive()) << c.id << " idles";
  Frames(3);
  for (const auto& c : cases) EXPECT_EQ(Npc(c.id).IsAlive(), c.survives) << c.id;
  EXPECT_EQ(eliminated_.size(), 2u);
}

TEST_F(HostileNpcBehaviourTest, APlayerWhoDoesNothingDiesOnceAtTheBlowOfTheFirstAttack) {
  ASSERT_NO_FATAL_FAILURE(OpenLevel({Place("npc", kNpc, {0.f, 0.f, 4.f})}, {"npc"}));
  HostileNPC& npc = Npc("npc");
  Frames(1);
  npc.Initialize();
  float progressAtDeath = -1.f;
  ASSERT_TRUE(RunUntil(
      [&] {
        // The condition runs between frames, so this reads the attack's progress on the first
        // frame that shows the death. The starting value of -1 marks that nothing has been read
        // yet.
        if (playerDeaths_ > 0 && progressAtDeath < 0.f)
          progressAtDeath = npc.Animator()->GetCurrentAnimatorStateInfo().normalizedTime;
        return playerDeaths_ > 0;
      },
      600));
  EXPECT_TRUE(InState(npc, "Attack1") || InState(npc, "Attack2"));
  EXPECT_GE(progressAtDeath, npc.BehaviourData().meleeAttackDamagePoint);
  // The blow lands on the first frame at or past the damage point, so it may come late by one
  // frame's progress but not by much more.
  EXPECT_LT(progressAtDeath, npc.BehaviourData().meleeAttackDamagePoint + 0.1f);
  EXPECT_FALSE(Player().IsAlive());
  // Counted in frames and not in game time, since game time stands still once the death has paused
  // the game.
  Frames(120);
  EXPECT_EQ(playerDeaths_, 1);
  EXPECT_EQ(platform::Time::TimeScale(), 0.f) << "the death paused the game";
}

// The attack progress the attack states report, fed to the hook's event as the animator would.
TEST_F(HostileNpcBehaviourTest, TheBlowLandsOncePerAttackAtItsDamagePoint) {
  struct Case {
    const char* name;
    std::vector<float> progress;
    bool pushAtStart;  // a push without swipe before the first report
    int deaths;
    bool attackingAfter;
  };
  // The damage point lies above 0.34 and at or below 0.35. A progress of 1 or more ends the
  // attack, so a single report of 1.2 must both land the blow and finish it. In the looping case
  // the reports after 1.3 come when the attack is already over and must change nothing.
  const Case cases[] = {
      {"a whole attack", {0.f, 0.2f, 0.34f, 0.35f, 0.6f, 1.f}, false, 1, false},
      {"a jump from 0.3 to 1.2 lands and ends it", {0.f, 0.3f, 1.2f}, false, 1, false},
      {"a looping attack blows once", {0.f, 0.5f, 0.9f, 1.3f, 1.5f, 2.4f}, false, 1, false},
      {"stopped before the damage point", {0.f, 0.2f, 0.34f}, false, 0, true},
      {"a push during the wind-up prevents it", {0.f, 0.2f, 0.5f, 0.9f}, true, 0, true},
  };
  // From 20 m away the character cannot start an attack of its own during the test. The blows
  // still land, as the progress reports alone decide them and not the distance.
  ASSERT_NO_FATAL_FAILURE(OpenLevel({Place("npc", kNpc, {0.f, 0.f, 20.f})}, {"npc"}));
  HostileNPC& npc = Npc("npc");
  Frames(1);
  npc.Initialize();
  auto& data = npc.BehaviourData();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    playerDeaths_ = 0;
    // One character serves all the cases, so every flag the blow depends on is set afresh. No
    // frames run between the reports, so its own update cannot change them in between.
    data.isAttacking = true;
    data.hasDealtDamage = false;
    data.startHitReaction = c.pushAtStart;
    data.ignoreAttack = false;
    for (const float p : c.progress) AttackFinishedAnimatorBehavior::OnAttackAnimationProgressed()(npc, p);
    EXPECT_EQ(playerDeaths_, c.deaths);
    EXPECT_EQ(data.isAttacking, c.attackingAfter);
    // A dead player takes no blow, so the next case needs a living one.
    if (playerDeaths_ > 0) Bus().Fire(Signals::RevivePlayerSignal{});
  }
  // A dead player takes no blow.
  playerDeaths_ = 0;
  // Assigns through the reference, so the character's own data returns to its defaults, the
  // template's values included.
  data = {};
  data.isAttacking = true;
  AttackFinishedAnimatorBehavior::OnAttackAnimationProgressed()(npc, 0.f);
  // The death falls between the two reports: the attack began on a living player, and 0.5 would
  // otherwise land the blow.
  Bus().Fire(Signals::PlayerDeathSignal{});
  AttackFinishedAnimatorBehavior::OnAttackAnimationProgressed()(npc, 0.5f);
  EXPECT_EQ(playerDeaths_, 1) << "only the death fired by the test";
}

TEST_F(HostileNpcBehaviourTest, APushMakesItStepBackFromWhereItWasAndItComesBackAfterwards) {
  ASSERT_NO_FATAL_FAILURE(OpenLevel(
      {Place("npc", kNpc, {0.f, 0.f, 7.f}, NpcValues(R"("behaviourData": {"idleDurationOnActivation": 0})"))}, {}));
  HostileNPC& npc = Npc("npc");
  Frames(1);
  npc.Initialize();
  auto& data = npc.BehaviourData();
  ASSERT_TRUE(RunUntil([&] { return DistanceToPlayer(npc) < 4.f; }));
  EXPECT_TRUE(npc.InSlowmoArea()) << "it came within 5 m";
  EXPECT_EQ(TimeScale().InitiatorCount(), 1u);

  Push(npc);
  const glm::vec3 pushedAt = npc.Position();
  EXPECT_EQ(npc.StartHitReactionPosition(), pushedAt);
  // The push only notes the request and the place; the behaviour takes it up in its next update,
  // which is why the reaction is counted one frame later.
  EXPECT_TRUE(data.startHitReaction);
  Frames(1);
  EXPECT_EQ(hitReactions_, 1);
  EXPECT_TRUE(data.ignoreAttack);
  EXPECT_FALSE(npc.InSlowmoArea()) << "the reaction leaves slow motion";
  EXPECT_EQ(TimeScale().InitiatorCount(), 0u);
  // The reaction has two stages: attacks are ignored from the update that takes up the push, while
  // this flag waits until the animator enters the state.
  ASSERT_TRUE(RunUntil([&] { return data.isHitReaction; }, 30));
  EXPECT_TRUE(InState(npc, "HitReaction"));

  // A second push while it reacts: it backs away from where that one landed, and the reaction
  // goes on rather than starting again.
  const double firstPush = platform::Time::GameTime();
  ASSERT_TRUE(RunUntil([&] { return platform::Time::GameTime() - firstPush > 0.25; }));
  ASSERT_TRUE(data.isHitReaction);
  const float reactionTime = npc.Animator()->GetCurrentAnimatorStateInfo().normalizedTime;
  Push(npc);
  const glm::vec3 secondPushAt = npc.Position();
  EXPECT_EQ(npc.StartHitReactionPosition(), secondPushAt);
  Frames(1);
  // Had the reaction started again, its progress would have dropped back towards 0 instead of
  // growing.
  EXPECT_GT(npc.Animator()->GetCurrentAnimatorStateInfo().normalizedTime, reactionTime);
  EXPECT_EQ(hitReactions_, 1);

  float farthest = 0.f;
  ASSERT_TRUE(RunUntil([&] {
    // Keeps the greatest distance over the whole reaction, so the check does not hang on where the
    // character is in its last frame.
    farthest = std::max(farthest, DistanceToPlayer(npc));
    return !data.isHitReaction;
  }));
  EXPECT_GT(farthest, glm::length(secondPushAt) + 0.3f) << "it backed away from the player";
  EXPECT_TRUE(npc.IsAlive());
  EXPECT_FALSE(data.ignoreAttack);
  EXPECT_FALSE(data.startHitReaction);
  // It comes back, into slow motion again.
  ASSERT_TRUE(RunUntil([&] { return npc.InSlowmoArea(); }));
  EXPECT_EQ(TimeScale().InitiatorCount(), 1u);
  EXPECT_TRUE(data.isMoving || data.isAttacking);
}

// A controller whose hit-reaction state is never entered: the character gives the reaction up
// after the reaction's length and a margin instead of waiting for ever.
TEST_F(HostileNpcBehaviourTest, AReactionThatNeverStartsHoldsTheCharacterOnlyForTheReactionsLength) {
  std::string controller = test_support::ReadFile(dir_ / "assets/Animators/Npc.controller.json");
  const std::string anyState = R"("from": "Any State", "to": "HitReaction")";
  const auto at = controller.find(anyState);
  // If the controller's text is ever laid out differently, the test stops here instead of running
  // with a reaction that still works.
  ASSERT_NE(at, std::string::npos);
  // The only way into the state now starts from the state itself, so a push can never reach it.
  controller.replace(at, anyState.size(), R"("from": "HitReaction", "to": "HitReaction")");
  test_support::WriteFile(dir_ / "assets/Animators/NpcNoReaction.controller.json", controller);
  ASSERT_NO_FATAL_FAILURE(OpenLevel(
      {Place(
          "npc", kNpc, {0.f, 0.f, 20.f},
          R"([{"component": "Game.Controllers.HostileNPC", "values": {"behaviourData": {"idleDurationOnActivation": 0}}},
                 {"component": "Platform.Animator", "values": {"controller": "Animators/NpcNoReaction.controller.json"}}])")},
      {}));
  HostileNPC& npc = Npc("npc");
  Frames(1);
  npc.Initialize();
  // With no idle time the character is already running, so the push has a run to interrupt.
  Frames(5);
  Push(npc);
  Frames(1);
  auto& data = npc.BehaviourData();
  ASSERT_TRUE(data.ignoreAttack);
  const float timeout = Game::Controllers::HostileNpcBehaviour::HitReactionStartTimeout(npc);
  EXPECT_NEAR(timeout, 0.6f + Game::Controllers::HostileNpcBehaviour::kHitReactionStartMargin, 1e-4f)
      << "the reaction clip's length plus the margin";
  const double pushed = platform::Time::GameTime();
  const glm::vec3 held = npc.Position();
  // Waits to within 0.05 s of the timeout, where the character must still be held in place. The
  // ten frames allowed afterwards, about 0.17 s, cover the rest.
  ASSERT_TRUE(RunUntil([&] { return platform::Time::GameTime() - pushed > timeout - 0.05; }));
  EXPECT_TRUE(data.ignoreAttack) << "still waiting within the reaction's length";
  EXPECT_EQ(npc.Position(), held);
  ASSERT_TRUE(RunUntil([&] { return !data.ignoreAttack; }, 10));
  EXPECT_TRUE(log_.Contains(platform::LogLevel::Warning, "hit reaction did not start"));
  Frames(5);
  EXPECT_TRUE(data.isMoving) << "it runs at the player again";
  EXPECT_LT(DistanceToPlayer(npc), glm::length(held));
}

TEST_F(HostileNpcBehaviourTest, TheBehaviourListensToTheHooksOnlyWhileItsLevelIsOpen) {
  auto& attack = AttackFinishedAnimatorBehavior::OnAttackAnimationProgressed();
  auto& start = AnimatorBehaviours::HitReactionAnimatorBehaviour::OnAnimationStart();
  auto& end = AnimatorBehaviours::HitReactionAnimatorBehaviour::OnAnimationEnd();
  // The hooks are shared and outlast a level, so the counts are compared with those from before it
  // opened and not with zero.
  const std::size_t before[] = {attack.Count(), start.Count(), end.Count()};
  ASSERT_NO_FATAL_FAILURE(OpenLevel({Place("npc", kNpc, {0.f, 0.f, 3.f})}, {"npc"}));
  EXPECT_EQ(attack.Count(), before[0] + 1);
  EXPECT_EQ(start.Count(), before[1] + 1);
  EXPECT_EQ(end.Count(), before[2] + 1);
  Npc("npc").Initialize();
  // Lets the character act for half a second first, so the level closes on a behaviour in use and
  // not on an untouched one.
  Frames(30);
  ASSERT_NO_FATAL_FAILURE(UnloadLevel());
  EXPECT_EQ(attack.Count(), before[0]);
  EXPECT_EQ(start.Count(), before[1]);
  EXPECT_EQ(end.Count(), before[2]);
}

}  // namespace
}  // namespace npc_test

// SPDX-License-Identifier: MIT
// The hostile characters from their templates in a level of the tests' own, through the real
// level installer, animator and physics: the weapon's swipe kills and its push does not, the
// ragdoll falls, the gear flies off, the route point is told once; the dead body grays out,
// dissolves and goes; dead bodies and props that strike a character; the shield; and the dead
// body's delayed work when it is out of sight or its level is gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "foundation/RemoteConfig/GameRemoteConfig.h"
#include "foundation/Signals/StartGameSignal.h"
#include "gameplay/Game/Controllers/CameraController.h"
#include "gameplay/Game/Controllers/HostileNPCWithShield.h"
#include "gameplay/Game/Hitboxes/AttachableGear.h"
#include "gameplay/Game/Hitboxes/ShieldRagdollHitbox.h"
#include "gameplay/Game/Visual/MeshDissolverVisual.h"
#include "platform/Animator.h"
#include "platform/Joint.h"
#include "platform/Material.h"
#include "platform/Renderer.h"
#include "platform/SphereCollider.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "tests/gameplay/Game/Controllers/NpcLevelFixture.h"

namespace npc_test {
namespace {

using Game::Controllers::HostileNPCWithShield;
using Game::Hitboxes::RagdollHitbox;
using Game::Weapon::EHitType;

/// A prop that may kill the characters it strikes fast enough.
class TestProp final : public platform::Component, public Game::Controllers::IStrikingProp {
 public:
  bool canKill = true;
  float collisionMagnitudeForKill = 50.f;
  bool CanKill() const override { return canKill; }
  float CollisionMagnitudeForKill() const override { return collisionMagnitudeForKill; }
};

RagdollHitbox& Part(HostileNPC& npc, const std::string& name) {
  for (const auto& ref : npc.hitboxes)
    if (ref && ref->GetGameObject().Name() == name) return *ref;
  ADD_FAILURE() << "no part " << name;
  return *npc.hitboxes.front();
}

/// A blow of the weapon with a swipe on a part, as the weapon gives it.
void Strike(HostileNPC& npc, const std::string& part = "Torso") {
  RagdollHitbox& hitbox = Part(npc, part);
  hitbox.Hit(hitbox.GetTransform().Position(), 15.f, EHitType::Weapon, glm::vec3(0.f, 0.f, 1.f));
}

float GrayOf(const platform::Renderer& renderer, std::size_t slot = 0) {
  const auto& materials = renderer.SharedMaterials();
  return slot < materials.size() && materials[slot] ? materials[slot]->GetFloat(HostileNPC::kGrayscaleProperty) : -1.f;
}

class HostileNPCTest : public NpcLevelTest {
 protected:
  /// Runs `seconds` of game time.
  void GameSeconds(double seconds) {
    const double until = platform::Time::GameTime() + seconds;
    ASSERT_TRUE(RunUntil([&] { return platform::Time::GameTime() >= until - 1e-6; }, 100000));
  }
  static std::string StandStill(const char* component = "Game.Controllers.HostileNPC") {
    return NpcValues(R"("behaviourData": {"idleDurationOnActivation": 1000})", component);
  }
  static constexpr const char* kShieldComponent = "Game.Controllers.HostileNPCWithShield";
};

// The game's weapon, moved through the character as the hand swings it: a swipe at full force
// kills at once and the ragdoll falls where it stood, a push without swipe only starts a hit
// reaction.
TEST_F(HostileNPCTest, TheWeaponsSwipeKillsAndItsPushOnlyMakesTheCharacterStepBack) {
  struct Case {
    const char* id;
    const char* templatePath;
    const char* component;
    bool canHit;
  };
  const Case cases[] = {{"swiped", kNpc, "Game.Controllers.HostileNPC", true},
                        {"swipedWithGear", kShieldNpc, "Game.Controllers.HostileNPCWithShield", true},
                        {"pushed", kNpc, "Game.Controllers.HostileNPC", false}};
  std::vector<std::string> entries, ids;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // Far enough from the player not to slow time, facing it (-z) as a route's enemies do.
    entries.push_back(Place(cases[i].id, cases[i].templatePath, {-6.f + 6.f * static_cast<float>(i), 0.f, 8.f},
                            NpcValues(R"("behaviourData": {"idleDurationOnActivation": 0})", cases[i].component)));
    ids.push_back(cases[i].id);
  }
  ASSERT_NO_FATAL_FAILURE(OpenLevel(entries, ids));
  Game::Levels::RoutePoint& point = *scene_->Find("Point0")->GetComponent<Game::Levels::RoutePoint>();
  Frames(1);
  Bus().Fire(Signals::StartGameSignal{});
  ASSERT_EQ(initialized_.size(), std::size(cases));
  EXPECT_EQ(point.TriggersLeftToActivate(), 3);
  EXPECT_EQ(Player().NextLookAtPoint(), Npc("swiped").LookAtPosition()) << "the run looks at the first one announced";
  // Hold them where they stand for the swing.
  for (const auto& c : cases) Npc(c.id).BehaviourData().idleDurationOnActivation = 1000.f;
  Frames(2);

  // Each joint's point as the part it hangs on holds it, to see the joints hold.
  struct Tie {
    RagdollHitbox* part;
    platform::Joint* joint;
    glm::vec3 inAbove;
  };
  std::vector<Tie> ties;
  for (const char* id : {"swiped", "swipedWithGear"})
    for (const auto& ref : Npc(id).hitboxes)
      if (auto* joint = ref->GetComponent<platform::Joint>())
        ties.push_back({ref.Get(), joint,
                        joint->ConnectedBody()->GetTransform().InverseTransformPoint(
                            ref->GetTransform().TransformPoint(joint->Anchor()))});
  float worstGap = 0.f;
  const auto measure = [&] {
    for (const Tie& t : ties)
      worstGap = std::max(worstGap, glm::distance(t.part->GetTransform().TransformPoint(t.joint->Anchor()),
                                                  t.joint->ConnectedBody()->GetTransform().TransformPoint(t.inAbove)));
  };

  // A bat swung at full force through each character's chest, from its right side.
  for (const auto& c : cases) {
    HostileNPC& npc = Npc(c.id);
    SwungWeapon("Game/Weapons/Bat", Part(npc, "Torso").GetTransform().Position() + glm::vec3(0.f, 0.3f, 0.f), c.canHit);
  }
  const glm::vec3 startOf[] = {Npc("swiped").Position(), Npc("swipedWithGear").Position(), Npc("pushed").Position()};
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    measure();
  }
  EXPECT_LT(worstGap, 0.25f) << "the blade ploughing through the body strains the joints, never tears them";
  worstGap = 0.f;

  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.id);
    HostileNPC& npc = Npc(c.id);
    EXPECT_EQ(npc.IsAlive(), !c.canHit);
    EXPECT_EQ(npc.IsTriggered(), c.canHit);
    for (const auto& ref : npc.hitboxes) {
      if (ref->GetGameObject().Name() == "Shield") continue;
      EXPECT_EQ(ref->GetRigidbody()->IsKinematic(), !c.canHit) << ref->GetGameObject().Name();
      EXPECT_TRUE(ref->GetRigidbody()->DetectCollisions());
    }
    EXPECT_EQ(npc.CharacterController()->Enabled(), !c.canHit);
    EXPECT_EQ(npc.Animator()->Enabled(), !c.canHit);
    EXPECT_EQ(npc.BehaviourData().startHitReaction, !c.canHit) << "a push asks for a hit reaction";
  }
  // Once it moves again, the pushed one steps back from the player.
  HostileNPC& pushed = Npc("pushed");
  pushed.BehaviourData().idleDurationOnActivation = 0.f;
  Frames(20);
  EXPECT_EQ(hitReactions_, 1);
  EXPECT_TRUE(pushed.BehaviourData().isHitReaction);
  EXPECT_GT(glm::distance(pushed.Position(), glm::vec3(0.f)), glm::distance(startOf[2], glm::vec3(0.f)) + 0.3f);
  ASSERT_EQ(eliminated_.size(), 2u) << "once per death";
  EXPECT_EQ(eliminated_[0].Get(), &Npc("swiped"));
  EXPECT_EQ(eliminated_[1].Get(), &Npc("swipedWithGear"));
  EXPECT_EQ(point.TriggersLeftToActivate(), 1) << "the point counted both deaths";
  EXPECT_EQ(Player().NextLookAtPoint(), Npc("pushed").LookAtPosition()) << "and then at the one still standing";

  // The gear flew off into the world.
  for (const auto& ref : Npc("swipedWithGear").gear) {
    SCOPED_TRACE(ref->GetGameObject().Name());
    EXPECT_EQ(ref->GetTransform().Parent(), nullptr);
    EXPECT_FALSE(ref->Rigidbody()->IsKinematic());
    EXPECT_GT(glm::distance(ref->GetTransform().Position(), startOf[1]), 0.5f);
  }

  // The bodies fall as ragdolls: knocked a few metres along the swing, down on the floor, in one
  // piece, the joints holding.
  for (int i = 0; i < 150; ++i) {
    Frames(1);
    measure();
  }
  EXPECT_LT(worstGap, 0.05f);
  for (std::size_t i = 0; i < 2; ++i) {
    HostileNPC& npc = Npc(cases[i].id);
    SCOPED_TRACE(cases[i].id);
    const glm::vec3 hips = npc.LookAtPosition();
    EXPECT_LT(hips.y, 0.5f) << "the hips lie low";
    EXPECT_LT(hips.x, startOf[i].x) << "knocked along the swing";
    EXPECT_LT(glm::distance(hips, startOf[i]), 8.f) << "not flung across the level";
    for (const auto& ref : npc.hitboxes) {
      if (ref->GetGameObject().Name() == "Shield") continue;
      const glm::vec3 at = ref->GetTransform().Position();
      EXPECT_GT(at.y, -0.15f) << ref->GetGameObject().Name() << " stays above the floor";
      EXPECT_LT(glm::distance(at, hips), 1.2f) << ref->GetGameObject().Name() << " stays with the body";
      EXPECT_LT(glm::length(ref->GetRigidbody()->Velocity()), 1.f) << ref->GetGameObject().Name() << " comes to rest";
    }
  }
}

// The gray-out of the body's materials over timeToGray, the dissolve in its last second, and
// its removal with its gear at its stay time, for the template's 5 s and stays of a second or
// less. The renderers' own materials go with them.
TEST_F(HostileNPCTest, TheDeadBodyGraysDissolvesInItsLastSecondAndGoesAtItsStayTime) {
  struct Case {
    const char* id;
    float stay;
  };
  const Case cases[] = {{"stay5", 5.f}, {"stay1", 1.f}, {"stayHalf", 0.5f}};
  std::vector<std::string> entries;
  for (std::size_t i = 0; i < std::size(cases); ++i)
    entries.push_back(
        Place(cases[i].id, kShieldNpc, {-6.f + 6.f * static_cast<float>(i), 0.f, 12.f},
              NpcValues(R"("behaviourData": {"idleDurationOnActivation": 1000}, "afterDeathStaySeconds": )" +
                            std::to_string(cases[i].stay),
                        "Game.Controllers.HostileNPCWithShield")));
  ASSERT_NO_FATAL_FAILURE(OpenLevel(entries, {}));
  Frames(2);
  struct Watch {
    platform::Ref<platform::GameObject> body;
    std::vector<platform::Ref<platform::GameObject>> gear;
    platform::Ref<platform::Renderer> renderer;
    std::weak_ptr<platform::Material> material;
  };
  std::vector<Watch> watches;
  for (const auto& c : cases) {
    HostileNPC& npc = Npc(c.id);
    npc.Initialize();
    Watch w{&npc.GetGameObject(), {}, npc.renderers.front(), {}};
    for (const auto& piece : npc.gear) w.gear.emplace_back(&piece->GetGameObject());
    w.material = w.renderer->SharedMaterials().at(1);
    EXPECT_EQ(GrayOf(*w.renderer, 1), 0.f) << c.id;
    watches.push_back(std::move(w));
  }
  for (const auto& c : cases) Strike(Npc(c.id));
  const double death = platform::Time::GameTime();
  // (game seconds after death, expected gray) while it runs, then done.
  GameSeconds(0.4);
  for (const auto& w : watches) {
    const float gray = GrayOf(*w.renderer, 1);
    EXPECT_GT(gray, 0.2f);
    EXPECT_LT(gray, 0.9f);
    EXPECT_EQ(GrayOf(*w.renderer, 0), gray) << "every material of the renderer";
  }
  auto* dissolver = watches[0].body->GetComponent<Game::Visual::MeshDissolverVisual>();
  ASSERT_NE(dissolver, nullptr);
  const auto mainCutoff = [](const Watch& w) { return w.renderer->SharedMaterials().at(1)->GetFloat("_CutoffValue"); };
  GameSeconds(0.7);
  for (const auto& w : watches) {
    if (w.body) {
      EXPECT_EQ(GrayOf(*w.renderer, 1), 1.f) << "gray after timeToGray";
    }
  }
  EXPECT_FALSE(watches[1].body.IsValid()) << "a stay of 1 s goes at 1 s";
  EXPECT_FALSE(watches[2].body.IsValid()) << "a stay of 0.5 s goes at 0.5 s";
  for (std::size_t i = 1; i < 3; ++i)
    for (const auto& g : watches[i].gear) EXPECT_FALSE(g.IsValid()) << "its gear went with it";

  // The 5 s body: whole until 4 s after death, then dissolving, gone at 5 s.
  GameSeconds(4.0 - 0.05 - (platform::Time::GameTime() - death));
  EXPECT_EQ(mainCutoff(watches[0]), 0.f);
  GameSeconds(0.6);
  EXPECT_GT(mainCutoff(watches[0]), 0.2f) << "dissolving in its last second";
  ASSERT_TRUE(watches[0].body.IsValid());
  GameSeconds(5.0 - 0.05 - (platform::Time::GameTime() - death));
  EXPECT_TRUE(watches[0].body.IsValid());
  GameSeconds(0.1);
  EXPECT_FALSE(watches[0].body.IsValid());
  for (const auto& g : watches[0].gear) EXPECT_FALSE(g.IsValid());
  for (const auto& w : watches) EXPECT_TRUE(w.material.expired()) << "the renderer's own materials went with it";
  EXPECT_EQ(eliminated_.size(), 3u);
}

TEST_F(HostileNPCTest, ADeadBodyStrikingALivingCharacterKillsItWhenTheRemoteSwitchAllows) {
  struct Case {
    const char* name;
    bool remoteSwitch;
    float speed;
    bool kills;
  };
  const Case cases[] = {
      {"fast, allowed", true, 14.f, true}, {"fast, not allowed", false, 14.f, false}, {"too slow", true, 6.f, false}};
  std::vector<std::string> entries;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const float x = -8.f + 8.f * static_cast<float>(i);
    entries.push_back(Place("standing" + std::to_string(i), kNpc, {x, 0.f, 14.f}, StandStill()));
    entries.push_back(Place("thrown" + std::to_string(i), kNpc, {x, 0.f, 16.f}, StandStill()));
  }
  ASSERT_NO_FATAL_FAILURE(OpenLevel(entries, {}));
  auto& remote = project_->Container().Resolve<RemoteConfig::GameRemoteConfig>();
  Frames(2);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    remote.canDieNPCByOtherDeadNPC = c.remoteSwitch;
    HostileNPC& standing = Npc("standing" + std::to_string(i));
    HostileNPC& thrown = Npc("thrown" + std::to_string(i));
    standing.Initialize();
    thrown.Initialize();
    Frames(1);
    Strike(thrown);
    for (const auto& ref : thrown.hitboxes) ref->GetRigidbody()->SetVelocity({0.f, 0.f, -c.speed});
    Frames(40);
    EXPECT_FALSE(thrown.IsAlive());
    EXPECT_EQ(standing.IsAlive(), !c.kills);
  }
  remote.canDieNPCByOtherDeadNPC = true;
}

TEST_F(HostileNPCTest, APropStrikingACharacterKillsItFromItsThresholdOn) {
  struct Case {
    const char* name;
    bool canKill;
    float threshold;
    bool kills;
  };
  // The prop meets the character at 20 m/s.
  const Case cases[] = {{"at its threshold", true, 20.f, true},
                        {"just below it", true, 20.05f, false},
                        {"a prop that may not kill", false, 1.f, false}};
  std::vector<std::string> entries;
  for (std::size_t i = 0; i < std::size(cases); ++i)
    entries.push_back(
        Place("npc" + std::to_string(i), kNpc, {-8.f + 8.f * static_cast<float>(i), 0.f, 14.f}, StandStill()));
  ASSERT_NO_FATAL_FAILURE(OpenLevel(entries, {}));
  Frames(2);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    HostileNPC& npc = Npc("npc" + std::to_string(i));
    npc.Initialize();
    const glm::vec3 torso = Part(npc, "Torso").GetTransform().Position() + glm::vec3(0.f, 0.25f, 0.f);
    platform::GameObject& prop = Box("Prop", torso + glm::vec3(0.f, 0.f, 1.5f), glm::vec3(0.3f));
    auto& body = prop.AddComponent<platform::Rigidbody>(platform::RigidbodyDef{.useGravity = false});
    auto& striking = prop.AddComponent<TestProp>();
    striking.canKill = c.canKill;
    striking.collisionMagnitudeForKill = c.threshold;
    body.SetVelocity({0.f, 0.f, -20.f});
    Frames(20);
    EXPECT_EQ(npc.IsAlive(), !c.kills);
  }
}

// The shield takes the first hit: knocked off, grayed, and for 0.5 s of real time (so however
// slow the game runs) every hit on the body is ignored; the next one kills.
TEST_F(HostileNPCTest, TheShieldTakesTheFirstHitAndTheBodyIgnoresHitsForHalfASecondOfRealTime) {
  ASSERT_NO_FATAL_FAILURE(OpenLevel({Place("npc", kShieldNpc, {0.f, 0.f, 14.f}, StandStill(kShieldComponent))}, {}));
  auto& npc = static_cast<HostileNPCWithShield&>(Npc("npc"));
  Frames(1);
  npc.Initialize();
  Frames(1);
  ASSERT_TRUE(npc.shield.IsValid());
  Game::Hitboxes::ShieldRagdollHitbox& shield = *npc.shield;
  EXPECT_FALSE(npc.armCollider->Enabled()) << "the holding arm's collider is off while it holds the shield";
  shield.Hit(shield.GetTransform().Position(), 15.f, EHitType::Weapon, glm::vec3(0.f, 0.f, 1.f));
  EXPECT_TRUE(npc.IsAlive());
  EXPECT_TRUE(shield.IsActivated());
  EXPECT_EQ(shield.GetTransform().Parent(), nullptr) << "knocked off";
  EXPECT_TRUE(npc.armCollider->Enabled());
  for (const auto& ref : npc.hitboxes) {
    if (ref.Get() != &shield) {
      EXPECT_FALSE(ref->IsActive()) << ref->GetGameObject().Name();
    }
  }

  platform::Time::SetTimeScale(0.25f);
  const double hitAt = platform::Time::UnscaledTime();
  ASSERT_TRUE(RunUntil([&] { return platform::Time::UnscaledTime() - hitAt > 0.45; }));
  EXPECT_GT(GrayOf(*npc.shieldRenderer), 0.f) << "the shield grays out";
  Strike(npc);
  EXPECT_TRUE(npc.IsAlive()) << "the body is still out of reach";
  ASSERT_TRUE(RunUntil([&] { return platform::Time::UnscaledTime() - hitAt > 0.55; }));
  Strike(npc);
  EXPECT_FALSE(npc.IsAlive());
  EXPECT_EQ(eliminated_.size(), 1u);
}

TEST_F(HostileNPCTest, AShieldStillHeldAtDeathFallsWithTheArmThatHoldsIt) {
  ASSERT_NO_FATAL_FAILURE(OpenLevel({Place("npc", kShieldNpc, {0.f, 0.f, 14.f}, StandStill(kShieldComponent))}, {}));
  auto& npc = static_cast<HostileNPCWithShield&>(Npc("npc"));
  Frames(1);
  npc.Initialize();
  Frames(1);
  platform::Transform& shield = npc.shield->GetTransform();
  platform::Transform* arm = shield.Parent();
  ASSERT_NE(arm, nullptr);
  const glm::vec3 held = arm->InverseTransformPoint(shield.Position());
  Strike(npc);
  EXPECT_FALSE(npc.IsAlive());
  EXPECT_TRUE(npc.armCollider->Enabled());
  Frames(90);
  EXPECT_EQ(shield.Parent(), arm);
  EXPECT_LT(glm::distance(arm->InverseTransformPoint(shield.Position()), held), 0.01f) << "where the arm holds it";
  EXPECT_LT(arm->Position().y, 1.f) << "the arm fell";
  EXPECT_GT(GrayOf(*npc.shieldRenderer), 0.9f) << "the shield grays with the body";
}

TEST_F(HostileNPCTest, AShieldKnockedOffJustBeforeItsLevelUnloadsLeavesNothingBehind) {
  ASSERT_NO_FATAL_FAILURE(OpenLevel({Place("npc", kShieldNpc, {0.f, 0.f, 14.f}, StandStill(kShieldComponent))}, {}));
  auto& npc = static_cast<HostileNPCWithShield&>(Npc("npc"));
  Frames(1);
  npc.Initialize();
  Frames(1);
  npc.shield->Hit(npc.shield->GetTransform().Position(), 15.f, EHitType::Weapon, glm::vec3(0.f, 0.f, 1.f));
  const std::string back = npc.HitboxesBackTweenId(), gray = npc.GrayTweenId();
  EXPECT_EQ(platform::Tween::ById(back).size(), 1u) << "the hitboxes wait to be switched on again";
  EXPECT_EQ(platform::Tween::ById(gray).size(), 1u) << "the shield grays out";
  ASSERT_NO_FATAL_FAILURE(UnloadLevel());
  EXPECT_TRUE(platform::Tween::ById(back).empty()) << "the wait went with the character, well before its time";
  EXPECT_TRUE(platform::Tween::ById(gray).empty());
  Frames(60);  // past the re-enable's half second
}

// A character that a blast killed before its route point was entered: the point's entry counts
// it done at once and its ragdoll is left as it lies; the body still goes after its stay.
TEST_F(HostileNPCTest, ACharacterDeadBeforeItsPointIsEnteredIsDoneAtOnce) {
  ASSERT_NO_FATAL_FAILURE(
      OpenLevel({Place("npc", kNpc, {0.f, 0.f, 8.f}, NpcValues(R"("afterDeathStaySeconds": 2)"))}, {"npc"}));
  HostileNPC& npc = Npc("npc");
  const platform::Ref<platform::GameObject> body(&npc.GetGameObject());
  Frames(2);
  Strike(npc);
  EXPECT_FALSE(npc.IsAlive());
  Frames(3);
  const float falling = npc.LookAtPosition().y;
  Bus().Fire(Signals::StartGameSignal{});
  Game::Levels::RoutePoint& point = *scene_->Find("Point0")->GetComponent<Game::Levels::RoutePoint>();
  EXPECT_EQ(point.TriggersLeftToActivate(), 0);
  EXPECT_TRUE(npc.IsTriggered());
  EXPECT_TRUE(initialized_.empty()) << "a dead character does not join the run";
  EXPECT_EQ(eliminated_.size(), 1u);
  for (const auto& ref : npc.hitboxes) EXPECT_FALSE(ref->GetRigidbody()->IsKinematic()) << ref->GetGameObject().Name();
  Frames(90);
  EXPECT_LT(npc.LookAtPosition().y, std::min(falling, 0.5f)) << "the ragdoll goes on falling";
  GameSeconds(2.1 - 93.0 / 60.0);
  EXPECT_FALSE(body.IsValid());
}

// A dead body the camera no longer sees is switched off at once, and still goes at its stay.
TEST_F(HostileNPCTest, ADeadBodyOutOfEveryCamerasViewIsSwitchedOffAndStillRemoved) {
  ASSERT_NO_FATAL_FAILURE(OpenLevel(
      {Place("npc", kNpc, {0.f, 0.f, -8.f},
             NpcValues(R"("behaviourData": {"idleDurationOnActivation": 1000}, "afterDeathStaySeconds": 3)"))},
      {}));
  HostileNPC& npc = Npc("npc");
  const platform::Ref<platform::GameObject> body(&npc.GetGameObject());
  Frames(2);
  npc.Initialize();
  Frames(2);
  auto* shadow = npc.GetComponent<platform::Renderer>();
  ASSERT_NE(shadow, nullptr);
  ASSERT_TRUE(shadow->IsVisible()) << "the camera looks along the route, at the character";
  Strike(npc);
  Frames(30);
  EXPECT_TRUE(body->ActiveSelf());
  auto& camera = context_->Container().Resolve<Game::Controllers::CameraController>();
  camera.SetEnabled(false);
  camera.GetTransform().SetEulerAngles({0.f, 0.f, 0.f});  // turned away
  Frames(2);
  EXPECT_FALSE(body->ActiveSelf());
  GameSeconds(3.0 - 0.5 - 4.0 / 60.0 - 0.05);
  EXPECT_TRUE(body.IsValid());
  GameSeconds(0.2);
  EXPECT_FALSE(body.IsValid());
}

TEST_F(HostileNPCTest, KillingTheLastSlowMotionThreatEndsSlowMotion) {
  ASSERT_NO_FATAL_FAILURE(OpenLevel({Place("npc", kNpc, {0.f, 0.f, 6.f})}, {}));
  HostileNPC& npc = Npc("npc");
  Frames(1);
  npc.Initialize();
  ASSERT_TRUE(RunUntil([&] { return npc.InSlowmoArea(); }));
  EXPECT_TRUE(TimeScale().SlowMotionStarted());
  Strike(npc);
  EXPECT_FALSE(TimeScale().SlowMotionStarted());
  EXPECT_EQ(TimeScale().InitiatorCount(), 0u);
  EXPECT_EQ(npc.KillCamTransform(), &Part(npc, "Hips").GetTransform());
}

// The kinematic parts are where the animation holds them when the weapon comes: a short blade
// swung well before the body, where only the raised forearm of an attack's wind-up is, meets it.
TEST_F(HostileNPCTest, TheWeaponMeetsThePartsWhereTheAnimationHoldsThem) {
  ASSERT_NO_FATAL_FAILURE(OpenLevel({Place("npc", kNpc, {0.f, 0.f, 14.f}, StandStill())}, {}));
  HostileNPC& npc = Npc("npc");
  Frames(1);
  npc.Initialize();
  npc.Animator()->Play("Attack1", 0, 0.35f);
  npc.Animator()->SetSpeed(0.f);
  Frames(3);
  RagdollHitbox& forearm = Part(npc, "ForearmR");
  const glm::vec3 hand = forearm.GetTransform().TransformPoint({0.f, -0.2f, 0.f});
  ASSERT_GT(hand.z - npc.Position().z, 0.4f) << "the pose holds the hand well before the body";
  ASSERT_GT(hand.y, 1.5f);
  std::vector<std::string> touched;
  std::vector<platform::ScopedSubscription> listen;
  for (const auto& ref : npc.hitboxes)
    listen.push_back(ref->OnHit.SubscribeScoped([&touched, name = ref->GetGameObject().Name()](
                                                    const glm::vec3&, EHitType, float) { touched.push_back(name); }));
  Weapon(hand + glm::vec3(1.5f, 0.f, 0.f), {-6.f, 0.f, 0.f}, true, 0.2f);
  Frames(30);
  ASSERT_FALSE(touched.empty());
  EXPECT_EQ(touched.front(), "ForearmR");
  EXPECT_FALSE(npc.IsAlive());
}

}  // namespace
}  // namespace npc_test

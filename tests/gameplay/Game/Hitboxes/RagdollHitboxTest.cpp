// SPDX-License-Identifier: MIT
// The hitboxes on real bodies: the cool-down in game time, the push a weapon blow gives a
// character's part and a prop, the collisions a part reports, the ragdoll switches, the head
// that bursts once and the shield that takes the first hit only.
#include <gtest/gtest.h>

#include <vector>

#include "gameplay/Game/Hitboxes/HeadRagdollHitbox.h"
#include "gameplay/Game/Hitboxes/RagdollHitbox.h"
#include "gameplay/Game/Hitboxes/ShieldRagdollHitbox.h"
#include "platform/Collider.h"
#include "platform/Time.h"
#include "tests/gameplay/Game/Hitboxes/HitTestScene.h"

using Game::Hitboxes::EHitBoxOwner;
using Game::Hitboxes::HeadRagdollHitbox;
using Game::Hitboxes::RagdollHitbox;
using Game::Hitboxes::ShieldRagdollHitbox;
using Game::Weapon::EHitType;
using platform::GameObject;
using platform::Rigidbody;

namespace hit_test {
namespace {

using RagdollHitboxTest = HitSceneTest;

// A hit counts only when enough game time has passed since the last accepted one. The rows bracket
// that limit between 0.15 s and 0.225 s. The first and third stay below it and must change neither
// the log nor the speed.
TEST_F(RagdollHitboxTest, AHitWithinTheCoolDownOfGameTimeRaisesNothingAndPushesNothing) {
  const struct {
    const char* name;
    float timeScale;
    // Real time, not game time: rows two and three both wait 0.25 s, yet only the one at full
    // speed is accepted, so a cool-down counted in real time would fail the third row.
    double realSeconds;
    bool accepted;
  } cases[] = {
      {"0.15 s later", 1.f, 0.15, false},
      {"0.25 s later", 1.f, 0.25, true},
      {"slow motion, 0.125 s of game time later", 0.5f, 0.25, false},
      {"slow motion, 0.225 s of game time later", 0.5f, 0.45, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FreshEngine();
    GameObject& part = Body("Part", {0.f, 0.f, 0.f});
    auto& hitbox = part.AddComponent<RagdollHitbox>();
    auto& body = *part.GetComponent<Rigidbody>();
    HitLog log;
    log.Listen(hitbox);
    platform::Time::SetTimeScale(c.timeScale);
    Frames(1);

    hitbox.Hit({-0.25f, 0.f, 0.f}, 10.f, EHitType::Weapon, {});
    ASSERT_EQ(log.hits.size(), 1u);
    // The contact lies on the part's -x side and no hit direction is given, so the push shows as
    // speed along +x.
    EXPECT_GT(body.Velocity().x, 10.f);
    // Takes away the first push. Otherwise its speed would still be there at the last check, and a
    // refused second hit would look like one that pushed.
    hitbox.ResetRagdollRigidbody();
    // Sixty frames make a real second. Adding 0.5 rounds to the nearest frame, because the cast
    // alone cuts off the fraction: 0.45 s becomes 27 frames, which is 0.225 s of game time at half
    // speed.
    Frames(static_cast<int>(c.realSeconds * 60.0 + 0.5));

    hitbox.Hit({-0.25f, 0.f, 0.f}, 10.f, EHitType::Weapon, {});
    EXPECT_EQ(log.hits.size(), c.accepted ? 2u : 1u);
    EXPECT_EQ(body.Velocity().x > 10.f, c.accepted);
  }
}

TEST_F(RagdollHitboxTest, AWeaponBlowPushesACharactersPartAlongTheSwingAndAPropAwayFromTheContact) {
  const struct {
    const char* name;
    EHitBoxOwner owner;
    bool alongSwing;
  } cases[] = {
      {"character's part", EHitBoxOwner::NPC, true},
      {"prop", EHitBoxOwner::Props, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FreshEngine();
    // The part stands on the x axis ahead of the weapon while the hit direction points along z, so
    // the axis of the resulting speed tells which of the two push rules was used.
    GameObject& part = Body("Part", {1.5f, 0.f, 0.f});
    auto& hitbox = part.AddComponent<RagdollHitbox>();
    hitbox.SetHitBoxOwner(c.owner);
    WeaponRig rig = Weapon({0.f, 0.f, 0.f}, true, nullptr);
    rig.weapon->SetForce(0.5f);                    // 15: an impulse of 75 on a body of mass 1
    rig.weapon->SetHitDirection({0.f, 0.f, 1.f});  // across the sweep
    Frames(60);

    const glm::vec3 v = part.GetComponent<Rigidbody>()->Velocity();
    if (c.alongSwing) {
      // Impulse over mass: 75 / 1 gives a speed of 75 along the hit direction, with only a small
      // share left along the sweep.
      EXPECT_NEAR(v.z, 75.f, 2.f);
      EXPECT_LT(std::abs(v.x), 10.f);
    } else {
      // An explosion at the contact point on the near face, radius 5: away from the weapon.
      EXPECT_GT(v.x, 50.f);
      // The contact and the body's centre both lie on the x axis, so a push away from the contact
      // has no z share, and the weapon's hit direction must not add one.
      EXPECT_NEAR(v.z, 0.f, 0.5f);
    }
  }
}

TEST_F(RagdollHitboxTest, ThePartReportsItsCollisionsOnlyWhileActive) {
  for (const bool active : {true, false}) {
    SCOPED_TRACE(active);
    FreshEngine();
    GameObject& floor = Make("Floor", {0.f, -0.5f, 0.f});
    // The box is 1 high and centred at y = -0.5, so its top is at y = 0, below the part that
    // starts at y = 1.
    floor.AddComponent<platform::BoxCollider>(glm::vec3(10.f, 1.f, 10.f));
    GameObject& part = Body("Part", {0.f, 1.f, 0.f});
    part.GetComponent<Rigidbody>()->SetUseGravity(true);
    auto& hitbox = part.AddComponent<RagdollHitbox>();
    hitbox.SetActiveHitbox(active);
    std::vector<const GameObject*> touched;
    // The subscription is held in a local declared after the vector it writes to, so it ends first
    // and the callback can't reach a destroyed vector.
    auto sub = hitbox.OnHitSomething.SubscribeScoped([&](const platform::Collision& collision, RagdollHitbox& h) {
      EXPECT_EQ(&h, &hitbox);
      touched.push_back(collision.gameObject.Get());
    });
    Frames(90);
    // The landing is reported once. The part goes on resting on the floor for the remaining
    // frames, and that contact adds no second entry.
    EXPECT_EQ(touched, active ? std::vector<const GameObject*>{&floor} : std::vector<const GameObject*>{});
  }
}

TEST_F(RagdollHitboxTest, TheRagdollSwitchesStopTheBodyAndSetItsKindAndCollisions) {
  const struct {
    const char* name;
    // A member pointer lets one loop drive both switches. Collision detection follows the argument
    // in all four rows, but only SetRagdollEnabled(true) makes the body dynamic;
    // SetRagdollCollisionsActive leaves it kinematic either way.
    void (RagdollHitbox::*call)(bool);
    bool argument;
    bool kinematic;
    bool detect;
  } cases[] = {
      {"ragdoll on", &RagdollHitbox::SetRagdollEnabled, true, false, true},
      {"ragdoll off", &RagdollHitbox::SetRagdollEnabled, false, true, false},
      {"collisions on", &RagdollHitbox::SetRagdollCollisionsActive, true, true, true},
      {"collisions off", &RagdollHitbox::SetRagdollCollisionsActive, false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FreshEngine();
    GameObject& part = Body("Part", {0.f, 0.f, 0.f});
    auto& hitbox = part.AddComponent<RagdollHitbox>();
    auto& body = *part.GetComponent<Rigidbody>();
    // Both speeds start away from zero so that the checks below prove the switch cleared them,
    // whichever way it was turned.
    body.SetVelocity({1.f, 2.f, 3.f});
    body.SetAngularVelocity({1.f, 0.f, 0.f});
    (hitbox.*c.call)(c.argument);
    EXPECT_EQ(body.IsKinematic(), c.kinematic);
    EXPECT_EQ(body.DetectCollisions(), c.detect);
    EXPECT_EQ(body.Velocity(), glm::vec3(0.f));
    EXPECT_EQ(body.AngularVelocity(), glm::vec3(0.f));
  }

  // A character may switch collisions on before its parts' objects were ever active.
  GameObject& later = Body("Later", {3.f, 0.f, 0.f});
  later.SetActive(false);
  auto& hitbox = later.AddComponent<RagdollHitbox>();
  // Adding the hitbox to an inactive object has not yet looked up its body, so the switch below
  // must find the body itself before it can change it.
  ASSERT_EQ(hitbox.GetRigidbody(), nullptr);
  hitbox.SetRagdollCollisionsActive(true);
  EXPECT_EQ(hitbox.GetRigidbody(), later.GetComponent<Rigidbody>());
  EXPECT_TRUE(later.GetComponent<Rigidbody>()->IsKinematic());
}

// A head at the origin whose burst pieces sit above and below it under an inactive root.
struct HeadRig {
  GameObject* head = nullptr;
  HeadRagdollHitbox* hitbox = nullptr;
  GameObject* face = nullptr;
  GameObject* parts = nullptr;
  // In creation order: the first piece is the upper one at y = 0.5, the second the lower one at y
  // = -0.5. The checks on the flight directions rely on this.
  std::vector<Rigidbody*> pieces;
};

class HeadRagdollHitboxTest : public HitSceneTest {
 protected:
  HeadRig Head() {
    HeadRig rig;
    rig.head = &Body("Head", {0.f, 0.f, 0.f});
    // The head stays inactive while its fields are filled in, so that the hitbox starts up with
    // rootParts and headSceneObjects already set. Activating it earlier would let it start without
    // them.
    rig.head->SetActive(false);
    rig.face = &Make("Face", {0.f, 0.f, 0.2f}, &rig.head->GetTransform());
    rig.parts = &Make("Parts", {0.f, 0.f, 0.f}, &rig.head->GetTransform());
    for (const float y : {0.5f, -0.5f})
      rig.pieces.push_back(
          Body("Piece", {0.f, y, 0.f}, 0.2f, false, &rig.parts->GetTransform()).GetComponent<Rigidbody>());
    rig.hitbox = &rig.head->AddComponent<HeadRagdollHitbox>();
    rig.hitbox->rootParts = &rig.parts->GetTransform();
    rig.hitbox->headSceneObjects = {rig.face};
    rig.head->SetActive(true);
    return rig;
  }
  // Tells whether the head has burst and checks that its state is consistent: the pieces' root is
  // shown and the face hidden exactly when every piece is dynamic. A half-done burst, with one
  // piece still kinematic under a visible root, fails here.
  static bool Burst(const HeadRig& rig) {
    bool dynamic = true;
    for (const Rigidbody* piece : rig.pieces) dynamic = dynamic && !piece->IsKinematic();
    EXPECT_EQ(rig.parts->ActiveSelf(), dynamic);
    EXPECT_NE(rig.face->ActiveSelf(), dynamic);
    return dynamic;
  }
};

TEST_F(HeadRagdollHitboxTest, AHeadBurstsAtTheThresholdIgnoringTheCoolDownAndOnlyOnce) {
  HeadRig rig = Head();
  HitLog log;
  log.Listen(*rig.hitbox);
  // The test never fills this list; the hitbox collects the bodies under rootParts when the head
  // is activated.
  ASSERT_EQ(rig.hitbox->partRigidbodies.size(), 2u);
  EXPECT_FALSE(Burst(rig));  // created: pieces hidden and kinematic

  // Just under the threshold: a plain hit, which starts the cool-down.
  rig.hitbox->Hit({-0.25f, 0.f, 0.f}, 29.9f, EHitType::Weapon, {});
  ASSERT_EQ(log.hits.size(), 1u);
  EXPECT_EQ(log.hits[0].type, EHitType::Weapon);
  EXPECT_FALSE(Burst(rig));

  // At the threshold, inside that cool-down: the burst.
  rig.hitbox->Hit({-0.25f, 0.f, 0.f}, 30.f, EHitType::Weapon, {});
  ASSERT_EQ(log.hits.size(), 2u);
  // The log shows the burst under its own type, although the blow came in as a Weapon hit; the
  // force is passed on unchanged.
  EXPECT_EQ(log.hits[1].type, EHitType::ExplosionHead);
  EXPECT_FLOAT_EQ(log.hits[1].force, 30.f);
  EXPECT_TRUE(Burst(rig));
  Frames(1);
  for (const Rigidbody* piece : rig.pieces) EXPECT_GT(glm::length(piece->Velocity()), 0.5f);
  EXPECT_GT(rig.pieces[0]->Velocity().y, 0.f);  // blown apart, away from the blow
  EXPECT_LT(rig.pieces[1]->Velocity().y, 0.f);

  // A second strong blow is a plain hit on the hidden head: no second burst, the pieces keep
  // their flight.
  Frames(30);
  std::vector<glm::vec3> flight;
  for (const Rigidbody* piece : rig.pieces) flight.push_back(piece->Velocity());
  // Half a second has passed since the burst, longer than the cool-down, so this blow is accepted.
  // Its force is twice the threshold, so only the exploded state keeps it a plain hit.
  rig.hitbox->Hit({-0.25f, 0.f, 0.f}, 60.f, EHitType::Weapon, {});
  ASSERT_EQ(log.hits.size(), 3u);
  EXPECT_EQ(log.hits[2].type, EHitType::Weapon);
  EXPECT_TRUE(rig.hitbox->IsExploded());
  EXPECT_FALSE(rig.face->ActiveSelf());
  // No frame runs between the snapshot and this check, so the speeds must match exactly.
  for (std::size_t i = 0; i < rig.pieces.size(); ++i) EXPECT_EQ(rig.pieces[i]->Velocity(), flight[i]);
}

TEST_F(HeadRagdollHitboxTest, APushWithoutSwipeOnACharactersHeadOnlyTellsTheOwner) {
  HeadRig rig = Head();
  rig.hitbox->SetHitBoxOwner(EHitBoxOwner::NPC);
  HitLog log;
  log.Listen(*rig.hitbox);
  // A force of 50 is well over the burst threshold of 30, and both hits come in the same frame, so
  // neither the threshold nor the cool-down may apply to this hit type on a character's head.
  for (int i = 0; i < 2; ++i) rig.hitbox->Hit({-0.25f, 0.f, 0.f}, 50.f, EHitType::WeaponWithoutSwipe, {5.f, 0.f, 0.f});
  Frames(10);
  ASSERT_EQ(log.hits.size(), 2u);  // no cool-down either
  for (const auto& hit : log.hits) {
    EXPECT_EQ(hit.type, EHitType::WeaponWithoutSwipe);
    // The owner is told of the hit with force 0, not the 50 that was passed in.
    EXPECT_EQ(hit.force, 0.f);
  }
  EXPECT_EQ(rig.head->GetComponent<Rigidbody>()->Velocity(), glm::vec3(0.f));
  EXPECT_EQ(rig.head->GetTransform().Position(), glm::vec3(0.f));
  EXPECT_FALSE(Burst(rig));
}

using ShieldRagdollHitboxTest = HitSceneTest;

TEST_F(ShieldRagdollHitboxTest, TheFirstHitKnocksTheShieldOffAndLaterHitsDoNothing) {
  GameObject& owner = Make("Character", {0.f, 0.f, 0.f});
  GameObject& centre = Make("Chest", {0.f, 0.f, 0.f}, &owner.GetTransform());
  GameObject& shield = Body("Shield", {0.f, 0.f, 0.5f}, 0.1f, true, &owner.GetTransform());
  shield.SetActive(false);
  // Fetched before the second box is added, while the shield has just one BoxCollider and the
  // lookup can't pick the wrong one.
  auto* held = shield.GetComponent<platform::BoxCollider>();
  auto& loose = shield.AddComponent<platform::BoxCollider>(glm::vec3(0.3f));
  loose.SetEnabled(false);
  auto& hitbox = shield.AddComponent<ShieldRagdollHitbox>();
  hitbox.weaponCollisionCollider = held;
  hitbox.baseCollider = &loose;
  // The knock starts from the chest at the origin. The shield is at z = 0.5, so it must fly along
  // +z.
  hitbox.explosionPosition = &centre.GetTransform();
  shield.SetActive(true);
  int shieldHits = 0;
  auto sub = hitbox.ShieldHit.SubscribeScoped([&] { ++shieldHits; });
  HitLog log;
  log.Listen(hitbox);

  // The owner switching its hitboxes off does not concern the shield.
  hitbox.SetActiveHitbox(false);
  EXPECT_TRUE(hitbox.IsActive());
  hitbox.Hit({0.f, 0.f, 0.45f}, 10.f, EHitType::Weapon, {0.f, 0.f, -1.f});
  EXPECT_EQ(shieldHits, 1);
  EXPECT_TRUE(hitbox.IsActivated());
  // The shield leaves its owner's hierarchy and swaps colliders: the one used while held goes off
  // and the loose one comes on, so it can fall as an object of its own.
  EXPECT_EQ(shield.GetTransform().Parent(), nullptr);
  EXPECT_FALSE(held->Enabled());
  EXPECT_TRUE(loose.Enabled());
  auto& body = *shield.GetComponent<Rigidbody>();
  EXPECT_FALSE(body.IsKinematic());
  Frames(1);
  const glm::vec3 flight = body.Velocity();
  EXPECT_GT(flight.z, 5.f);  // away from the chest, against the blow's direction

  // Stronger, of another type and from the far side, yet ignored: once the shield is activated no
  // later hit may raise ShieldHit or change its flight.
  hitbox.Hit({0.f, 0.f, 0.6f}, 50.f, EHitType::Rocket, {0.f, 0.f, -1.f});
  EXPECT_EQ(shieldHits, 1);
  EXPECT_EQ(body.Velocity(), flight);
  EXPECT_TRUE(log.hits.empty());  // the shield tells its owner through ShieldHit only
}

}  // namespace
}  // namespace hit_test

// SPDX-License-Identifier: MIT
// The hitboxes on real bodies: the cool-down in game time, the push a weapon blow gives a
// character's part and a prop, the collisions a part reports and the ragdoll switches.
#include <gtest/gtest.h>

#include <vector>

#include "gameplay/Game/Hitboxes/RagdollHitbox.h"
#include "platform/Time.h"
#include "tests/gameplay/Game/Hitboxes/HitTestScene.h"

using Game::Hitboxes::EHitBoxOwner;
using Game::Hitboxes::RagdollHitbox;
using Game::Weapon::EHitType;
using platform::GameObject;
using platform::Rigidbody;

namespace hit_test {
namespace {

using RagdollHitboxTest = HitSceneTest;

TEST_F(RagdollHitboxTest, AHitWithinTheCoolDownOfGameTimeRaisesNothingAndPushesNothing) {
  const struct {
    const char* name;
    float timeScale;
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
    EXPECT_GT(body.Velocity().x, 10.f);
    hitbox.ResetRagdollRigidbody();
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
    GameObject& part = Body("Part", {1.5f, 0.f, 0.f});
    auto& hitbox = part.AddComponent<RagdollHitbox>();
    hitbox.SetHitBoxOwner(c.owner);
    WeaponRig rig = Weapon({0.f, 0.f, 0.f}, true, nullptr);
    rig.weapon->SetForce(0.5f);                    // 15: an impulse of 75 on a body of mass 1
    rig.weapon->SetHitDirection({0.f, 0.f, 1.f});  // across the sweep
    Frames(60);

    const glm::vec3 v = part.GetComponent<Rigidbody>()->Velocity();
    if (c.alongSwing) {
      EXPECT_NEAR(v.z, 75.f, 2.f);
      EXPECT_LT(std::abs(v.x), 10.f);
    } else {
      // An explosion at the contact point on the near face, radius 5: away from the weapon.
      EXPECT_GT(v.x, 50.f);
      EXPECT_NEAR(v.z, 0.f, 0.5f);
    }
  }
}

TEST_F(RagdollHitboxTest, ThePartReportsItsCollisionsOnlyWhileActive) {
  for (const bool active : {true, false}) {
    SCOPED_TRACE(active);
    FreshEngine();
    GameObject& floor = Make("Floor", {0.f, -0.5f, 0.f});
    floor.AddComponent<platform::BoxCollider>(glm::vec3(10.f, 1.f, 10.f));
    GameObject& part = Body("Part", {0.f, 1.f, 0.f});
    part.GetComponent<Rigidbody>()->SetUseGravity(true);
    auto& hitbox = part.AddComponent<RagdollHitbox>();
    hitbox.SetActiveHitbox(active);
    std::vector<const GameObject*> touched;
    auto sub = hitbox.OnHitSomething.SubscribeScoped([&](const platform::Collision& collision, RagdollHitbox& h) {
      EXPECT_EQ(&h, &hitbox);
      touched.push_back(collision.gameObject.Get());
    });
    Frames(90);
    EXPECT_EQ(touched, active ? std::vector<const GameObject*>{&floor} : std::vector<const GameObject*>{});
  }
}

TEST_F(RagdollHitboxTest, TheRagdollSwitchesStopTheBodyAndSetItsKindAndCollisions) {
  const struct {
    const char* name;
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
  ASSERT_EQ(hitbox.GetRigidbody(), nullptr);
  hitbox.SetRagdollCollisionsActive(true);
  EXPECT_EQ(hitbox.GetRigidbody(), later.GetComponent<Rigidbody>());
  EXPECT_TRUE(later.GetComponent<Rigidbody>()->IsKinematic());
}

}  // namespace
}  // namespace hit_test

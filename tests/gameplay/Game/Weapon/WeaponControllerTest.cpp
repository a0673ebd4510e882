// SPDX-License-Identifier: MIT
// The weapon through the real engine and physics: a kinematic weapon swept into dynamic bodies
// hits the IHit of the touched body once, with the clamped force, the kind its swipe flag gives
// and the swing's direction, and plays the target's haptic pattern.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "gameplay/Game/Tempovex/IHit.h"
#include "gameplay/Game/Weapon/WeaponController.h"
#include "tests/gameplay/Game/Hitboxes/HitTestScene.h"

using Game::Hitboxes::RagdollHitbox;
using Game::Weapon::EHitType;
using platform::GameObject;
using platform::HapticPattern;

namespace hit_test {
namespace {

// Sweeps a weapon into targets and reads back what arrived: the hit, and the haptic pattern played
// for it. Each case of the two sweep tests builds a fresh engine, a target and a weapon rig, sets
// the charge and lets physics run for 60 frames. HitProbe serves as the target where the raw
// arguments of Hit matter. The last test needs no physics and checks the mapping from swing
// percentage to force directly.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// A target that keeps what it was hit with.
class HitProbe final : public platform::Component, public Game::Tempovex::IHit {
 public:
  struct Call {
    glm::vec3 position;
    float force;
    EHitType type;
    glm::vec3 direction;
  };
  std::vector<Call> calls;
  void Hit(const glm::vec3& p, float f, EHitType t, const glm::vec3& d) override { calls.push_back({p, f, t, d}); }
  // Differs from the HeavyImpact that a RagdollHitbox leads to, which shows that the pattern comes
  // from the target that was hit.
  HapticPattern GetHapticTypes() const override { return HapticPattern::LightImpact; }
};

using WeaponControllerTest = HitSceneTest;

TEST_F(WeaponControllerTest, ASweptWeaponHitsTheHitboxOnceWithTheClampedForceAndTheKindOfItsSwipeFlag) {
  struct Case {
    const char* name;
    bool canHit;
    // The first two cases use SetForce and get 10 + 0.5 x (20 - 10) = 15. The others write
    // currentForce directly, past the clamp in SetForce, so the force must be limited again on its
    // way to the hit: 50 becomes 20, while -5 and NaN become 10.
    std::function<void(Game::Weapon::WeaponController&)> charge;
    EHitType type;
    float force;
  } cases[] = {
      {"swipe", true, [](auto& w) { w.SetForce(0.5f); }, EHitType::Weapon, 15.f},
      {"no swipe", false, [](auto& w) { w.SetForce(0.5f); }, EHitType::WeaponWithoutSwipe, 15.f},
      {"force above the strongest swing", true, [](auto& w) { w.currentForce = 50.f; }, EHitType::Weapon, 20.f},
      {"force below the weakest swing", true, [](auto& w) { w.currentForce = -5.f; }, EHitType::Weapon, 10.f},
      {"force not a number", true, [](auto& w) { w.currentForce = kNaN; }, EHitType::Weapon, 10.f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new engine per case keeps the bodies and contacts of the previous case out of this sweep.
    FreshEngine();
    GameObject& target = Body("Target", {1.5f, 0.f, 0.f});
    auto& hitbox = target.AddComponent<RagdollHitbox>();
    HitLog log;
    log.Listen(hitbox);
    RecordingHaptics haptics;
    WeaponRig rig = Weapon({0.f, 0.f, 0.f}, c.canHit, &haptics);
    c.charge(*rig.weapon);
    EXPECT_EQ(rig.swipeGroup->ActiveSelf(), c.canHit);
    EXPECT_EQ(rig.restGroup->ActiveSelf(), !c.canHit);

    Frames(60);
    // One hit for the whole sweep, however long the contact lasts; the assert also guards hits[0]
    // below.
    ASSERT_EQ(log.hits.size(), 1u);
    EXPECT_EQ(log.hits[0].type, c.type);
    EXPECT_FLOAT_EQ(log.hits[0].force, c.force);
    EXPECT_NEAR(log.hits[0].position.x, 1.25f, 0.1f);  // on the target's near face
    EXPECT_EQ(haptics.played, std::vector<HapticPattern>{HapticPattern::HeavyImpact});
    EXPECT_GT(target.GetComponent<platform::Rigidbody>()->Velocity().x, 20.f);
  }
}

TEST_F(WeaponControllerTest, OnlyTheTouchedBodysOwnObjectIsAskedAndAWeaponWithoutTargetPlaysNone) {
  struct Case {
    const char* name;
    // The Rigidbody and the collider sit on different objects. The target is looked up on the
    // body's object, so a probe on the child gets no hit and the pattern None is played.
    bool probeOnBody;  // else on the child that carries the collider
    bool probe;
    bool haptics;
    bool hit;
    std::vector<HapticPattern> played;
  } cases[] = {
      {"target on the body, collider on a child", true, true, true, true, {HapticPattern::LightImpact}},
      {"target only on the collider's child object", false, true, true, false, {HapticPattern::None}},
      {"no target", true, false, true, false, {HapticPattern::None}},
      {"no haptic service", true, true, false, true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FreshEngine();
    GameObject& body = Make("Target", {1.5f, 0.f, 0.f});
    body.AddComponent<platform::Rigidbody>(platform::RigidbodyDef{.useGravity = false});
    GameObject& shape = Make("Shape", {1.5f, 0.f, 0.f}, &body.GetTransform());
    shape.AddComponent<platform::BoxCollider>(glm::vec3(0.5f));
    HitProbe* probe = c.probe ? &(c.probeOnBody ? body : shape).AddComponent<HitProbe>() : nullptr;
    RecordingHaptics haptics;
    WeaponRig rig = Weapon({0.f, 0.f, 0.f}, true, c.haptics ? &haptics : nullptr);
    rig.weapon->SetForce(1.f);
    // Not a unit vector: the target must receive it unchanged, with its length of 3.
    rig.weapon->SetHitDirection({0.f, 0.f, 3.f});

    Frames(60);
    EXPECT_EQ(haptics.played, c.played);
    if (!probe) continue;
    ASSERT_EQ(probe->calls.size(), c.hit ? 1u : 0u);
    if (!c.hit) continue;
    EXPECT_EQ(probe->calls[0].type, EHitType::Weapon);
    EXPECT_FLOAT_EQ(probe->calls[0].force, 20.f);
    EXPECT_EQ(probe->calls[0].direction, glm::vec3(0.f, 0.f, 3.f));
  }
}

TEST_F(WeaponControllerTest, SetForceInterpolatesByTheClampedFactorAndTakesNotANumberAsZero) {
  auto& weapon = Make("Weapon", {}).AddComponent<Game::Weapon::WeaponController>();
  weapon.minForce = 10.f;
  weapon.maxForce = 20.f;
  const struct {
    float percent;
    float force;
  } cases[] = {{0.f, 10.f}, {0.25f, 12.5f}, {1.f, 20.f}, {-1.f, 10.f}, {3.f, 20.f}, {kNaN, 10.f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.percent);
    // The factor is clamped to 0..1 first: 0.25 gives 10 + 0.25 x 10 = 12.5, and 3 counts as 1 and
    // gives 20. NaN fails every ordered comparison, so it is a case of its own; it counts as 0 and
    // gives 10.
    weapon.SetForce(c.percent);
    EXPECT_FLOAT_EQ(weapon.currentForce, c.force);
  }
}

}  // namespace
}  // namespace hit_test

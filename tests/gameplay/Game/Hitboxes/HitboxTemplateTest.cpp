// SPDX-License-Identifier: MIT
// The weapon and the hitboxes as the game makes them: from an object template, injected by the
// game's project context with the authored hitbox settings and the haptics service.
#include <gtest/gtest.h>

#include <string>

#include "gameplay/Game/Hitboxes/HeadRagdollHitbox.h"
#include "gameplay/Game/Hitboxes/RagdollHitbox.h"
#include "gameplay/Game/Settings/HitboxSettings.h"
#include "gameplay/Game/Weapon/WeaponController.h"
#include "platform/Assets.h"
#include "platform/DiContainer.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ProjectContext.h"
#include "platform/Rigidbody.h"
#include "platform/Transform.h"
#include "startup/Core/Startup/GameStartup.h"
#include "test_support/GameAssetsFixture.h"
#include "test_support/TempDir.h"

using Game::Hitboxes::EHitBoxOwner;
using Game::Hitboxes::HeadRagdollHitbox;
using Game::Hitboxes::RagdollHitbox;
using Game::Settings::HitboxSettings;
using platform::HapticPattern;

namespace {

// A weapon that starts without swipe, a body part and a head with one burst piece. The groups'
// and the burst pieces' active states are authored as creation leaves them.
std::string Template(const std::string& partHaptics) {
  // The argument is pasted unescaped between the two raw string pieces as the arm's hapticTypes,
  // so it must not contain quotes or backslashes. Each $ref names the id of another object in this
  // same list. The head sets no hapticTypes and no list of burst bodies.
  return R"({
  "objects": [
    {"id": "root", "name": "HitTemplate"},
    {"id": "weapon", "name": "Weapon", "parent": "root",
     "components": [{"$type": "Platform.Rigidbody", "isKinematic": true},
                    {"$type": "Game.Weapon.WeaponController", "minForce": 12, "maxForce": 40,
                     "handSpawnPointTransform": {"$ref": "hand"}, "trailSpawnPointTransform": {"$ref": "trail"},
                     "canHitColliders": {"$ref": "swipe"}, "canNotHitColliders": {"$ref": "rest"},
                     "hitWithSwipe": false}]},
    {"id": "hand", "name": "Hand", "parent": "weapon"},
    {"id": "trail", "name": "Trail", "parent": "weapon"},
    {"id": "swipe", "name": "SwipeColliders", "parent": "weapon", "active": false},
    {"id": "rest", "name": "RestColliders", "parent": "weapon"},
    {"id": "arm", "name": "Arm", "parent": "root",
     "components": [{"$type": "Platform.Rigidbody"},
                    {"$type": "Game.Hitboxes.RagdollHitbox", "hitBoxOwner": "NPC", "hapticTypes": ")" +
         partHaptics + R"("}]},
    {"id": "head", "name": "Head", "parent": "root",
     "components": [{"$type": "Platform.Rigidbody"},
                    {"$type": "Game.Hitboxes.HeadRagdollHitbox", "activateExplosionForce": 45,
                     "rootParts": {"$ref": "parts"}, "headSceneObjects": [{"$ref": "face"}]}]},
    {"id": "face", "name": "Face", "parent": "head"},
    {"id": "parts", "name": "Parts", "parent": "head", "active": false},
    {"id": "piece", "name": "Piece", "parent": "parts", "components": [{"$type": "Platform.Rigidbody"}]}
  ]
})";
}

class HitboxTemplateTest : public test_support::GameAssetsTest {
 protected:
  // Writes the template and the settings asset first, then starts the game and creates the object
  // through the project's container, so that injection runs as it does in play. The argument
  // becomes the arm's haptic pattern name and may be an invalid one.
  platform::GameObject& Instantiate(const std::string& partHaptics) {
    test_support::WriteFile(platform::Assets::Root() / "Resources/HitTest/HitTemplate.prefab.json",
                            Template(partHaptics));
    test_support::WriteFile(platform::Assets::Root() / HitboxSettings::AssetPath,
                            R"({"$type": "Game.Settings.HitboxSettings", "delayAfterHit": 0.35})");
    // Drops assets loaded earlier, so that the files just written are read instead of a cached
    // copy.
    platform::Assets::ClearCache();
    project_ = &Core::Startup::StartGame(false);
    return project_->Container().InstantiateTemplate("HitTest/HitTemplate");
  }
  // Returns the T on the object at a slash-separated path below the root, such as "Weapon/Hand".
  // Both the object and its component must exist, since the result is a reference.
  template <class T>
  T& Find(platform::GameObject& root, const char* path) {
    platform::Transform* t = root.GetTransform().Find(path);
    EXPECT_NE(t, nullptr) << path;
    return *t->GetGameObject().GetComponent<T>();
  }

  // Null until Instantiate has run; points to the context that StartGame returned and does not own
  // it.
  platform::ProjectContext* project_ = nullptr;
};

TEST_F(HitboxTemplateTest, TheTemplatesFieldsAndTheProjectsSettingsReachTheWeaponAndTheHitboxes) {
  platform::GameObject& root = Instantiate("MediumImpact");
  // The 0.35 comes from the asset written by Instantiate. The arm and the head are checked for the
  // same value below, which shows that the injected settings reached both kinds of hitbox.
  EXPECT_FLOAT_EQ(project_->Container().Resolve<HitboxSettings>().DelayAfterHit(), 0.35f);

  auto& weapon = Find<Game::Weapon::WeaponController>(root, "Weapon");
  EXPECT_FLOAT_EQ(weapon.minForce, 12.f);
  EXPECT_FLOAT_EQ(weapon.maxForce, 40.f);
  EXPECT_FALSE(weapon.CanHit());
  // These compare addresses, not names: a reference must resolve to the child inside this
  // instance.
  EXPECT_EQ(weapon.HandPoint(), root.GetTransform().Find("Weapon/Hand"));
  EXPECT_EQ(weapon.TrailPoint(), root.GetTransform().Find("Weapon/Trail"));
  EXPECT_EQ(weapon.canHitColliders.Get(), &root.GetTransform().Find("Weapon/SwipeColliders")->GetGameObject());
  EXPECT_EQ(weapon.canNotHitColliders.Get(), &root.GetTransform().Find("Weapon/RestColliders")->GetGameObject());

  auto& arm = Find<RagdollHitbox>(root, "Arm");
  EXPECT_EQ(arm.HitBoxOwner(), EHitBoxOwner::NPC);
  EXPECT_EQ(arm.GetHapticTypes(), HapticPattern::MediumImpact);
  EXPECT_FLOAT_EQ(arm.DelayAfterHit(), 0.35f);
  // Stops the test here on null, because the next line dereferences the body.
  ASSERT_NE(arm.GetRigidbody(), nullptr);
  // The template leaves the arm's Rigidbody at its defaults and names no collision mode, so this
  // value is not authored there.
  EXPECT_EQ(arm.GetRigidbody()->GetCollisionDetectionMode(), platform::CollisionDetectionMode::ContinuousSpeculative);

  auto& head = Find<HeadRagdollHitbox>(root, "Head");
  EXPECT_FLOAT_EQ(head.activateExplosionForce, 45.f);
  EXPECT_FLOAT_EQ(head.DelayAfterHit(), 0.35f);
  // The template gives only rootParts, so the head must have collected this body itself, although
  // the parts object is inactive. The piece is not authored as kinematic either, so that state is
  // also set at run time. The size check guards the index below.
  ASSERT_EQ(head.partRigidbodies.size(), 1u);
  EXPECT_TRUE(head.partRigidbodies[0]->IsKinematic());
  ASSERT_EQ(head.headSceneObjects.size(), 1u);
  EXPECT_EQ(head.headSceneObjects[0]->Name(), "Face");
}

TEST_F(HitboxTemplateTest, AnUnknownHapticPatternIsLoggedAndTheDefaultKept) {
  std::string logged;
  // Added before Instantiate, because the message is logged while the game starts or the template
  // is built. Only Error lines are kept, so the test also pins the level of the message.
  const auto sink = platform::Log::AddSink([&](platform::LogLevel level, std::string_view line) {
    if (level == platform::LogLevel::Error) logged += std::string(line) + "\n";
  });
  platform::GameObject& root = Instantiate("Rumble");
  // The sink refers to a local string, so it has to be removed before that string goes out of
  // scope.
  platform::Log::RemoveSink(sink);
  // The template asked for "Rumble", so HeavyImpact can only be the hitbox's own default.
  EXPECT_EQ(Find<RagdollHitbox>(root, "Arm").GetHapticTypes(), HapticPattern::HeavyImpact);
  EXPECT_NE(logged.find("'Rumble' is not a haptic pattern"), std::string::npos) << logged;
}

// Loads the settings asset directly, without a fixture or a started game, so the test itself has
// to save the asset root, redirect it and put it back.
TEST(HitboxSettingsTest, ANegativeCoolDownInTheAssetIsLoggedAndTheDefaultKept) {
  test_support::TempDir dir;
  const auto original = platform::Assets::Root();
  platform::Assets::SetRoot(dir.Path());
  test_support::WriteFile(dir / "Hitbox.json", R"({"$type": "Game.Settings.HitboxSettings", "delayAfterHit": -1})");
  std::string logged;
  // Takes lines of every level, unlike the sink in the test above, so only the text of the message
  // is checked.
  const auto sink = platform::Log::AddSink([&](platform::LogLevel, std::string_view line) { logged += line; });
  // The delay is copied out within this statement, so the loaded object need not outlive it.
  const float delay = platform::Assets::LoadNew<HitboxSettings>("Hitbox.json")->DelayAfterHit();
  platform::Log::RemoveSink(sink);
  // The root is shared by the whole process; later tests would otherwise look for their assets in
  // this test's directory.
  platform::Assets::SetRoot(original);
  EXPECT_FLOAT_EQ(delay, HitboxSettings::DefaultDelayAfterHit);
  EXPECT_NE(logged.find("delayAfterHit -1 is refused"), std::string::npos) << logged;
}

}  // namespace

// SPDX-License-Identifier: MIT
// Scene builders shared by the weapon and hitbox tests: bodies without gravity (they stay put
// until something pushes them), a recorder of a hitbox's OnHit, and a recording haptics service.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "foundation/Gameplay/IHapticService.h"
#include "gameplay/Game/Hitboxes/RagdollHitbox.h"
#include "gameplay/Game/Weapon/EHitType.h"
#include "gameplay/Game/Weapon/WeaponController.h"
#include "platform/BoxCollider.h"
#include "platform/Engine.h"
#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/Rigidbody.h"
#include "platform/Scene.h"
#include "platform/SphereCollider.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "test_support/EngineFixture.h"

namespace hit_test {

struct HitRecord {
  glm::vec3 position;
  Game::Weapon::EHitType type;
  float force;
};

/// Keeps every OnHit of one hitbox.
struct HitLog {
  std::vector<HitRecord> hits;
  platform::ScopedSubscription subscription;
  void Listen(Game::Hitboxes::RagdollHitbox& hitbox) {
    subscription = hitbox.OnHit.SubscribeScoped([this](const glm::vec3& p, Game::Weapon::EHitType t, float f) {
      hits.push_back({p, t, f});
    });
  }
};

class RecordingHaptics final : public IHapticService {
 public:
  std::vector<platform::HapticPattern> played;
  void SetState(bool) override {}
  void Trigger(platform::HapticPattern pattern) override { played.push_back(pattern); }
  void ButtonClickHaptic() override {}
};

/// Moves its object at a steady speed in each fixed step, as the hand swings a weapon.
class Sweeper final : public platform::Component {
 public:
  glm::vec3 velocity{0.f};
  void FixedUpdate() override { GetTransform().Translate(velocity * platform::Time::DeltaTime()); }
};

/// A weapon: a kinematic body with a ball-shaped collider in each of its two collider groups.
struct WeaponRig {
  platform::GameObject* root = nullptr;
  Game::Weapon::WeaponController* weapon = nullptr;
  platform::GameObject* swipeGroup = nullptr;
  platform::GameObject* restGroup = nullptr;
};

class HitSceneTest : public test_support::EngineTest {
 protected:
  platform::GameObject& Make(const std::string& name, const glm::vec3& position,
                             platform::Transform* parent = nullptr) {
    platform::GameObject& go = engine().ActiveScene().CreateGameObject(name);
    if (parent) go.GetTransform().SetParent(parent, false);
    go.GetTransform().SetPosition(position);
    return go;
  }
  /// A box of `size` with a rigidbody of mass 1 that gravity leaves alone.
  platform::GameObject& Body(const std::string& name, const glm::vec3& position, float size = 0.5f,
                             bool kinematic = false, platform::Transform* parent = nullptr) {
    platform::GameObject& go = Make(name, position, parent);
    go.AddComponent<platform::BoxCollider>(glm::vec3(size));
    go.AddComponent<platform::Rigidbody>(platform::RigidbodyDef{.useGravity = false, .isKinematic = kinematic});
    return go;
  }
  /// A weapon at `position` sweeping along +x at 4 m/s, with forces 10 to 20.
  WeaponRig Weapon(const glm::vec3& position, bool canHit, IHapticService* haptics) {
    WeaponRig rig;
    rig.root = &Make("Weapon", position);
    rig.root->SetActive(false);  // Awake runs once the fields are set
    rig.root->AddComponent<platform::Rigidbody>(platform::RigidbodyDef{.useGravity = false, .isKinematic = true});
    rig.swipeGroup = &Make("SwipeColliders", position, &rig.root->GetTransform());
    rig.swipeGroup->AddComponent<platform::SphereCollider>(0.15f);
    rig.restGroup = &Make("RestColliders", position, &rig.root->GetTransform());
    rig.restGroup->AddComponent<platform::SphereCollider>(0.15f);
    rig.weapon = &rig.root->AddComponent<Game::Weapon::WeaponController>();
    rig.weapon->minForce = 10.f;
    rig.weapon->maxForce = 20.f;
    rig.weapon->canHitColliders = rig.swipeGroup;
    rig.weapon->canNotHitColliders = rig.restGroup;
    rig.weapon->hitWithSwipe = canHit;
    rig.weapon->Construct(haptics);
    rig.root->AddComponent<Sweeper>().velocity = {4.f, 0.f, 0.f};
    rig.root->SetActive(true);
    return rig;
  }
  /// Starts a fresh engine (for the next case of a table).
  void FreshEngine() {
    engine_.reset();
    engine_ = std::make_unique<platform::Engine>();
  }
};

}  // namespace hit_test

// SPDX-License-Identifier: MIT
// The Bullet world of one engine, and the bookkeeping that ties it to components.
//
// Components only register and unregister here (OnEnable / OnDisable) and mark what changed;
// the Bullet side is brought up to date lazily by Sync, before each fixed step, before queries
// and before a rigidbody call that needs its body. Sync works in two parts:
//  - structure: which colliders belong to which rigidbody (the nearest enabled one up the
//    hierarchy), their shapes (rebuilt when a parameter or the world scale changed), the
//    compounds, masses and flags of rigidbodies, and the layers and collision switches;
//  - poses: static colliders, triggers and kinematic bodies take their transform's pose;
//    a dynamic body whose transform was moved by someone else is teleported.
// A fixed step then runs Bullet once, writes dynamic poses back to the transforms (parents
// before children), gathers the contacts and delivers the callbacks.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "BulletIncludes.h"
#include "ContactTracker.h"
#include "PhysicsBody.h"
#include "PoseCache.h"
#include "platform/QueryTriggerInteraction.h"
#include "platform/RaycastHit.h"

namespace platform {
class Collider;
class Joint;
class Rigidbody;
class Transform;
}  // namespace platform

namespace platform::detail {

class PhysicsWorld {
 public:
  /// The world of the current engine, made on first use; its Physics frame hook owns it.
  static PhysicsWorld& Current();
  /// The world if one was made; never makes one.
  static PhysicsWorld* Find();

  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void ShapeChanged(Collider& collider);
  void Register(Rigidbody& rigidbody);
  void Unregister(Rigidbody& rigidbody);
  void Register(Joint& joint);
  void Unregister(Joint& joint);
  /// The joint's limits or frames changed: its constraint is rebuilt at the next sync.
  void JointChanged(Joint& joint);
  bool IsJoined(const Joint& joint);
  /// Applies a rigidbody's settings to its body (mass, drag, gravity, kind, constraints).
  void SettingsChanged(Rigidbody& rigidbody);

  /// Structure when it changed (always when `poses`), then poses when asked.
  void Sync(bool poses);
  void EnsureStructure() {
    if (structureDirty_) Sync(false);
  }
  /// One fixed step of Time::FixedDeltaTime.
  void Step();

  glm::vec3 Gravity() const { return gravity_; }
  void SetGravity(const glm::vec3& gravity);
  void IgnoreLayerCollision(int a, int b, bool ignore);
  bool LayersIgnored(int a, int b) const { return (ignore_[static_cast<std::size_t>(a)] >> b) & 1u; }
  bool QueriesHitTriggers() const { return queriesHitTriggers_; }
  void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
  bool AutoSyncTransforms() const { return autoSync_; }
  void SetAutoSyncTransforms(bool sync) { autoSync_ = sync; }

  /// Hits sorted nearest first; with `nearestOnly`, at most one.
  std::vector<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                  std::uint32_t layerMask, QueryTriggerInteraction triggers, bool nearestOnly);
  /// Sweeps `shape` from `from` to `to` against solid colliders that `self`'s layer meets,
  /// passing through `self`, the colliders of its object's descendants and surfaces it moves
  /// away from; the nearest stop's fraction and
  /// world normal. False (fraction 1) when the way is clear.
  bool Sweep(const Collider& self, const btConvexShape& shape, const glm::quat& rotation, const glm::vec3& from,
             const glm::vec3& to, float& fraction, glm::vec3& normal);
  std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, std::uint32_t layerMask,
                                       QueryTriggerInteraction triggers);

  /// Whether the broadphase should pair these two bodies.
  bool ShouldCollide(const PhysicsBody& a, const PhysicsBody& b) const;
  /// Whether the body belongs to `root`'s object or one of its descendants.
  static bool InTreeOf(const PhysicsBody& body, const Transform& root);

 private:
  PhysicsWorld();

  struct ColliderSlot {
    Collider* collider;
    std::unique_ptr<ColliderProxy> proxy;
  };
  struct RigidbodySlot {
    Rigidbody* rigidbody;
    std::unique_ptr<RigidbodyProxy> proxy;
  };
  struct JointSlot {
    Joint* joint;
    std::unique_ptr<btTypedConstraint> constraint;  // in the world while set
  };
  struct LayerFilter : btOverlapFilterCallback {
    const PhysicsWorld* world = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
  };

  // Sync parts (PhysicsSync.cpp).
  void AssignColliders(bool structureChanged);
  void SyncRigidbody(RigidbodySlot& slot, bool poses);
  void Rebuild(RigidbodySlot& slot);
  void ApplySettings(Rigidbody& rigidbody, RigidbodyProxy& proxy);
  void CreateLone(Collider& collider, ColliderProxy& proxy, Rigidbody* owner);
  void RemoveLone(ColliderProxy& proxy);
  void SyncLonePose(Collider& collider, ColliderProxy& proxy);
  void UpdateFilter(PhysicsBody& body, int layer, bool detectCollisions);
  void WriteBack();
  // Joints (PhysicsJoints.cpp).
  void SyncJoints();
  void MakeConstraint(JointSlot& slot, RigidbodyProxy& a, RigidbodyProxy& b, Rigidbody& connected);
  void RemoveConstraint(JointSlot& slot);
  /// Takes every constraint on this body out of the world before the body leaves it.
  void RemoveConstraintsOf(const btRigidBody& object);
  void Attach(PhysicsBody& body);
  void Detach(PhysicsBody& body);
  void PrepareQuery();
  RigidbodySlot* SlotOf(const Rigidbody& rigidbody);
  /// The nearest registered rigidbody on the collider's object or an ancestor.
  static Rigidbody* OwnerOf(const Collider& collider);
  /// OwnerOf, found faster from the owner of the last sync when no body came or went since.
  static Rigidbody* OwnerNow(const Collider& collider, const ColliderProxy& proxy, bool structureChanged);

  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  LayerFilter filter_;
  ContactTracker contacts_;
  PoseCache poses_;  // world poses of the current sync or write-back
  struct WriteItem {
    int depth;
    std::size_t order;  // registration order among the items
    RigidbodySlot* slot;
  };
  std::vector<WriteItem> writeItems_;  // scratch of WriteBack

  std::vector<ColliderSlot> colliders_;     // registration order
  std::vector<RigidbodySlot> rigidbodies_;  // registration order
  std::vector<JointSlot> joints_;           // registration order
  bool structureDirty_ = false;
  bool jointsDirty_ = false;  // a joint or a body changed: constraints are checked at the next sync
  float dampingStep_ = 0.f;   // the fixed step the bodies' damping was converted for

  glm::vec3 gravity_{0.f, -9.81f, 0.f};
  std::array<std::uint32_t, 32> ignore_{};  // bit b of row a: layers a and b pass through each other
  bool queriesHitTriggers_ = false;
  bool autoSync_ = true;
  // Transform::ChangeCount() when the last pass with poses ended.
  std::uint64_t syncedAtChange_ = ~std::uint64_t{0};
};

}  // namespace platform::detail

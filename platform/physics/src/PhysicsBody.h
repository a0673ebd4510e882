// SPDX-License-Identifier: MIT
// What the physics world keeps for each registered rigidbody and collider. A PhysicsBody is one
// Bullet collision object: the compound of a rigidbody, or a collider standing alone (a static
// collider, or a trigger that follows its rigidbody). Its user pointer leads back here.
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "BulletIncludes.h"

namespace platform {
class Collider;
class Rigidbody;
}  // namespace platform

namespace platform::detail {

enum class BodyKind { Static, Kinematic, Dynamic };

struct PhysicsBody {
  std::unique_ptr<btRigidBody> object;
  Rigidbody* rigidbody = nullptr;   // the owner of a compound; the attached body of a lone trigger
  Collider* collider = nullptr;     // the collider of a lone body
  std::vector<Collider*> children;  // the colliders of a compound, by child index
  BodyKind kind = BodyKind::Static;
  bool trigger = false;
  bool detectCollisions = true;
  bool kinematicContacts = false;  // a kinematic body that also touches kinematic and static ones
  bool controller = false;         // a character controller's capsule
  int layer = 0;
  bool inWorld = false;
  // The Transform pose this body last took or wrote (the owner's pose for a compound, the
  // collider's for a lone body); a Transform that differs has been moved by someone else.
  glm::vec3 syncedPosition{0.f};
  glm::quat syncedRotation{1.f, 0.f, 0.f, 0.f};
  // Velocities and centre of mass at the start of the current fixed step.
  btVector3 preStepLinear{0, 0, 0};
  btVector3 preStepAngular{0, 0, 0};
  btVector3 preStepCenter{0, 0, 0};
  bool preStepActive = false;

  /// The collider a contact or hit on child `index` belongs to.
  Collider* ColliderAt(int index) const {
    if (collider) return collider;
    if (children.size() == 1) return children.front();
    if (index >= 0 && static_cast<std::size_t>(index) < children.size())
      return children[static_cast<std::size_t>(index)];
    return nullptr;
  }
  bool HasShape() const { return collider || !children.empty(); }
  static PhysicsBody* Of(const btCollisionObject* o) {
    return o ? static_cast<PhysicsBody*>(o->getUserPointer()) : nullptr;
  }
};

/// The Bullet shape of one collider, built for a scale.
struct ColliderShape {
  std::unique_ptr<btCollisionShape> shape;  // null for an empty mesh
  std::unique_ptr<btTriangleIndexVertexArray> mesh;
  std::vector<btScalar> vertices;
  std::vector<int> indices;
  glm::vec3 center{0.f};    // the collider's centre offset when the shape was built
  float volume = 0.f;       // for the centre of mass
  glm::vec3 centroid{0.f};  // in the collider object's scaled local space
};

struct ColliderProxy {
  ColliderShape shape;
  bool shapeDirty = true;
  glm::vec3 builtScale{0.f};
  bool builtConvex = false;
  Rigidbody* owner = nullptr;          // attached rigidbody after the last sync
  std::unique_ptr<PhysicsBody> alone;  // its own body when static or a trigger
  // Pose of a compound child in its owner's unscaled frame, as last built.
  glm::vec3 childPosition{0.f};
  glm::quat childRotation{1.f, 0.f, 0.f, 0.f};
};

struct RigidbodyProxy {
  PhysicsBody body;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btEmptyShape> empty;
  bool dirty = true;              // rebuild the shape, mass and flags at the next sync
  std::vector<Collider*> wanted;  // scratch of a sync: the solid colliders that belong to it now
  glm::vec3 centerOfMass{0.f};    // in the owner's unscaled local frame
};

}  // namespace platform::detail

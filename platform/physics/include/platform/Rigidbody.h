// SPDX-License-Identifier: MIT
// A body moved by the physics world. Its shape is made of the colliders on its object and on
// descendants that have no rigidbody of their own (a compound); trigger colliders among them
// move with it but do not push. Without any collider it still falls, touching nothing.
//
// Pose: a dynamic body writes its world pose to its Transform after each fixed step; setting the
// Transform of a dynamic body teleports it (its velocity is kept). A kinematic body follows its
// Transform: the move since the last step becomes its velocity for the next step, so it pushes
// dynamic bodies along. The centre of mass is the volume-weighted centre of the colliders.
//
// While the component is disabled or its object inactive the body is out of the world and its
// colliders count as static; a body that rejoins starts at rest.
#pragma once

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/ForceMode.h"
#include "platform/RigidbodyDef.h"

namespace platform {

namespace detail {
class PhysicsWorld;
struct RigidbodyProxy;
}  // namespace detail

class Rigidbody : public Component {
 public:
  Rigidbody();
  explicit Rigidbody(const RigidbodyDef& def);
  ~Rigidbody() override;

  float Mass() const { return def_.mass; }
  void SetMass(float mass);
  float Drag() const { return def_.drag; }
  void SetDrag(float drag);
  float AngularDrag() const { return def_.angularDrag; }
  void SetAngularDrag(float angularDrag);
  bool UseGravity() const { return def_.useGravity; }
  void SetUseGravity(bool useGravity);
  bool IsKinematic() const { return def_.isKinematic; }
  /// Takes effect at once (a force added right after applies to the new kind of body).
  void SetIsKinematic(bool kinematic);
  bool DetectCollisions() const { return def_.detectCollisions; }
  void SetDetectCollisions(bool detect);
  RigidbodyConstraints Constraints() const { return def_.constraints; }
  void SetConstraints(RigidbodyConstraints constraints);
  CollisionDetectionMode GetCollisionDetectionMode() const { return def_.collisionDetectionMode; }
  void SetCollisionDetectionMode(CollisionDetectionMode mode);
  /// Kinematic bodies normally touch only dynamic ones. With this on, a kinematic body (a
  /// swung weapon, say) also reports contacts with kinematic bodies (hitboxes moved by an
  /// animation) and static colliders, on both sides, with the relative velocity of the two
  /// bodies' moves in that step. Such pairs are never pushed apart. No effect while dynamic.
  bool KinematicContacts() const { return def_.kinematicContacts; }
  void SetKinematicContacts(bool on);

  /// World metres per second; zero while out of the world.
  glm::vec3 Velocity() const;
  void SetVelocity(const glm::vec3& velocity);
  /// World radians per second.
  glm::vec3 AngularVelocity() const;
  void SetAngularVelocity(const glm::vec3& velocity);
  /// Velocity of the body at a world point (linear plus turning).
  glm::vec3 GetPointVelocity(const glm::vec3& worldPoint) const;
  /// Centre of mass in the object's local frame (unscaled, as the world sees the body).
  glm::vec3 CenterOfMass() const;
  glm::vec3 WorldCenterOfMass() const;

  /// Forces act on dynamic bodies only and wake them. Force and Acceleration are spread over
  /// the next fixed step; Impulse and VelocityChange change the velocity at once.
  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  /// A force at a world point: also turns the body about its centre of mass.
  void AddForceAtPosition(const glm::vec3& force, const glm::vec3& position, ForceMode mode = ForceMode::Force);
  /// World axis times magnitude (newton-metres for Force).
  void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
  /// Pushes the body away from `position` with `explosionForce` scaled by 1 - d / `explosionRadius`,
  /// d being the distance from `position` to the nearest point of the body's solid colliders
  /// (to its centre of mass when it has none); nothing beyond the radius. A radius of 0 or less
  /// pushes at full strength at any distance. The push points from `position` lowered by
  /// `upwardsModifier` to the centre of mass, which tilts it upwards. Applied at the centre of
  /// mass.
  void AddExplosionForce(float explosionForce, const glm::vec3& position, float explosionRadius,
                         float upwardsModifier = 0.f, ForceMode mode = ForceMode::Force);

  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class detail::PhysicsWorld;
  /// The proxy with its body built and in the world, or null while out of the world.
  detail::RigidbodyProxy* Ready() const;
  void ApplySettings();

  RigidbodyDef def_;
  detail::RigidbodyProxy* proxy_ = nullptr;  // owned by the physics world while registered
};

}  // namespace platform

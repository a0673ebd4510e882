// SPDX-License-Identifier: MIT
#include "platform/Rigidbody.h"

#include <cmath>
#include <limits>

#include "BulletConvert.h"
#include "PhysicsWorld.h"
#include "platform/Collider.h"
#include "platform/Transform.h"

namespace platform {

using detail::PhysicsWorld;

// Keeps the settings in def_ and passes them to a Bullet body that PhysicsWorld owns and this
// class reaches through proxy_. Setters change def_ first and then have the world apply it, so
// settings made while disabled wait there. Velocity, force and sleep calls go through Ready, which
// brings the world's structure up to date; when it gives null, getters return zero or false and
// the other calls do nothing.
Rigidbody::Rigidbody() = default;

Rigidbody::Rigidbody(const RigidbodyDef& def) : def_(def) { def_.Validate(); }

Rigidbody::~Rigidbody() {
  // proxy_ is still set here only if OnDisable did not unregister. Find is used because Current
  // could make a new world during teardown.
  if (proxy_)
    if (auto* world = PhysicsWorld::Find()) world->Unregister(*this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Current().Register(*this); }

void Rigidbody::OnDisable() {
  if (auto* world = PhysicsWorld::Find()) world->Unregister(*this);
}

// Registering only marks the structure dirty, so the body may not be in the world yet. Syncing
// here lets a force added right after OnEnable reach a real body; proxy_ is read again afterwards
// because the sync comes between.
detail::RigidbodyProxy* Rigidbody::Ready() const {
  if (!proxy_) return nullptr;
  PhysicsWorld::Current().EnsureStructure();
  return proxy_ && proxy_->body.inWorld ? proxy_ : nullptr;
}

void Rigidbody::ApplySettings() {
  if (proxy_) PhysicsWorld::Current().SettingsChanged(*this);
}

namespace {
// Works on a copy so that a throw from Validate leaves def_ untouched: SetMass(-1) throws, the old
// mass stays, and ApplySettings is not reached.
template <class F>
void Change(RigidbodyDef& def, F&& change) {
  RigidbodyDef next = def;
  change(next);
  next.Validate();
  def = next;
}
}  // namespace

void Rigidbody::SetMass(float mass) {
  Change(def_, [&](RigidbodyDef& d) { d.mass = mass; });
  ApplySettings();
}
void Rigidbody::SetDrag(float drag) {
  Change(def_, [&](RigidbodyDef& d) { d.drag = drag; });
  ApplySettings();
}
void Rigidbody::SetAngularDrag(float angularDrag) {
  Change(def_, [&](RigidbodyDef& d) { d.angularDrag = angularDrag; });
  ApplySettings();
}
void Rigidbody::SetUseGravity(bool useGravity) {
  // Applying settings takes the body out of the world and drops its joint constraints until the
  // next sync, so an unchanged value returns early.
  if (def_.useGravity == useGravity) return;
  def_.useGravity = useGravity;
  ApplySettings();
}
void Rigidbody::SetIsKinematic(bool kinematic) {
  if (def_.isKinematic == kinematic) return;
  def_.isKinematic = kinematic;
  ApplySettings();
}
void Rigidbody::SetDetectCollisions(bool detect) {
  if (def_.detectCollisions == detect) return;
  def_.detectCollisions = detect;
  ApplySettings();
}
void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  def_.constraints = constraints;
  ApplySettings();
}
void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
  def_.collisionDetectionMode = mode;
  ApplySettings();
}
void Rigidbody::SetKinematicContacts(bool on) {
  if (def_.kinematicContacts == on) return;
  def_.kinematicContacts = on;
  ApplySettings();  // re-enters the world, so its pairs are filtered anew
}

glm::vec3 Rigidbody::Velocity() const {
  auto* p = Ready();
  return p ? detail::ToGlm(p->body.object->getLinearVelocity()) : glm::vec3(0.f);
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
  auto* p = Ready();
  // A kinematic body follows its transform, so a velocity given to it is dropped.
  if (!p || def_.isKinematic) return;
  p->body.object->setLinearVelocity(detail::ToBt(velocity));
  // Bullet does not move a sleeping body, so a non-zero velocity must wake it. Setting zero leaves
  // a sleeper asleep.
  if (velocity != glm::vec3(0.f)) p->body.object->activate(true);
}

glm::vec3 Rigidbody::AngularVelocity() const {
  auto* p = Ready();
  return p ? detail::ToGlm(p->body.object->getAngularVelocity()) : glm::vec3(0.f);
}

void Rigidbody::SetAngularVelocity(const glm::vec3& velocity) {
  auto* p = Ready();
  if (!p || def_.isKinematic) return;
  p->body.object->setAngularVelocity(detail::ToBt(velocity));
  if (velocity != glm::vec3(0.f)) p->body.object->activate(true);
}

glm::vec3 Rigidbody::CenterOfMass() const {
  auto* p = Ready();
  return p ? p->centerOfMass : glm::vec3(0.f);
}

glm::vec3 Rigidbody::WorldCenterOfMass() const {
  const Transform& t = GetTransform();
  // The offset is rotated but not scaled, so centerOfMass must already be in world units.
  return t.Position() + t.Rotation() * CenterOfMass();
}

glm::vec3 Rigidbody::GetPointVelocity(const glm::vec3& worldPoint) const {
  // Spin adds angular velocity cross arm: turning at (0, 0, 2), a point 3 units along x from the
  // centre gains (0, 6, 0).
  return Velocity() + glm::cross(AngularVelocity(), worldPoint - WorldCenterOfMass());
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
  auto* p = Ready();
  if (!p || def_.isKinematic) return;
  btRigidBody& o = *p->body.object;
  o.activate(true);
  const btVector3 f = detail::ToBt(force);
  // Bullet gathers forces until the next step, while impulses change the velocity at once. Bullet
  // divides both by the mass, so the two mass-free modes multiply by it first: acceleration 2 on
  // mass 4 is force 8, and 8 / 4 gives 2 again.
  switch (mode) {
    case ForceMode::Force:
      o.applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      o.applyCentralForce(f * def_.mass);
      break;
    case ForceMode::Impulse:
      o.applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      o.applyCentralImpulse(f * def_.mass);
      break;
  }
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& position, ForceMode mode) {
  auto* p = Ready();
  if (!p || def_.isKinematic) return;
  btRigidBody& o = *p->body.object;
  o.activate(true);
  const btVector3 f = detail::ToBt(force);
  // Bullet wants the point relative to the centre of mass, not in world space.
  const btVector3 arm = detail::ToBt(position - WorldCenterOfMass());
  switch (mode) {
    case ForceMode::Force:
      o.applyForce(f, arm);
      break;
    case ForceMode::Acceleration:
      // Multiplying by the mass frees only the linear part from it; the spin still depends on the
      // body's inertia.
      o.applyForce(f * def_.mass, arm);
      break;
    case ForceMode::Impulse:
      o.applyImpulse(f, arm);
      break;
    case ForceMode::VelocityChange:
      o.applyImpulse(f * def_.mass, arm);
      break;
  }
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
  auto* p = Ready();
  if (!p || def_.isKinematic) return;
  btRigidBody& o = *p->body.object;
  o.activate(true);
  const btVector3 t = detail::ToBt(torque);
  // Acceleration and VelocityChange ignore the inertia: multiply it back in.
  btMatrix3x3 inertia = o.getInvInertiaTensorWorld();
  // Bullet stores the inverse inertia, which is zero for a body that cannot turn. Inverting that
  // would divide by zero, so the two inertia-free modes then do nothing.
  const bool invertible = std::abs(inertia.determinant()) > std::numeric_limits<float>::min();
  if (invertible) inertia = inertia.inverse();
  switch (mode) {
    case ForceMode::Force:
      o.applyTorque(t);
      break;
    case ForceMode::Impulse:
      o.applyTorqueImpulse(t);
      break;
    case ForceMode::Acceleration:
      if (invertible) o.applyTorque(inertia * t);
      break;
    case ForceMode::VelocityChange:
      if (invertible) o.applyTorqueImpulse(inertia * t);
      break;
  }
}

void Rigidbody::AddExplosionForce(float explosionForce, const glm::vec3& position, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
  auto* p = Ready();
  if (!p || def_.isKinematic) return;
  const glm::vec3 centre = WorldCenterOfMass();
  // The distance is to the nearest point of the body's solid colliders (the centre of mass
  // without any), so a large body is reached as soon as the blast touches it.
  float distance = glm::length(centre - position);
  for (Collider* c : p->body.children) distance = std::min(distance, glm::length(c->ClosestPoint(position) - position));
  float falloff = 1.f;
  // A radius of zero or less means unlimited reach at full strength. Otherwise strength falls
  // linearly: at distance 4 of radius 10 the falloff is 0.6, so a force of 500 becomes 300.
  if (explosionRadius > 0.f) {
    if (distance > explosionRadius) return;
    falloff = 1.f - distance / explosionRadius;
  }
  // The modifier lowers the blast's origin for the direction only; distance and falloff keep the
  // real position. With the blast at the origin, the centre at (3, 0, 0) and a modifier of 4, the
  // push points along (0.6, 0.8, 0).
  glm::vec3 away = centre - (position - glm::vec3(0.f, upwardsModifier, 0.f));
  // A blast right at the centre has no direction, and normalizing zero would give NaN, so it
  // pushes straight up.
  away = glm::length(away) > 1e-6f ? glm::normalize(away) : glm::vec3(0.f, 1.f, 0.f);
  AddForce(away * (explosionForce * falloff), mode);
}

bool Rigidbody::IsSleeping() const {
  auto* p = Ready();
  return p && !p->body.object->isActive();
}

void Rigidbody::Sleep() {
  auto* p = Ready();
  if (!p || def_.isKinematic) return;
  btRigidBody& o = *p->body.object;
  // Velocities are cleared first, or the body would resume its old motion when woken. Bullet
  // ignores the sleep state on a body whose deactivation is disabled.
  o.setLinearVelocity(btVector3(0, 0, 0));
  o.setAngularVelocity(btVector3(0, 0, 0));
  o.setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (auto* p = Ready()) p->body.object->activate(true);
}

}  // namespace platform

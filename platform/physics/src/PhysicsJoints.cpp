// SPDX-License-Identifier: MIT
// Joints in the Bullet world: a constraint is made when both of a joint's bodies are in the
// world and taken out as soon as either leaves it (a body leaves before its Bullet object is
// destroyed, so no constraint ever points at a freed body). A rebuilt body (new shape, new kind)
// is joined again with the frames the joint took when it was first made.
#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "BulletConvert.h"
#include "PhysicsWorld.h"
#include "platform/CharacterJoint.h"
#include "platform/GameObject.h"
#include "platform/HingeJoint.h"
#include "platform/Log.h"
#include "platform/Rigidbody.h"
#include "platform/Transform.h"

namespace platform::detail {
namespace {

constexpr int kJointIterations = 40;

float Radians(float degrees) { return degrees * glm::pi<float>() / 180.f; }

glm::vec3 Perpendicular(const glm::vec3& axis, const glm::vec3& hint) {
  glm::vec3 p = hint - glm::dot(hint, axis) * axis;
  if (glm::length(p) < 1e-4f) {
    const glm::vec3 other = std::abs(axis.x) < 0.9f ? glm::vec3(1.f, 0.f, 0.f) : glm::vec3(0.f, 1.f, 0.f);
    p = other - glm::dot(other, axis) * axis;
  }
  return glm::normalize(p);
}

// The joint's frame in its object's local space. A character joint twists about the frame's X
// and swings about Y and Z; a hinge turns about Z (Bullet's conventions).
glm::quat JointBasis(const Joint& joint) {
  const glm::vec3 axis = glm::normalize(joint.Axis());
  glm::mat3 m;
  if (auto* cj = dynamic_cast<const CharacterJoint*>(&joint)) {
    m[0] = axis;
    m[1] = Perpendicular(axis, cj->SwingAxis());
    m[2] = glm::cross(m[0], m[1]);
  } else {
    m[2] = axis;
    m[0] = Perpendicular(axis, glm::vec3(1.f, 0.f, 0.f));
    m[1] = glm::cross(m[2], m[0]);
  }
  return glm::normalize(glm::quat_cast(m));
}

}  // namespace

void PhysicsWorld::Register(Joint& joint) {
  for (const auto& s : joints_)
    if (s.joint == &joint) return;
  joints_.push_back({&joint, nullptr});
  jointsDirty_ = true;
}

void PhysicsWorld::Unregister(Joint& joint) {
  for (auto& s : joints_)
    if (s.joint == &joint) RemoveConstraint(s);
  std::erase_if(joints_, [&](const JointSlot& s) { return s.joint == &joint; });
}

void PhysicsWorld::JointChanged(Joint& joint) {
  for (auto& s : joints_)
    if (s.joint == &joint) RemoveConstraint(s);
  jointsDirty_ = true;
}

bool PhysicsWorld::IsJoined(const Joint& joint) {
  EnsureStructure();
  SyncJoints();
  for (const auto& s : joints_)
    if (s.joint == &joint) return s.constraint != nullptr;
  return false;
}

void PhysicsWorld::RemoveConstraint(JointSlot& slot) {
  if (!slot.constraint) return;
  world_->removeConstraint(slot.constraint.get());
  slot.constraint.reset();
}

void PhysicsWorld::RemoveConstraintsOf(const btRigidBody& object) {
  for (auto& s : joints_)
    if (s.constraint && (&s.constraint->getRigidBodyA() == &object || &s.constraint->getRigidBodyB() == &object))
      RemoveConstraint(s);
}

void PhysicsWorld::SyncJoints() {
  jointsDirty_ = false;
  const auto InWorld = [](const Rigidbody* rb) { return rb && rb->proxy_ && rb->proxy_->body.inWorld; };
  for (auto& s : joints_) {
    Joint& joint = *s.joint;
    Rigidbody* own = joint.GetGameObject().GetComponent<Rigidbody>();
    Rigidbody* other = joint.connectedBody_.Get();
    if (!other && !joint.warnedMissing_) {
      joint.warnedMissing_ = true;
      Log::Warning("Joint on '{}' has no connected body; it holds nothing", joint.GetGameObject().Name());
    }
    const bool ready = InWorld(own) && InWorld(other) && own != other;
    if (s.constraint) {
      const bool same = ready && &s.constraint->getRigidBodyA() == own->proxy_->body.object.get() &&
                        &s.constraint->getRigidBodyB() == other->proxy_->body.object.get();
      if (!same) RemoveConstraint(s);
    }
    if (!s.constraint && ready) MakeConstraint(s, *own->proxy_, *other->proxy_, *other);
  }
}

void PhysicsWorld::MakeConstraint(JointSlot& slot, RigidbodyProxy& a, RigidbodyProxy& b, Rigidbody& connected) {
  Joint& joint = *slot.joint;
  const Transform& ta = joint.GetTransform();
  const Transform& tb = connected.GetTransform();
  const glm::vec3 ownPosition = ta.LossyScale() * joint.Anchor();
  const glm::quat ownRotation = JointBasis(joint);
  if (!joint.framed_) {
    // The connected body's frame is where the joint's frame is now, seen from that body.
    const glm::vec3 worldPosition = ta.Position() + ta.Rotation() * ownPosition;
    const glm::quat worldRotation = ta.Rotation() * ownRotation;
    const glm::quat inverse = glm::inverse(tb.Rotation());
    joint.connectedPosition_ = inverse * (worldPosition - tb.Position());
    joint.connectedRotation_ = glm::normalize(inverse * worldRotation);
    joint.framed_ = true;
  }
  btTransform frameA = ToBt(ownPosition - a.centerOfMass, ownRotation);
  btTransform frameB = ToBt(joint.connectedPosition_ - b.centerOfMass, joint.connectedRotation_);
  btRigidBody& ra = *a.body.object;
  btRigidBody& rb = *b.body.object;
  if (auto* cj = dynamic_cast<const CharacterJoint*>(&joint)) {
    // Bullet's twist range is symmetric: turn the connected frame to the middle of ours.
    const float low = std::min(cj->LowTwistLimit(), cj->HighTwistLimit());
    const float high = std::max(cj->LowTwistLimit(), cj->HighTwistLimit());
    frameB.setBasis(frameB.getBasis() * btMatrix3x3(btQuaternion(btVector3(1, 0, 0), Radians(0.5f * (low + high)))));
    auto cone = std::make_unique<btConeTwistConstraint>(ra, rb, frameA, frameB);
    cone->setLimit(Radians(cj->Swing2Limit()), Radians(cj->Swing1Limit()), Radians(0.5f * (high - low)));
    slot.constraint = std::move(cone);
  } else if (auto* hj = dynamic_cast<const HingeJoint*>(&joint)) {
    auto hinge = std::make_unique<btHingeConstraint>(ra, rb, frameA, frameB, false);
    if (hj->UseLimits())
      hinge->setLimit(Radians(std::min(hj->MinLimit(), hj->MaxLimit())),
                      Radians(std::max(hj->MinLimit(), hj->MaxLimit())));
    slot.constraint = std::move(hinge);
  } else {
    return;
  }
  // A chain of light limbs drifts apart at the world's default solver effort.
  slot.constraint->setOverrideNumSolverIterations(kJointIterations);
  world_->addConstraint(slot.constraint.get(), true);  // the joined bodies pass through each other
  ra.activate(true);
  rb.activate(true);
}

}  // namespace platform::detail

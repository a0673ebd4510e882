// SPDX-License-Identifier: MIT
#include "platform/Collider.h"

#include "PhysicsWorld.h"

namespace platform {

using detail::PhysicsWorld;

// Keeps a collider's presence in the physics world in step with its component: enabling registers
// it, disabling or destroying it unregisters it. Shape changes are passed on only while proxy_ is
// set. Teardown uses Find and accepts that there may be no world.
Collider::~Collider() {
  if (proxy_)
    if (auto* world = PhysicsWorld::Find()) world->Unregister(*this);
}

void Collider::OnEnable() { PhysicsWorld::Current().Register(*this); }

void Collider::OnDisable() {
  if (auto* world = PhysicsWorld::Find()) world->Unregister(*this);
}

void Collider::SetIsTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider::ShapeChanged() {
  if (proxy_) PhysicsWorld::Current().ShapeChanged(*this);
}

Rigidbody* Collider::AttachedRigidbody() const {
  if (!proxy_) return nullptr;
  PhysicsWorld::Current().EnsureStructure();
  return proxy_ ? proxy_->owner : nullptr;
}

glm::vec3 Collider::ClosestPoint(const glm::vec3& position) const { return ClosestPointImpl(position); }

}  // namespace platform

// SPDX-License-Identifier: MIT
// The shape of a game object in the physics world. A collider belongs to the nearest enabled
// Rigidbody on its object or an ancestor (AttachedRigidbody) and moves with it; without one it
// is static and follows its Transform. The Transform's world scale applies to the shape. A
// disabled collider, or one on an inactive object, is out of the world (no contacts, no query
// hits) until it is enabled again.
//
// A trigger reports overlaps (ITriggerListener) instead of colliding. Layers: a collider takes
// the layer of its object; the solid colliders of a compound all take the layer of their
// rigidbody's object. A layer outside 0..31 counts as 0 ("Default").
#pragma once

#include <glm/glm.hpp>

#include "platform/Component.h"

namespace platform {

class Rigidbody;

namespace detail {
class PhysicsWorld;
struct ColliderProxy;
}  // namespace detail

class Collider : public Component {
 public:
  ~Collider() override;

  bool IsTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  /// The rigidbody this collider is part of; null for a static collider.
  Rigidbody* AttachedRigidbody() const;
  /// The point of the collider's surface or inside nearest to `position` (world space);
  /// `position` itself when it is inside. A mesh collider answers with its triangles' surface.
  glm::vec3 ClosestPoint(const glm::vec3& position) const;

 protected:
  Collider() = default;
  void OnEnable() override;
  void OnDisable() override;
  /// Derived colliders call this whenever their shape parameters change.
  void ShapeChanged();
  /// ClosestPoint for this shape: a world position in, a world position out.
  virtual glm::vec3 ClosestPointImpl(const glm::vec3& worldPosition) const = 0;

 private:
  friend class detail::PhysicsWorld;
  detail::ColliderProxy* proxy_ = nullptr;  // owned by the physics world while registered
  bool isTrigger_ = false;
};

}  // namespace platform

// SPDX-License-Identifier: MIT
// Bullet shapes for our colliders, with the transform's scale baked into their dimensions.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "PhysicsBody.h"
#include "PoseCache.h"

namespace platform {
class Collider;
class Transform;
}  // namespace platform

namespace platform::detail {

/// `scale` is the collider object's world scale (absolute values). `forceConvex` makes a mesh
/// collider use its convex hull. The shape keeps the collider's centre offset of this moment.
ColliderShape BuildShape(const Collider& collider, const glm::vec3& scale, bool forceConvex);
/// The collider's centre offset in its object's local space (zero for a mesh).
glm::vec3 ColliderCenter(const Collider& collider);
/// World pose of the collider's shape: its object's pose (from `poses`) with its centre offset
/// `center` applied.
void ColliderWorldPose(const Collider& collider, const glm::vec3& center, PoseCache& poses, glm::vec3& position,
                       glm::quat& rotation);
/// Pose of the collider's shape (centre offset `center`) in `owner`'s unscaled frame; `owner` is
/// on the collider's object or an ancestor, with world scale `ownerScale`. Built from local poses
/// only, so it does not drift while the owner moves.
void ColliderPoseIn(const Collider& collider, const glm::vec3& center, const Transform& owner,
                    const glm::vec3& ownerScale, glm::vec3& position, glm::quat& rotation);

}  // namespace platform::detail

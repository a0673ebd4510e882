// SPDX-License-Identifier: MIT
#include "platform/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "BulletConvert.h"
#include "CapsuleMath.h"
#include "PhysicsWorld.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace platform {
namespace detail {
namespace {

// Moves a character's capsule through the physics world by convex sweeps. SimpleMove turns a
// velocity and gravity into an offset for Move, which sweeps across, then up or down, and writes
// the final position to the transform once. Each sweep goes through PhysicsWorld::Sweep, where the
// collector picks the nearest blocking hit. grounded_ and verticalSpeed_ carry over between calls,
// and disabling the component resets both.
struct SweepCollector : btCollisionWorld::ConvexResultCallback {
  const PhysicsWorld* world;
  const Collider* self;
  int layer;
  btVector3 direction;
  btVector3 normal{0, 1, 0};
  bool hit = false;

  // Replaces Bullet's own group and mask test, so these rules alone decide what can block the
  // sweep. Triggers and bodies with contacts switched off are passed through.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const PhysicsBody* body = PhysicsBody::Of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!body || !body->HasShape() || body->trigger || !body->detectCollisions) return false;
    if (PhysicsWorld::InTreeOf(*body, self->GetTransform())) return false;  // itself and its own parts
    return !world->LayersIgnored(layer, body->layer);
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    // Despite its name, m_hitNormalLocal is already in world space when the flag is set; otherwise
    // the hit object's rotation has to be applied.
    const btVector3 n = normalInWorldSpace
                            ? result.m_hitNormalLocal
                            : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    // A surface it is already leaving (or sliding along) does not stop it.
    if (n.dot(direction) > -1e-4f) return m_closestHitFraction;
    // Hits can arrive in any order, so only a nearer one replaces the stored normal.
    if (result.m_hitFraction < m_closestHitFraction) {
      m_closestHitFraction = result.m_hitFraction;
      normal = n;
      hit = true;
    }
    return m_closestHitFraction;
  }
};

}  // namespace

bool PhysicsWorld::Sweep(const Collider& self, const btConvexShape& shape, const glm::quat& rotation,
                         const glm::vec3& from, const glm::vec3& to, float& fraction, glm::vec3& normal) {
  PrepareQuery();
  SweepCollector collector;
  collector.world = this;
  collector.self = &self;
  const int layer = self.GetGameObject().Layer();
  // A layer outside 0 to 31 is treated as layer 0 for the ignore test.
  collector.layer = layer >= 0 && layer < 32 ? layer : 0;
  // This is the whole offset and not a unit vector; the collector only needs it to tell surfaces
  // being approached from those being left.
  collector.direction = ToBt(to - from);
  world_->convexSweepTest(&shape, ToBt(from, rotation), ToBt(to, rotation), collector);
  // Without a hit the fraction is 1, the full way, and the normal stays at its initial straight
  // up, so callers must look at the returned flag first.
  fraction = collector.hit ? collector.m_closestHitFraction : 1.f;
  normal = ToGlm(collector.normal);
  return collector.hit;
}

}  // namespace detail

namespace {

// Kept between the capsule and what it touches, so that the next sweep starts clear of it.
constexpr float kSkin = 0.01f;
// Upper bound on sweeps across in one Move, so that a corner which keeps deflecting the capsule
// cannot loop for long.
constexpr int kSlides = 3;
// A surface whose normal rises at least this much (about 60 degrees of slope) is ground.
constexpr float kGroundNormalY = 0.5f;

}  // namespace

void CharacterController::SetCenter(const glm::vec3& center) {
  if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z)) {
    Log::Error("CharacterController on '{}': center must be finite; the old one is kept", GetGameObject().Name());
    return;
  }
  center_ = center;
  ShapeChanged();
}

void CharacterController::SetRadius(float radius) {
  if (!std::isfinite(radius) || radius <= 0.f) {
    Log::Error("CharacterController on '{}': radius {} must be above zero; {} is kept", GetGameObject().Name(), radius,
               radius_);
    return;
  }
  radius_ = radius;
  ShapeChanged();
}

void CharacterController::SetHeight(float height) {
  if (!std::isfinite(height) || height < 0.f) {
    Log::Error("CharacterController on '{}': height {} must be finite and not negative; {} is kept",
               GetGameObject().Name(), height, height_);
    return;
  }
  height_ = height;
  ShapeChanged();
}

// Clears the motion state so that a controller enabled again does not go on with an old fall
// speed.
void CharacterController::OnDisable() {
  Collider::OnDisable();
  grounded_ = false;
  verticalSpeed_ = 0.f;
}

// Returns whether the capsule stands on ground after the move. An inactive controller does not
// move and returns false; a non-finite offset is refused and returns the previous grounded state.
bool CharacterController::Move(const glm::vec3& motion) {
  if (!IsActiveAndEnabled()) return false;
  if (!std::isfinite(motion.x) || !std::isfinite(motion.y) || !std::isfinite(motion.z)) {
    Log::Error("CharacterController on '{}': a move by a non-finite offset is ignored", GetGameObject().Name());
    return grounded_;
  }
  auto& world = detail::PhysicsWorld::Current();
  Transform& t = GetTransform();
  const glm::quat rotation = t.Rotation();
  // Bullet's capsule height is the distance between the cap centres, without the caps: height 2
  // and radius 0.5 give 1. A height below the diameter gives 0, a sphere.
  const btCapsuleShape shape(radius_, std::max(0.f, height_ - 2.f * radius_));
  glm::vec3 position = t.Position() + rotation * center_;

  // One sweep: moves as far as it can towards `offset`, short of the skin; the surface it
  // stopped at, if any, is in `normal`.
  const auto step = [&](const glm::vec3& offset, glm::vec3& normal) {
    const float length = glm::length(offset);
    // Also keeps the division by length below away from zero.
    if (length < 1e-7f) return false;
    float fraction = 1.f;
    const bool hit = world.Sweep(*this, shape, rotation, position, position + offset, fraction, normal);
    // A hit halfway along a 1 m offset travels 0.49 m. The max stops a hit closer than the skin
    // from pushing the capsule backwards.
    const float travel = hit ? std::max(0.f, fraction * length - kSkin) : length;
    position += offset * (travel / length);
    return hit;
  };

  // Across, sliding along what it meets (kept level: a slide never climbs).
  glm::vec3 across(motion.x, 0.f, motion.z);
  for (int i = 0; i < kSlides && glm::length(across) > 1e-7f; ++i) {
    const glm::vec3 before = position;
    glm::vec3 normal;
    if (!step(across, normal)) break;
    const glm::vec3 done = position - before;
    glm::vec3 rest = across - done;
    // Only the level part of the normal counts, so a slope met on the way across acts as an
    // upright wall. If almost nothing is left, as with a floor or ceiling, there is no direction
    // to slide along and the loop ends.
    glm::vec3 wall(normal.x, 0.f, normal.z);
    if (glm::length(wall) < 1e-6f) break;
    wall = glm::normalize(wall);
    // Removes the part of the remaining path that runs into the wall. With (0.51, 0, 0) left and a
    // wall normal of (-0.707, 0, 0.707), the next sweep goes along (0.255, 0, 0.255).
    rest -= glm::dot(rest, wall) * wall;
    across = rest;
  }

  // Up or down; standing is checked by a short probe below even when it did not fall.
  grounded_ = false;
  glm::vec3 normal;
  // The sweep runs for upward motion too, but a ceiling hit never grounds: only downward motion
  // may set the flag, and only on a surface that is not too steep.
  if (motion.y != 0.f && step({0.f, motion.y, 0.f}, normal) && motion.y < 0.f) grounded_ = normal.y >= kGroundNormalY;
  // The sweep down stops one skin width short, so the probe reaches two (0.02) to find that floor
  // again. It does not move the capsule. Upward motion skips it, or a jump would count as grounded
  // while the floor is still within reach.
  if (!grounded_ && motion.y <= 0.f) {
    float fraction = 1.f;
    if (world.Sweep(*this, shape, rotation, position, position - glm::vec3(0.f, 2.f * kSkin, 0.f), fraction, normal))
      grounded_ = normal.y >= kGroundNormalY;
  }
  // Undoes the centre offset added above, since the sweeps track the capsule's centre and not the
  // object's origin.
  t.SetPosition(position - rotation * center_);
  return grounded_;
}

bool CharacterController::SimpleMove(const glm::vec3& velocity) {
  if (!IsActiveAndEnabled()) return false;
  const float dt = Time::DeltaTime();
  const float gravity = detail::PhysicsWorld::Current().Gravity().y;
  // On the ground the speed restarts at one frame of gravity, which presses the capsule down; in
  // the air it adds up. With gravity -9.81 and dt 0.02 that is -0.196, then -0.392 on the second
  // airborne frame.
  verticalSpeed_ = grounded_ ? gravity * dt : verticalSpeed_ + gravity * dt;
  Move({velocity.x * dt, verticalSpeed_ * dt, velocity.z * dt});
  if (grounded_) verticalSpeed_ = 0.f;
  return grounded_;
}

// Builds the same capsule as Move, from the unscaled radius and height, so the answer agrees with
// what the sweeps collide with.
glm::vec3 CharacterController::ClosestPointImpl(const glm::vec3& worldPosition) const {
  const glm::vec3 c = GetTransform().Position() + GetTransform().Rotation() * center_;
  const float halfSegment = std::max(0.f, 0.5f * height_ - radius_);
  const glm::vec3 axis = GetTransform().Rotation() * glm::vec3(0.f, 1.f, 0.f);
  return detail::ClosestPointOnCapsule(worldPosition, c, axis, halfSegment, radius_);
}

}  // namespace platform

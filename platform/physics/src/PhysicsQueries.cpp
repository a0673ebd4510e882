// SPDX-License-Identifier: MIT
// Ray casts and sphere overlaps on the Bullet world.
#include <algorithm>
#include <cmath>

#include "BulletConvert.h"
#include "PhysicsWorld.h"
#include "platform/Collider.h"
#include "platform/Physics.h"
#include "platform/Rigidbody.h"

namespace platform::detail {
namespace {

// Filters, collects and converts the results of Bullet queries. A query first brings the world up
// to date through PrepareQuery, then hands Bullet a collector whose needsCollision asks Accepts
// which bodies to test by layer and trigger state. Hits that get through are mapped from Bullet
// objects back to colliders by the body's user pointer. Ray fractions then become distances and
// world points, while overlaps keep just the colliders.
bool Accepts(const btBroadphaseProxy* proxy, std::uint32_t mask, bool triggers) {
  const PhysicsBody* body = PhysicsBody::Of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  if (!body || !body->HasShape()) return false;
  if (((mask >> body->layer) & 1u) == 0) return false;
  return triggers || !body->trigger;
}

struct RayCollector : btCollisionWorld::RayResultCallback {
  struct Raw {
    Collider* collider;
    Rigidbody* rigidbody;
    btScalar fraction;
    btVector3 normal;
  };
  std::uint32_t mask;
  bool triggers;
  // When set, hits holds at most one entry and the ray shortens as closer hits arrive.
  bool nearestOnly;
  std::vector<Raw> hits;

  RayCollector(std::uint32_t m, bool t, bool nearest) : mask(m), triggers(t), nearestOnly(nearest) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return Accepts(proxy, mask, triggers); }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    const PhysicsBody* body = PhysicsBody::Of(result.m_collisionObject);
    // A compound reports the child it hit as shape part -1 with the child's index.
    const auto* info = result.m_localShapeInfo;
    // For other shapes the triangle index is no child index, so -1 is passed. ColliderAt still
    // resolves that for a lone collider or a body with a single child, and gives null for a
    // compound of several.
    const int child = info && info->m_shapePart == -1 ? info->m_triangleIndex : -1;
    Collider* collider = body ? body->ColliderAt(child) : nullptr;
    if (!collider) return m_closestHitFraction;
    const btVector3 normal = normalInWorldSpace
                                 ? result.m_hitNormalLocal
                                 : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    m_collisionObject = result.m_collisionObject;
    if (nearestOnly) {
      // Lowering m_closestHitFraction lets Bullet skip whatever lies beyond this hit. After a hit
      // at 0.6, one at 0.3 replaces it and a later one at 0.5 is dropped.
      if (result.m_hitFraction <= m_closestHitFraction) {
        hits.assign(1, {collider, body->rigidbody, result.m_hitFraction, normal});
        m_closestHitFraction = result.m_hitFraction;
      }
      return m_closestHitFraction;
    }
    hits.push_back({collider, body->rigidbody, result.m_hitFraction, normal});
    return m_closestHitFraction;  // keep going to the end of the ray
  }
};

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* probe;
  std::uint32_t mask;
  bool triggers;
  std::vector<Collider*> found;

  OverlapCollector(const btCollisionObject* p, std::uint32_t m, bool t) : probe(p), mask(m), triggers(t) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return Accepts(proxy, mask, triggers); }

  btScalar addSingleResult(btManifoldPoint& /*point*/, const btCollisionObjectWrapper* wrap0, int /*part0*/, int index0,
                           const btCollisionObjectWrapper* wrap1, int /*part1*/, int index1) override {
    // Bullet may pass the probe as either object of the pair, so the other side, with its own
    // child index, is the one that was touched.
    const bool probeFirst = wrap0->getCollisionObject() == probe;
    const PhysicsBody* body = PhysicsBody::Of((probeFirst ? wrap1 : wrap0)->getCollisionObject());
    Collider* collider = body ? body->ColliderAt(probeFirst ? index1 : index0) : nullptr;
    // One collider can touch the sphere at several points, but is listed once.
    if (collider && std::find(found.begin(), found.end(), collider) == found.end()) found.push_back(collider);
    return 0;
  }
};

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

std::vector<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                              std::uint32_t layerMask, QueryTriggerInteraction triggers,
                                              bool nearestOnly) {
  std::vector<RaycastHit> out;
  const float length = glm::length(direction);
  // Written as !(x > 0) so that NaN is rejected along with zero and negatives. An infinite
  // maxDistance passes, since it is capped below. Rejected input returns before the cost of a
  // sync.
  if (!Finite(origin) || !std::isfinite(length) || !(length > 0.f) || !(maxDistance > 0.f)) return out;
  PrepareQuery();
  const float distance = std::min(maxDistance, Physics::kMaxRayDistance);
  // The direction need not be unit length. With (0, 0, 2) and a distance of 10, the ray ends 10
  // units along z, and a hit fraction of 0.25 means a distance of 2.5.
  const glm::vec3 unit = direction / length;
  const btVector3 from = ToBt(origin), to = ToBt(origin + unit * distance);
  const bool hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                           (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers_);
  RayCollector collector(layerMask, hitTriggers, nearestOnly);
  world_->rayTest(from, to, collector);

  for (const auto& raw : collector.hits) {
    const float d = raw.fraction * distance;
    auto same =
        std::find_if(out.begin(), out.end(), [&](const RaycastHit& h) { return h.collider.Get() == raw.collider; });
    // A mesh can report several triangles, in no promised order, so a closer hit overwrites the
    // collider's earlier entry in place.
    if (same != out.end() && same->distance <= d) continue;  // a collider's nearest hit only
    RaycastHit hit;
    hit.distance = d;
    hit.point = origin + unit * d;
    const glm::vec3 n = ToGlm(raw.normal);
    hit.normal = glm::length(n) > 0.f ? glm::normalize(n) : n;
    hit.collider = raw.collider;
    hit.rigidbody = raw.rigidbody;
    if (same != out.end())
      *same = hit;
    else
      out.push_back(hit);
  }
  // Callers rely on this order: the nearest hit comes first, and equal distances keep the order in
  // which they were found.
  std::stable_sort(out.begin(), out.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return out;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, std::uint32_t layerMask,
                                                   QueryTriggerInteraction triggers) {
  if (!Finite(center) || !std::isfinite(radius) || radius < 0.f) return {};
  PrepareQuery();
  btSphereShape sphere(radius);
  // The probe is never added to the world and lives just for this call, as does the sphere it
  // points to.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  const bool hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                           (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers_);
  OverlapCollector collector(&probe, layerMask, hitTriggers);
  world_->contactTest(&probe, collector);
  // A member of a local object is not moved implicitly on return, so the move is spelled out to
  // avoid copying the vector.
  return std::move(collector.found);
}

}  // namespace platform::detail

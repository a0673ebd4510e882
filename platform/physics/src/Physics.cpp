// SPDX-License-Identifier: MIT
#include "platform/Physics.h"

#include "PhysicsWorld.h"

namespace platform {

using detail::PhysicsWorld;

// Forwards static calls to whichever PhysicsWorld is current, looked up again each time, so no
// state is held here. Settings go straight through, while the ray and sphere queries also reshape
// the world's answer for the caller. Both single-hit ray casts and RaycastAll share one world
// call, whose last argument chooses between the nearest hit and a list.
glm::vec3 Physics::Gravity() { return PhysicsWorld::Current().Gravity(); }
void Physics::SetGravity(const glm::vec3& gravity) { PhysicsWorld::Current().SetGravity(gravity); }

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  PhysicsWorld::Current().IgnoreLayerCollision(a, b, ignore);
}
bool Physics::GetIgnoreLayerCollision(int a, int b) {
  // Layers run from 0 to 31. A pair outside that range, such as (3, 32), is reported as not
  // ignored without asking the world.
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
  return PhysicsWorld::Current().LayersIgnored(a, b);
}

bool Physics::QueriesHitTriggers() { return PhysicsWorld::Current().QueriesHitTriggers(); }
void Physics::SetQueriesHitTriggers(bool hit) { PhysicsWorld::Current().SetQueriesHitTriggers(hit); }
bool Physics::AutoSyncTransforms() { return PhysicsWorld::Current().AutoSyncTransforms(); }
void Physics::SetAutoSyncTransforms(bool sync) { PhysicsWorld::Current().SetAutoSyncTransforms(sync); }
// Passing true compares poses as well as structure, so moved transforms are picked up even when
// automatic syncing is off.
void Physics::SyncTransforms() { PhysicsWorld::Current().Sync(true); }

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      std::uint32_t layerMask, QueryTriggerInteraction triggers) {
  auto hits = PhysicsWorld::Current().Raycast(origin, direction, maxDistance, layerMask, triggers, true);
  if (hits.empty()) return false;
  // On a miss the caller's hit keeps its old contents, so read it only after a true return.
  hit = hits.front();
  return true;
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, std::uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
  return !PhysicsWorld::Current().Raycast(origin, direction, maxDistance, layerMask, triggers, true).empty();
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                            std::uint32_t layerMask, QueryTriggerInteraction triggers) {
  return PhysicsWorld::Current().Raycast(origin, direction, maxDistance, layerMask, triggers, false);
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, std::uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
  return PhysicsWorld::Current().OverlapSphere(center, radius, layerMask, triggers);
}

}  // namespace platform

// SPDX-License-Identifier: MIT
// The physics world of the current engine: gravity, the layer collision matrix and scene
// queries. The world is made the first time anything needs it and lives as long as its engine;
// it is stepped once per fixed step (Time::FixedDeltaTime), in the engine's Physics phase, so
// it does not move while the time scale is 0.
//
// Queries see the world as the transforms stand: before each query every collider and
// kinematic body is brought up to date with its transform (SetAutoSyncTransforms(false) makes
// queries see the poses of the last step instead, plus pending additions and removals, which
// is cheaper when many queries run between changes).
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "platform/QueryTriggerInteraction.h"
#include "platform/RaycastHit.h"

namespace platform {

class Collider;

class Physics {
 public:
  static constexpr std::uint32_t kIgnoreRaycastLayer = 1u << 2;
  /// Every layer but "Ignore Raycast".
  static constexpr std::uint32_t kDefaultRaycastLayers = ~kIgnoreRaycastLayer;
  static constexpr std::uint32_t kAllLayers = ~0u;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  /// Longest ray actually cast; longer or infinite distances are cut to it.
  static constexpr float kMaxRayDistance = 100000.f;

  /// Metres per second squared; (0, -9.81, 0) by default.
  static glm::vec3 Gravity();
  static void SetGravity(const glm::vec3& gravity);

  /// Makes layers `a` and `b` (0..31) pass through each other, or collide again. Affects
  /// contacts and triggers, not queries. Throws std::out_of_range for a layer outside 0..31.
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);

  /// Whether queries with QueryTriggerInteraction::UseGlobal report triggers; false by default.
  static bool QueriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);
  static bool AutoSyncTransforms();
  static void SetAutoSyncTransforms(bool sync);
  /// Brings the world up to date with the transforms now.
  static void SyncTransforms();

  /// The nearest hit along the ray within maxDistance. `direction` need not be unit length;
  /// a zero direction or a distance of 0 or less hits nothing. A ray that starts inside a box,
  /// sphere, capsule or convex mesh does not report it; a triangle mesh reports every face the
  /// ray crosses, from either side.
  static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                      float maxDistance = kInfinity, std::uint32_t layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = kInfinity,
                      std::uint32_t layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// One hit per collider the ray meets within maxDistance (its nearest), sorted nearest first.
  static std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance = kInfinity,
                                            std::uint32_t layerMask = kDefaultRaycastLayers,
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// Every collider touching or inside the sphere, each once, in the order the broadphase finds
  /// them. The pointers stay valid until the end of the frame (destruction is deferred).
  static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                              std::uint32_t layerMask = kAllLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

}  // namespace platform

// SPDX-License-Identifier: MIT
// World poses of transforms, each worked out once per pass over the world. A Transform works out
// its world pose from the root down on every call; the physics world asks for the poses of
// every body and collider in each sync and write-back, and ragdoll parts sit several levels
// deep, so one walk per transform instead of one per question matters there. The sync and the
// write-back compare poses only with poses taken from here, so they agree with each other to
// the bit.
#pragma once

#include <cstdint>
#include <unordered_map>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {
class Transform;
}  // namespace platform

namespace platform::detail {

class PoseCache {
 public:
  struct Pose {
    glm::mat4 matrix;  // local to world
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;  // as Transform::LossyScale
  };

  /// Forgets every pose: call when a pass starts (transforms may have moved since the last).
  void Clear();
  const Pose& Of(const Transform& t);
  /// Takes `t`'s local pose again after it was set; its descendants must not have been asked for
  /// since (a pass that writes parents before children keeps to that).
  const Pose& Update(const Transform& t) { return Compute(t); }
  glm::vec3 Point(const Transform& t, const glm::vec3& local) {
    return glm::vec3(Of(t).matrix * glm::vec4(local, 1.f));
  }
  /// World to local: the inverse of Of(t).matrix, worked out once per pass.
  const glm::mat4& Inverse(const Transform& t);

 private:
  struct Entry {
    Pose pose;
    glm::mat4 inverse;
    bool hasInverse = false;
    std::uint64_t pass = 0;  // the pass it was worked out in
  };
  const Pose& Compute(const Transform& t);
  // Entries outlive their pass (a new pass only moves the stamp on), so a pass allocates
  // nothing for transforms seen before.
  std::unordered_map<const Transform*, Entry> poses_;
  std::uint64_t pass_ = 1;
  std::size_t used_ = 0;  // entries worked out in this pass
};

}  // namespace platform::detail

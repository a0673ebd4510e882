// SPDX-License-Identifier: MIT
// World poses of transforms as the physics world reads them. Transforms keep their own world
// pose until they or one above them change, so this is a thin view over them: the sync and the
// write-back take every pose from here, and so agree with each other to the bit.
#pragma once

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

  Pose Of(const Transform& t) const;
  /// The pose of `t` after its local pose was set.
  Pose Update(const Transform& t) const { return Of(t); }
  glm::vec3 Point(const Transform& t, const glm::vec3& local) const;
  /// World to local: the inverse of Of(t).matrix.
  glm::mat4 Inverse(const Transform& t) const;
};

}  // namespace platform::detail

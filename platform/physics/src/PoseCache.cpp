// SPDX-License-Identifier: MIT
#include "PoseCache.h"

#include "platform/Transform.h"

namespace platform::detail {

// Holds no pose of its own: each call asks the transform again, so a pose read after a move is
// already the new one.
PoseCache::Pose PoseCache::Of(const Transform& t) const {
  return Pose{t.LocalToWorldMatrix(), t.Position(), t.Rotation(), t.LossyScale()};
}

glm::vec3 PoseCache::Point(const Transform& t, const glm::vec3& local) const { return t.TransformPoint(local); }

glm::mat4 PoseCache::Inverse(const Transform& t) const { return t.WorldToLocalMatrix(); }

}  // namespace platform::detail

// SPDX-License-Identifier: MIT
#include "PoseCache.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Transform.h"

namespace platform::detail {

void PoseCache::Clear() {
  // Entries of transforms that are gone pile up: start afresh when most are stale.
  if (poses_.size() > 64 && poses_.size() > 4 * used_) poses_.clear();
  ++pass_;
  used_ = 0;
}

const PoseCache::Pose& PoseCache::Of(const Transform& t) {
  if (auto it = poses_.find(&t); it != poses_.end() && it->second.pass == pass_) return it->second.pose;
  return Compute(t);
}

const PoseCache::Pose& PoseCache::Compute(const Transform& t) {
  Pose p;
  const glm::mat4 local = glm::translate(glm::mat4(1.f), t.LocalPosition()) * glm::mat4_cast(t.LocalRotation()) *
                          glm::scale(glm::mat4(1.f), t.LocalScale());
  if (const Transform* parent = t.Parent()) {
    const Pose& up = Of(*parent);  // entries of an unordered_map stay where they are
    p.matrix = up.matrix * local;
    p.position = glm::vec3(up.matrix * glm::vec4(t.LocalPosition(), 1.f));
    p.rotation = glm::normalize(up.rotation * t.LocalRotation());
    p.scale = up.scale * t.LocalScale();
  } else {
    p.matrix = local;
    p.position = t.LocalPosition();
    p.rotation = t.LocalRotation();
    p.scale = t.LocalScale();
  }
  Entry& entry = poses_[&t];
  if (entry.pass != pass_) ++used_;
  entry.pose = p;
  entry.hasInverse = false;
  entry.pass = pass_;
  return entry.pose;
}

const glm::mat4& PoseCache::Inverse(const Transform& t) {
  Of(t);
  Entry& entry = poses_.find(&t)->second;
  if (!entry.hasInverse) {
    entry.inverse = glm::inverse(entry.pose.matrix);
    entry.hasInverse = true;
  }
  return entry.inverse;
}

}  // namespace platform::detail

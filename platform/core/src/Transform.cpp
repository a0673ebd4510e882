// SPDX-License-Identifier: MIT
#include "platform/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/Scene.h"

namespace platform {
namespace {

// Places an object in a tree of transforms, storing position, rotation and scale relative to the
// parent and deriving the world pose on demand. World() caches that pose until stale_ is set, and
// asks the parent first, so a read refreshes the chain above it as needed. World-space setters
// convert their input into the parent's space and store only local values. SetParent also keeps
// the subtree in its new parent's scene and tells the object's components.
float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.f);
  if (d < 0.f) d += 360.f;
  // A tiny negative angle such as -1e-9 rounds to exactly 360 when 360 is added; this brings it
  // back to 0.
  if (d >= 360.f) d -= 360.f;
  return d;
}

}  // namespace

// Unlinks both ways, so neither the parent nor the children keep a pointer to this transform.
Transform::~Transform() {
  if (parent_) std::erase(parent_->children_, this);
  for (auto* c : children_) c->parent_ = nullptr;
}

glm::quat Transform::EulerToQuat(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return glm::normalize(qy * qx * qz);  // Z first, then X, then Y
}

glm::vec3 Transform::QuatToEuler(const glm::quat& qIn) {
  const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
  // For R = Ry * Rx * Rz: m[2][1] (column 2, row 1) = -sin(x).
  const float sx = std::clamp(-m[2][1], -1.f, 1.f);
  float x = std::asin(sx), y, z;
  // Near 90 degrees of X (0.9999 is about 89.2) cos(x) nears zero, and with it both arguments of
  // each atan2 below, so Y and Z can't be told apart.
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: put all the remaining turn into Y.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.f;
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

const Transform::WorldPose& Transform::World() const {
  if (!stale_) return world_;
  const glm::mat4 local = glm::translate(glm::mat4(1.f), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1.f), localScale_);
  if (parent_) {
    const WorldPose& above = parent_->World();
    world_.matrix = above.matrix * local;
    world_.rotation = glm::normalize(above.rotation * localRotation_);
    // Multiplied axis by axis, ignoring rotation. With a parent scale of (2, 1, 1) and a child
    // turned 90 degrees about Z, this says (2, 1, 1) while the matrix stretches the child's Y.
    world_.scale = above.scale * localScale_;
  } else {
    world_.matrix = local;
    world_.rotation = localRotation_;
    world_.scale = localScale_;
  }
  stale_ = false;
  return world_;
}

glm::mat4 Transform::LocalToWorldMatrix() const { return World().matrix; }

glm::mat4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

glm::vec3 Transform::Position() const {
  return parent_ ? glm::vec3(parent_->World().matrix * glm::vec4(localPosition_, 1.f)) : localPosition_;
}

void Transform::SetPosition(const glm::vec3& position) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

glm::quat Transform::Rotation() const { return World().rotation; }

void Transform::SetRotation(const glm::quat& rotation) {
  const glm::quat r = glm::normalize(rotation);
  // World rotation is parent * local, so the parent's part is taken off on the left: a world Y of
  // 90 under a parent at Y 30 stores 60.
  localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->Rotation()) * r) : r;
  Invalidate();
}

glm::vec3 Transform::EulerAngles() const { return QuatToEuler(Rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }
glm::vec3 Transform::LocalEulerAngles() const { return QuatToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
  localRotation_ = EulerToQuat(degrees);
  Invalidate();
}

glm::vec3 Transform::LossyScale() const { return World().scale; }

glm::vec3 Transform::Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::Right() const { return Rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::Up() const { return Rotation() * glm::vec3(0, 1, 0); }

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
  return glm::vec3(LocalToWorldMatrix() * glm::vec4(p, 1.f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
  return glm::vec3(WorldToLocalMatrix() * glm::vec4(p, 1.f));
}
// Uses rotation alone, so unlike TransformPoint the result keeps its length whatever the scale or
// position.
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return Rotation() * d; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(Rotation()) * d; }

void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) {
  const glm::vec3 dir = target - Position();
  // A target closer than 1e-6 units gives no usable direction, so the rotation stays as it is.
  if (glm::dot(dir, dir) < 1e-12f) return;
  const glm::vec3 f = glm::normalize(dir);
  glm::vec3 u = up;
  // An up vector parallel to the view direction leaves the roll undefined. Looking straight up
  // with Y as up falls back to Z.
  if (std::abs(glm::dot(f, glm::normalize(u))) > 0.9999f)
    u = std::abs(f.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
  SetRotation(glm::quatLookAtLH(f, u));
}

void Transform::Rotate(const glm::vec3& degrees) {
  // Multiplying on the right turns the object about its own axes, not its parent's.
  localRotation_ = glm::normalize(localRotation_ * EulerToQuat(degrees));
  Invalidate();
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return true;
  // Refuses a parent inside this transform's own subtree, which would close a loop and make the
  // walks up the tree endless.
  if (parent == this || (parent && parent->IsChildOf(*this))) return false;
  // The object's components hear of the move before and after it (an interface element keeps
  // the layout of what is below it); a component added by a handler is not told.
  const auto& components = GetGameObject().Components();
  const std::size_t told = components.size();
  for (std::size_t i = 0; i < told && i < components.size(); ++i) components[i]->OnBeforeTransformParentChanged();
  // Read before parent_ changes; afterwards the same calls would measure against the new parent.
  const glm::vec3 worldPos = Position();
  const glm::quat worldRot = Rotation();
  const glm::vec3 worldScale = LossyScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  Invalidate();
  if (parent_) {
    parent_->children_.push_back(this);
    // A null parent skips this, so a detached object stays in its current scene.
    Scene::MoveHierarchy(GetGameObject(), parent_->GetGameObject().GetScene());
  }
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    // Scale is divided per axis: a world scale of 6 under a parent scale of 2 becomes 3, and an
    // axis where the parent's scale is 0 gets 0 instead of a division by zero.
    const glm::vec3 ps = parent_ ? parent_->LossyScale() : glm::vec3(1.f);
    SetLocalScale(glm::vec3(ps.x != 0 ? worldScale.x / ps.x : 0.f, ps.y != 0 ? worldScale.y / ps.y : 0.f,
                            ps.z != 0 ? worldScale.z / ps.z : 0.f));
  }
  for (std::size_t i = 0; i < told && i < components.size(); ++i) components[i]->OnTransformParentChanged();
  GetGameObject().RefreshHierarchyState();
  return true;
}

Transform* Transform::Find(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  // Only the first child with the matching name is followed; if the rest of the path fails there,
  // a later child of the same name is not tried.
  for (auto* c : children_)
    if (c->GetGameObject().Name() == head) return slash == std::string_view::npos ? c : c->Find(path.substr(slash + 1));
  return nullptr;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

std::size_t Transform::SiblingIndex() const {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<std::size_t>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(std::size_t index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  // Removed before the index is clamped, so the index counts positions among the other siblings:
  // moving a to 1 in a, b, c gives b, a, c.
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  index = std::min(index, siblings.size());
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), this);
  ++changes_;
}

void Transform::SetAsLastSibling() {
  // The size still includes this transform, so it is one too high once that is removed, and the
  // clamp turns it into the end.
  if (parent_) SetSiblingIndex(parent_->children_.size());
}

}  // namespace platform

// SPDX-License-Identifier: MIT
// Position, rotation and scale of a game object, relative to its parent. Every game object has
// exactly one. Local space: +X right, +Y up, +Z forward. Euler angles are in degrees, applied
// Z, then X, then Y, and read back in 0..360.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/Component.h"

namespace platform {

class Transform final : public Component {
 public:
  // World pose.
  glm::vec3 Position() const;
  void SetPosition(const glm::vec3& position);
  glm::quat Rotation() const;
  void SetRotation(const glm::quat& rotation);
  glm::vec3 EulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);
  /// World scale as far as a scale can express it (ignores skew from rotated parents).
  glm::vec3 LossyScale() const;

  // Local pose.
  const glm::vec3& LocalPosition() const { return localPosition_; }
  void SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    Invalidate();
  }
  const glm::quat& LocalRotation() const { return localRotation_; }
  void SetLocalRotation(const glm::quat& r) {
    localRotation_ = glm::normalize(r);
    Invalidate();
  }
  glm::vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);
  const glm::vec3& LocalScale() const { return localScale_; }
  void SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    Invalidate();
  }

  glm::vec3 Forward() const;
  glm::vec3 Right() const;
  glm::vec3 Up() const;

  glm::mat4 LocalToWorldMatrix() const;
  glm::mat4 WorldToLocalMatrix() const;
  glm::vec3 TransformPoint(const glm::vec3& p) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
  glm::vec3 TransformDirection(const glm::vec3& d) const;
  glm::vec3 InverseTransformDirection(const glm::vec3& d) const;

  /// Turns so that Forward points at `target` (world), with `up` as the up hint.
  void LookAt(const glm::vec3& target, const glm::vec3& up = glm::vec3(0, 1, 0));
  void Translate(const glm::vec3& worldDelta) { SetPosition(Position() + worldDelta); }
  /// Rotates by Euler degrees in local space.
  void Rotate(const glm::vec3& degrees);

  Transform* Parent() const { return parent_; }
  /// Re-parents; with worldPositionStays the world pose is kept, else the local pose is.
  /// A null parent makes the object a root of its scene. Parenting under a descendant is refused.
  bool SetParent(Transform* parent, bool worldPositionStays = true);
  std::size_t ChildCount() const { return children_.size(); }
  Transform& GetChild(std::size_t i) const { return *children_.at(i); }
  /// A direct child by name, or a path "a/b/c" of names; null when absent.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& other) const;
  Transform& Root();
  std::size_t SiblingIndex() const;
  /// Moves the transform to `index` among its parent's children (clamped to the last place);
  /// later siblings draw over earlier ones in an interface. A root keeps its place.
  void SetSiblingIndex(std::size_t index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  /// Counts every change of any transform's local pose or parent, and of any object's layer,
  /// for what keeps world poses outside (the physics world's queries) to tell whether anything
  /// moved since.
  static std::uint64_t ChangeCount() { return changes_; }

  static glm::quat EulerToQuat(const glm::vec3& degrees);
  static glm::vec3 QuatToEuler(const glm::quat& q);

  ~Transform() override;

 private:
  friend class GameObject;
  Transform() = default;

  // The world pose, worked out when asked for and kept until this transform or one above it
  // changes. A transform whose pose is stale has stale descendants too (a descendant's pose is
  // only ever worked out from its parent's), so marking stops at the first stale one.
  struct WorldPose {
    glm::mat4 matrix{1.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 scale{1.f};
  };
  const WorldPose& World() const;
  void Invalidate() {
    ++changes_;
    if (stale_) return;
    stale_ = true;
    for (Transform* child : children_) child->Invalidate();
  }

  glm::vec3 localPosition_{0.f};
  glm::quat localRotation_{1.f, 0.f, 0.f, 0.f};
  glm::vec3 localScale_{1.f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable WorldPose world_;
  mutable bool stale_ = true;
  static inline std::uint64_t changes_ = 0;
};

}  // namespace platform

// Hierarchy templates of Component and GameObject, which need Transform complete.

namespace platform {

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !ActiveInHierarchy()) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (std::size_t i = 0; i < transform_->ChildCount(); ++i)
    if (auto* t = transform_->GetChild(i).GetGameObject().GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !ActiveInHierarchy()) return out;
  for (auto* t : GetComponents<T>()) out.push_back(t);
  for (std::size_t i = 0; i < transform_->ChildCount(); ++i)
    for (auto* t : transform_->GetChild(i).GetGameObject().GetComponentsInChildren<T>(includeInactive))
      out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = transform_; t; t = t->Parent())
    if (auto* c = t->GetGameObject().GetComponent<T>()) return c;
  return nullptr;
}

}  // namespace platform

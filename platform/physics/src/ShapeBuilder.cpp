// SPDX-License-Identifier: MIT
#include "ShapeBuilder.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "BulletConvert.h"
#include "platform/BoxCollider.h"
#include "platform/CapsuleCollider.h"
#include "platform/CharacterController.h"
#include "platform/MeshCollider.h"
#include "platform/SphereCollider.h"
#include "platform/Transform.h"

namespace platform::detail {
namespace {

// Turns a collider's parameters and a world scale into a Bullet shape with its volume, and works
// out where that shape sits. BuildShape picks a builder by the collider's dynamic type and adds
// the local centre unscaled; the two pose functions bring in scale when they place it. A result
// with a null shape means there was nothing to build.
constexpr float kPi = glm::pi<float>();
// Bullet keeps a thin margin around shapes for robust contacts. Boxes keep it inside their
// extent; hulls add it outside, so theirs is kept small.
constexpr float kBoxMargin = 0.04f;
constexpr float kHullMargin = 0.01f;

float MaxOf(float a, float b) { return a > b ? a : b; }

ColliderShape Box(const BoxCollider& box, const glm::vec3& scale) {
  ColliderShape out;
  const glm::vec3 half = 0.5f * box.Size() * scale;
  auto shape = std::make_unique<btBoxShape>(ToBt(half));
  const float smallest = std::min({half.x, half.y, half.z});
  // The margin lies inside the box, so it must stay well below the smallest half extent: a half
  // extent of 0.05 gets 0.01 instead of 0.04.
  shape->setMargin(std::min(kBoxMargin, 0.2f * smallest));
  out.shape = std::move(shape);
  out.volume = 8.f * half.x * half.y * half.z;
  return out;
}

ColliderShape Sphere(const SphereCollider& sphere, const glm::vec3& scale) {
  ColliderShape out;
  // A Bullet sphere cannot be squashed, so the largest axis wins: radius 0.5 under scale (1, 3, 2)
  // becomes 1.5.
  const float r = sphere.Radius() * MaxOf(scale.x, MaxOf(scale.y, scale.z));
  out.shape = std::make_unique<btSphereShape>(r);
  out.volume = 4.f / 3.f * kPi * r * r * r;
  return out;
}

ColliderShape Capsule(const CapsuleCollider& capsule, const glm::vec3& scale) {
  ColliderShape out;
  const int axis = capsule.Direction();
  // Picks the two axes across the capsule: for axis 1 these are z and x.
  const float across = MaxOf(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  const float r = capsule.Radius() * across;
  // Bullet's capsule height leaves out the round caps: height 4 with radius 0.5 gives 3. A height
  // below the diameter clamps to 0, which leaves a sphere.
  const float cylinder = std::max(0.f, capsule.Height() * scale[axis] - 2.f * r);
  if (axis == 0)
    out.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
  else if (axis == 2)
    out.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
  else
    out.shape = std::make_unique<btCapsuleShape>(r, cylinder);
  out.volume = kPi * r * r * cylinder + 4.f / 3.f * kPi * r * r * r;
  return out;
}

ColliderShape Mesh(const MeshCollider& mesh, const glm::vec3& scale, bool convex) {
  ColliderShape out;
  const auto& vertices = mesh.Vertices();
  const auto& indices = mesh.Indices();
  if (vertices.empty() || indices.size() < 3) return out;
  glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  for (const auto& v : vertices) {
    lo = glm::min(lo, v * scale);
    hi = glm::max(hi, v * scale);
  }
  const glm::vec3 extent = hi - lo;
  // Volume and centroid are those of the bounding box, not of the surface, so open meshes get
  // values too. A flat mesh has volume 0.
  out.volume = extent.x * extent.y * extent.z;
  out.centroid = 0.5f * (lo + hi);
  if (convex) {
    auto hull = std::make_unique<btConvexHullShape>();
    // Going through the indices keeps unused vertices out of the hull, though they still count in
    // the bounds above. Passing false puts off the bounding box update, so recalcLocalAabb must
    // follow the last point.
    for (std::uint32_t i : indices) hull->addPoint(ToBt(vertices[i] * scale), false);
    hull->recalcLocalAabb();
    hull->setMargin(kHullMargin);
    out.shape = std::move(hull);
    return out;
  }
  out.vertices.reserve(vertices.size() * 3);
  for (const auto& v : vertices)
    for (int k = 0; k < 3; ++k) out.vertices.push_back(v[k] * scale[k]);
  out.indices.assign(indices.begin(), indices.end());
  // Bullet keeps pointers into these two buffers rather than copies, so they are filled before
  // this call and must live, unresized, as long as the shape. Moving the result keeps them valid,
  // since a moved vector hands over its buffer. Indices left over after the last full triangle are
  // ignored.
  out.mesh = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(out.indices.size() / 3), out.indices.data(), static_cast<int>(3 * sizeof(int)),
      static_cast<int>(vertices.size()), out.vertices.data(), static_cast<int>(3 * sizeof(btScalar)));
  // The constructor builds the triangle tree at once, so the vertices must be complete by now.
  out.shape = std::make_unique<btBvhTriangleMeshShape>(out.mesh.get(), true);
  return out;
}

}  // namespace

// The shape alone, without the centre.
static ColliderShape BuildBare(const Collider& collider, const glm::vec3& scale, bool forceConvex);

ColliderShape BuildShape(const Collider& collider, const glm::vec3& scale, bool forceConvex) {
  ColliderShape out = BuildBare(collider, scale, forceConvex);
  out.center = ColliderCenter(collider);
  return out;
}

static ColliderShape BuildBare(const Collider& collider, const glm::vec3& scale, bool forceConvex) {
  if (auto* box = dynamic_cast<const BoxCollider*>(&collider)) return Box(*box, scale);
  if (auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) return Sphere(*sphere, scale);
  if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) return Capsule(*capsule, scale);
  if (auto* controller = dynamic_cast<const CharacterController*>(&collider)) {
    // Its size is in world units, as its moves sweep it.
    ColliderShape out;
    const float r = controller->Radius();
    out.shape = std::make_unique<btCapsuleShape>(r, std::max(0.f, controller->Height() - 2.f * r));
    out.volume = kPi * r * r * std::max(0.f, controller->Height() - 2.f * r) + 4.f / 3.f * kPi * r * r * r;
    return out;
  }
  // Bullet's triangle mesh shape is for bodies that do not move dynamically, so forceConvex
  // overrides the mesh's own choice.
  if (auto* mesh = dynamic_cast<const MeshCollider*>(&collider))
    return Mesh(*mesh, scale, forceConvex || mesh->Convex());
  return {};
}

glm::vec3 ColliderCenter(const Collider& collider) {
  if (auto* box = dynamic_cast<const BoxCollider*>(&collider)) return box->Center();
  if (auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) return sphere->Center();
  if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) return capsule->Center();
  if (auto* controller = dynamic_cast<const CharacterController*>(&collider)) return controller->Center();
  return glm::vec3(0.f);
}

void ColliderWorldPose(const Collider& collider, const glm::vec3& center, PoseCache& poses, glm::vec3& position,
                       glm::quat& rotation) {
  const Transform& t = collider.GetTransform();
  // Of returns by value; binding it to a const reference keeps the temporary alive until the
  // function ends.
  const PoseCache::Pose& pose = poses.Of(t);
  position = center == glm::vec3(0.f) ? pose.position : poses.Point(t, center);
  rotation = pose.rotation;
}

// Gives the pose in the owner's rotated frame but in world units, as a body carries no scale. The
// owner should be the collider's own transform or an ancestor; otherwise the climb runs on to the
// root.
void ColliderPoseIn(const Collider& collider, const glm::vec3& center, const Transform& owner,
                    const glm::vec3& ownerScale, glm::vec3& position, glm::quat& rotation) {
  const Transform& own = collider.GetTransform();
  if (&own == &owner) {
    position = ownerScale * center;
    rotation = glm::quat(1.f, 0.f, 0.f, 0.f);
    return;
  }
  glm::vec3 p = center;
  glm::quat r(1.f, 0.f, 0.f, 0.f);
  for (const Transform* t = &own; t && t != &owner; t = t->Parent()) {
    // Scale, then rotation, then translation, one level at a time, stopping below the owner, whose
    // scale comes last. Unrotated, centre (1, 0, 0) with local scale 2 and local position (0, 3,
    // 0) becomes (2, 3, 0), and an owner scale of 2 makes it (4, 6, 0).
    p = t->LocalPosition() + t->LocalRotation() * (t->LocalScale() * p);
    r = t->LocalRotation() * r;
  }
  position = ownerScale * p;
  // Repeated products drift from unit length, so the result is normalized once at the end.
  rotation = glm::normalize(r);
}

}  // namespace platform::detail

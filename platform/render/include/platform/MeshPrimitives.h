// SPDX-License-Identifier: MIT
// Generators for the primitive shapes, each centred on the origin with normals and UV set 0:
//   Cube      1 x 1 x 1, 24 vertices (4 per face, hard edges)
//   Sphere    diameter 1
//   Capsule   radius 0.5, height 2 along Y (hemispheres included)
//   Cylinder  radius 0.5, height 2 along Y, flat caps with their own vertices
//   Plane     10 x 10 on XZ facing +Y, 10 x 10 cells (121 vertices)
//   Quad      1 x 1 on XY facing -Z (towards a camera that looks along +Z)
// Every call makes a new mesh; Shared gives one per type for objects that never edit it.
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "platform/Mesh.h"
#include "platform/PrimitiveType.h"

namespace platform {

class GameObject;
class Scene;

class MeshPrimitives {
 public:
  /// The shape with its default size, as a new mesh named after the type ("Cube", ...).
  static std::shared_ptr<Mesh> Create(PrimitiveType type);
  /// One mesh per type for the whole process, made on first use. Never edit it: take a copy
  /// (MeshFilter::GetMesh) to change one object's geometry.
  static std::shared_ptr<const Mesh> Shared(PrimitiveType type);

  static std::shared_ptr<Mesh> Cube(const glm::vec3& size = glm::vec3(1.f));
  /// `longitude` segments around Y (at least 3), `latitude` from pole to pole (at least 2).
  static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int longitude = 24, int latitude = 16);
  /// `height` is the whole length, caps included; it is at least 2 x radius.
  static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.f, int longitude = 24, int capRings = 8);
  static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.f, int longitude = 24);
  /// `cells` per side, at least 1.
  static std::shared_ptr<Mesh> Plane(const glm::vec2& size = glm::vec2(10.f), int cells = 10);
  static std::shared_ptr<Mesh> Quad(const glm::vec2& size = glm::vec2(1.f));

  /// A new object in `scene` with a MeshFilter holding Shared(type) and a MeshRenderer whose
  /// shared material is a new material of `shaderName`.
  static GameObject& CreateObject(Scene& scene, PrimitiveType type, const char* shaderName = "Standard");
};

}  // namespace platform

// SPDX-License-Identifier: MIT
// An axis-aligned box given by its centre and half size (extents), in whatever space its owner
// says (a mesh's object space, a renderer's world space).
#pragma once

#include <glm/glm.hpp>

namespace platform {

struct Bounds {
  glm::vec3 center{0.f};
  /// Half the size along each axis; never negative for a box made by the members below.
  glm::vec3 extents{0.f};

  Bounds() = default;
  Bounds(const glm::vec3& centre, const glm::vec3& size) : center(centre), extents(glm::abs(size) * 0.5f) {}

  glm::vec3 Size() const { return extents * 2.f; }
  glm::vec3 Min() const { return center - extents; }
  glm::vec3 Max() const { return center + extents; }
  void SetMinMax(const glm::vec3& min, const glm::vec3& max);

  /// Grows the box to hold the point / the other box.
  void Encapsulate(const glm::vec3& point);
  void Encapsulate(const Bounds& other);
  /// Grows the size by `amount` along every axis (half of it on each side).
  void Expand(float amount) { extents += glm::vec3(amount * 0.5f); }

  /// Boundary included.
  bool Contains(const glm::vec3& point) const;
  bool Intersects(const Bounds& other) const;
  /// The box around this box carried through `matrix` (its eight corners).
  Bounds Transformed(const glm::mat4& matrix) const;

  friend bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace platform

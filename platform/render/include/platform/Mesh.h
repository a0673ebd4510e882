// SPDX-License-Identifier: MIT
// Triangle geometry in object space: positions, optional per-vertex normals, colours and up to
// eight UV sets (four components each; two-component sets fill z and w with 0), and one or more
// submeshes of triangle indices (three per triangle). A renderer draws submesh i with its
// material i.
//
// Winding: seen from the side a face shows, its three corners run clockwise in this left-handed
// space (+X right, +Y up, +Z forward), so the face normal is normalize(cross(b - a, c - a)).
//
// Meshes are shared assets (std::shared_ptr); a MeshFilter hands out its own copy for edits
// that must not reach other objects. An optional attribute (normals, colours, a UV set) holds
// one entry per vertex or none; a backend skips one whose length does not match.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Bounds.h"
#include "platform/Color.h"
#include "platform/RenderUid.h"

namespace platform {

class Mesh {
 public:
  static constexpr int kUvChannelCount = 8;

  explicit Mesh(std::string name = "") : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  /// Empties every attribute and submesh (one empty submesh stays) and the bounds.
  void Clear();

  std::size_t VertexCount() const { return vertices_.size(); }
  const std::vector<glm::vec3>& Vertices() const { return vertices_; }
  /// Recalculates the bounds. Throws std::invalid_argument when a submesh refers to a vertex
  /// past the new count (clear or set the triangles first) or a position is not finite.
  void SetVertices(std::vector<glm::vec3> vertices);

  const std::vector<glm::vec3>& Normals() const { return normals_; }
  void SetNormals(std::vector<glm::vec3> normals);
  const std::vector<Color>& Colors() const { return colors_; }
  void SetColors(std::vector<Color> colors);

  /// UV set 0 as two components.
  std::vector<glm::vec2> Uv() const;
  void SetUv(const std::vector<glm::vec2>& uv) { SetUVs(0, uv); }
  /// Throws std::out_of_range for a channel outside 0..7.
  const std::vector<glm::vec4>& GetUVs(int channel) const;
  void SetUVs(int channel, const std::vector<glm::vec2>& uvs);
  void SetUVs(int channel, std::vector<glm::vec4> uvs);
  bool HasUVs(int channel) const { return channel >= 0 && channel < kUvChannelCount && !uvs_[channel].empty(); }

  int SubMeshCount() const { return static_cast<int>(submeshes_.size()); }
  /// At least 1; new submeshes are empty, dropped ones lose their triangles.
  void SetSubMeshCount(int count);
  /// Throws std::out_of_range for a submesh that does not exist.
  const std::vector<std::uint32_t>& GetTriangles(int submesh) const;
  /// The indices of every submesh, one after the other.
  std::vector<std::uint32_t> Triangles() const;
  std::size_t IndexCount() const;
  /// Makes this a mesh of one submesh holding `indices`.
  void SetTriangles(std::vector<std::uint32_t> indices);
  /// Replaces one submesh's indices (growing the submesh count to hold it), then recalculates
  /// the bounds when asked. Throws std::invalid_argument when the count is not a multiple of 3
  /// or an index is not below VertexCount(), std::out_of_range for a negative submesh.
  void SetTriangles(std::vector<std::uint32_t> indices, int submesh, bool calculateBounds = true);

  const Bounds& GetBounds() const { return bounds_; }
  void SetBounds(const Bounds& bounds) { bounds_ = bounds; }
  /// The box around every vertex (a zero box at the origin for a mesh without vertices).
  void RecalculateBounds();
  /// Each vertex gets the normalised sum of the (area-weighted) normals of the triangles that
  /// use it; a vertex no triangle uses gets (0, 0, 0). Vertices are not merged by position, so
  /// split vertices (a cube's corners) keep hard edges.
  void RecalculateNormals();

  /// Grows with every change: a backend re-uploads a mesh whose version moved.
  std::uint64_t Version() const { return version_; }
  /// Never the same for two meshes alive or gone (a copy gets its own).
  std::uint64_t Uid() const { return uid_.Value(); }

 private:
  void Touch() { ++version_; }

  std::string name_;
  std::vector<glm::vec3> vertices_;
  std::vector<glm::vec3> normals_;
  std::vector<Color> colors_;
  std::array<std::vector<glm::vec4>, kUvChannelCount> uvs_;
  std::vector<std::vector<std::uint32_t>> submeshes_{1};
  Bounds bounds_;
  std::uint64_t version_ = 1;
  RenderUid uid_;
};

}  // namespace platform

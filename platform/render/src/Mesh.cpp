// SPDX-License-Identifier: MIT
#include "platform/Mesh.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

namespace platform {
namespace {
// Holds the vertex data, UV sets and triangle lists of a mesh and derives bounds and normals from
// them. Vertices must be set before the triangles that use them, since indices are checked against
// the current vertex count. Setters check their input before storing it, and a rejected call
// leaves the mesh as it was. Changes to the data end in Touch.
void CheckChannel(int channel) {
  if (channel < 0 || channel >= Mesh::kUvChannelCount)
    throw std::out_of_range(fmt::format("UV set {} does not exist (0..{})", channel, Mesh::kUvChannelCount - 1));
}
}  // namespace

void Mesh::Clear() {
  vertices_.clear();
  normals_.clear();
  colors_.clear();
  for (auto& set : uvs_) set.clear();
  // One empty submesh always remains, so submesh 0 can be read even on a cleared mesh.
  submeshes_.assign(1, {});
  bounds_ = Bounds();
  Touch();
}

void Mesh::SetVertices(std::vector<glm::vec3> vertices) {
  for (const auto& v : vertices)
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
      throw std::invalid_argument(fmt::format("Mesh '{}': a vertex position is not finite", name_));
  // Existing triangles must stay valid: if they refer to index 7, a list of 4 vertices is
  // rejected. Call Clear first to switch to a smaller mesh.
  for (const auto& sub : submeshes_)
    for (std::uint32_t i : sub)
      if (i >= vertices.size())
        throw std::invalid_argument(fmt::format(
            "Mesh '{}': {} vertices are fewer than the triangles refer to (index {})", name_, vertices.size(), i));
  vertices_ = std::move(vertices);
  RecalculateBounds();
  Touch();
}

void Mesh::SetNormals(std::vector<glm::vec3> normals) {
  normals_ = std::move(normals);
  Touch();
}

void Mesh::SetColors(std::vector<Color> colors) {
  colors_ = std::move(colors);
  Touch();
}

std::vector<glm::vec2> Mesh::Uv() const {
  std::vector<glm::vec2> out;
  out.reserve(uvs_[0].size());
  // Sets are stored with four components; this copy of set 0 drops z and w.
  for (const auto& u : uvs_[0]) out.emplace_back(u.x, u.y);
  return out;
}

const std::vector<glm::vec4>& Mesh::GetUVs(int channel) const {
  CheckChannel(channel);
  return uvs_[channel];
}

void Mesh::SetUVs(int channel, const std::vector<glm::vec2>& uvs) {
  CheckChannel(channel);
  std::vector<glm::vec4> wide;
  wide.reserve(uvs.size());
  for (const auto& u : uvs) wide.emplace_back(u.x, u.y, 0.f, 0.f);
  uvs_[channel] = std::move(wide);
  Touch();
}

void Mesh::SetUVs(int channel, std::vector<glm::vec4> uvs) {
  CheckChannel(channel);
  uvs_[channel] = std::move(uvs);
  Touch();
}

void Mesh::SetSubMeshCount(int count) {
  // Zero and negative counts become 1. Shrinking discards the last submeshes with their indices.
  submeshes_.resize(static_cast<std::size_t>(std::max(count, 1)));
  Touch();
}

const std::vector<std::uint32_t>& Mesh::GetTriangles(int submesh) const {
  if (submesh < 0 || submesh >= SubMeshCount())
    throw std::out_of_range(fmt::format("Mesh '{}' has no submesh {} ({} in all)", name_, submesh, SubMeshCount()));
  return submeshes_[static_cast<std::size_t>(submesh)];
}

std::vector<std::uint32_t> Mesh::Triangles() const {
  std::vector<std::uint32_t> out;
  out.reserve(IndexCount());
  // The submesh boundaries are lost here: the lists are joined in submesh order.
  for (const auto& sub : submeshes_) out.insert(out.end(), sub.begin(), sub.end());
  return out;
}

std::size_t Mesh::IndexCount() const {
  std::size_t n = 0;
  for (const auto& sub : submeshes_) n += sub.size();
  return n;
}

void Mesh::SetTriangles(std::vector<std::uint32_t> indices) {
  SetTriangles(std::move(indices), 0, true);
  // Runs only after the call above has accepted the indices, so a rejected list does not cost the
  // mesh its other submeshes.
  submeshes_.resize(1);
}

void Mesh::SetTriangles(std::vector<std::uint32_t> indices, int submesh, bool calculateBounds) {
  if (submesh < 0) throw std::out_of_range(fmt::format("Mesh '{}': submesh {} does not exist", name_, submesh));
  if (indices.size() % 3 != 0)
    throw std::invalid_argument(
        fmt::format("Mesh '{}': {} triangle indices are not a whole number of triangles", name_, indices.size()));
  for (std::uint32_t i : indices)
    if (i >= vertices_.size())
      throw std::invalid_argument(
          fmt::format("Mesh '{}': triangle index {} is out of range ({} vertices)", name_, i, vertices_.size()));
  // Submeshes in a gap are created empty: setting submesh 3 on a mesh with one submesh leaves 1
  // and 2 without triangles.
  if (static_cast<std::size_t>(submesh) >= submeshes_.size()) submeshes_.resize(static_cast<std::size_t>(submesh) + 1);
  submeshes_[static_cast<std::size_t>(submesh)] = std::move(indices);
  if (calculateBounds) RecalculateBounds();
  Touch();
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = Bounds();
    return;
  }
  // Starting from a real vertex rather than zero keeps the origin out of the box when the mesh
  // lies away from it.
  glm::vec3 lo = vertices_.front();
  glm::vec3 hi = lo;
  for (const auto& v : vertices_) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  bounds_.SetMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
  std::vector<glm::vec3> sum(vertices_.size(), glm::vec3(0.f));
  for (const auto& sub : submeshes_)
    for (std::size_t t = 0; t + 2 < sub.size(); t += 3) {
      const glm::vec3& a = vertices_[sub[t]];
      const glm::vec3& b = vertices_[sub[t + 1]];
      const glm::vec3& c = vertices_[sub[t + 2]];
      const glm::vec3 n = glm::cross(b - a, c - a);  // length is twice the area: the weight
      // Vertices shared by several triangles collect all their face normals and are shaded
      // smoothly; a hard edge needs separate vertices at the same position.
      sum[sub[t]] += n;
      sum[sub[t + 1]] += n;
      sum[sub[t + 2]] += n;
    }
  for (auto& n : sum) {
    const float len = glm::length(n);
    // Vertices without triangles, or whose face normals cancel out, get a zero normal instead of a
    // division by almost zero.
    n = len > 1e-12f ? n / len : glm::vec3(0.f);
  }
  normals_ = std::move(sum);
  Touch();
}

}  // namespace platform

// SPDX-License-Identifier: MIT
#include "platform/MeshPrimitives.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "platform/GameObject.h"
#include "platform/Material.h"
#include "platform/MeshFilter.h"
#include "platform/MeshRenderer.h"
#include "platform/Scene.h"

namespace platform {
namespace {

// Generates the basic solids and flat shapes as meshes and can place one in a scene as a ready
// object. Each shape adds vertices and triangles to a builder, which hands them to a mesh at the
// end. Round shapes describe a profile as rings from top to bottom and have it swept around the Y
// axis; flat ends are added separately. Triangles run clockwise seen from the visible side, and
// new shapes must keep to that.
struct Builder {
  std::vector<glm::vec3> vertices;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec2> uvs;
  std::vector<std::uint32_t> indices;

  std::uint32_t Add(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
    vertices.push_back(p);
    normals.push_back(n);
    uvs.push_back(uv);
    return static_cast<std::uint32_t>(vertices.size() - 1);
  }
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) { indices.insert(indices.end(), {a, b, c}); }

  std::shared_ptr<Mesh> Finish(const char* name) {
    auto mesh = std::make_shared<Mesh>(name);
    // Vertices go in before triangles because SetTriangles checks indices against them. The lists
    // are moved out, so a builder can be finished only once.
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUv(uvs);
    mesh->SetTriangles(std::move(indices));
    return mesh;
  }
};

// One ring of a shape turned around the Y axis: its height, its radius and the (radial, y)
// direction of the surface normal there.
struct Ring {
  float y;
  float radius;
  glm::vec2 normal;
  // Vertical texture coordinate, shared by the whole ring.
  float v;
};

// Rings from the top down, each `longitude` segments around Y with a seam vertex repeated for
// the UVs. Rings of radius 0 are poles: their degenerate triangles are left out.
void Lathe(Builder& b, const std::vector<Ring>& rings, int longitude) {
  // Indices start after whatever the builder already holds, so a sweep can be combined with other
  // parts.
  const auto first = static_cast<std::uint32_t>(b.vertices.size());
  const auto columns = static_cast<std::uint32_t>(longitude + 1);
  for (const Ring& ring : rings)
    for (int j = 0; j <= longitude; ++j) {
      // The last column lies where the first does, but has u = 1 instead of 0, so the texture does
      // not run backwards across the last segment.
      const float u = static_cast<float>(j) / static_cast<float>(longitude);
      const float angle = u * 2.f * std::numbers::pi_v<float>;
      const float c = std::cos(angle);
      const float s = std::sin(angle);
      const glm::vec3 n = glm::normalize(glm::vec3(ring.normal.x * c, ring.normal.y, ring.normal.x * s));
      b.Add({ring.radius * c, ring.y, ring.radius * s}, n, {u, ring.v});
    }
  // Going round by increasing angle and down by ring, (top j, top j+1, bottom j) runs clockwise
  // seen from outside.
  for (std::uint32_t i = 0; i + 1 < rings.size(); ++i)
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(longitude); ++j) {
      const std::uint32_t a = first + i * columns + j;
      // The vertex straight below is one row further: with 4 segments a row has 5 vertices, so
      // ring 1, column 2 is first + 7 and the one below is first + 12.
      const std::uint32_t below = a + columns;
      // At a pole the whole ring is one point, so the triangle with two corners on it would have
      // no area.
      if (rings[i].radius > 0.f) b.Triangle(a, a + 1, below);
      if (rings[i + 1].radius > 0.f) b.Triangle(a + 1, below + 1, below);
    }
}

// A flat disc at height y facing up (+Y) or down.
void Cap(Builder& b, float y, float radius, int longitude, bool up) {
  const glm::vec3 n(0.f, up ? 1.f : -1.f, 0.f);
  // The cap has its own rim vertices, since its normal differs from that of the side wall and the
  // edge must stay sharp.
  const std::uint32_t centre = b.Add({0.f, y, 0.f}, n, {0.5f, 0.5f});
  for (int j = 0; j <= longitude; ++j) {
    const float angle = static_cast<float>(j) / static_cast<float>(longitude) * 2.f * std::numbers::pi_v<float>;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    b.Add({radius * c, y, radius * s}, n, {0.5f + 0.5f * c, 0.5f + 0.5f * s});
  }
  for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(longitude); ++j) {
    const std::uint32_t p = centre + 1 + j;
    // Facing down reverses the order, so the triangles stay clockwise seen from below.
    if (up)
      b.Triangle(centre, p + 1, p);
    else
      b.Triangle(centre, p, p + 1);
  }
}

}  // namespace

std::shared_ptr<Mesh> MeshPrimitives::Create(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Sphere:
      return Sphere();
    case PrimitiveType::Capsule:
      return Capsule();
    case PrimitiveType::Cylinder:
      return Cylinder();
    case PrimitiveType::Cube:
      return Cube();
    case PrimitiveType::Plane:
      return Plane();
    case PrimitiveType::Quad:
      return Quad();
  }
  // Reached only by a value outside the enumerators.
  return Cube();
}

std::shared_ptr<const Mesh> MeshPrimitives::Shared(PrimitiveType type) {
  static std::array<std::shared_ptr<const Mesh>, 6> meshes;
  // The enum value is the array index, so a new type also needs a larger array. Meshes are built
  // at first use and then shared as const; use Create for one that can be edited.
  auto& slot = meshes[static_cast<std::size_t>(type)];
  if (!slot) slot = Create(type);
  return slot;
}

std::shared_ptr<Mesh> MeshPrimitives::Cube(const glm::vec3& size) {
  // Per face: the outward normal and two in-plane axes with cross(u, v) = -normal, so that the
  // corners (-u-v, -u+v, +u+v, +u-v) run clockwise seen from outside.
  struct Face {
    glm::vec3 n, u, v;
  };
  static constexpr std::array<Face, 6> kFaces{{
      {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
      {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
      {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
      {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
  }};
  const glm::vec3 half = size * 0.5f;
  Builder b;
  for (const Face& f : kFaces) {
    // The products are per component, so each axis picks up its own half size. Corners are not
    // shared between faces, which gives 24 vertices with flat normals.
    const glm::vec3 c = f.n * half;
    const glm::vec3 u = f.u * half;
    const glm::vec3 v = f.v * half;
    const std::uint32_t i0 = b.Add(c - u - v, f.n, {0, 0});
    const std::uint32_t i1 = b.Add(c - u + v, f.n, {0, 1});
    const std::uint32_t i2 = b.Add(c + u + v, f.n, {1, 1});
    const std::uint32_t i3 = b.Add(c + u - v, f.n, {1, 0});
    b.Triangle(i0, i1, i2);
    b.Triangle(i0, i2, i3);
  }
  return b.Finish("Cube");
}

std::shared_ptr<Mesh> MeshPrimitives::Sphere(float radius, int longitude, int latitude) {
  // Three segments and two bands are the least that enclose a volume.
  longitude = std::max(longitude, 3);
  latitude = std::max(latitude, 2);
  std::vector<Ring> rings;
  for (int i = 0; i <= latitude; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(latitude);
    const float polar = t * std::numbers::pi_v<float>;
    // Rounding keeps sin(pi) from being exactly 0, and Lathe recognizes poles only by a radius of
    // 0.
    const float r = i == 0 || i == latitude ? 0.f : std::sin(polar) * radius;
    rings.push_back({std::cos(polar) * radius, r, {std::sin(polar), std::cos(polar)}, 1.f - t});
  }
  Builder b;
  Lathe(b, rings, longitude);
  return b.Finish("Sphere");
}

std::shared_ptr<Mesh> MeshPrimitives::Capsule(float radius, float height, int longitude, int capRings) {
  longitude = std::max(longitude, 3);
  capRings = std::max(capRings, 1);
  // The height includes both hemispheres, so anything below two radii becomes a sphere.
  height = std::max(height, 2.f * radius);
  // Radius 0.5 and height 2 put the centres at y = 0.5 and y = -0.5.
  const float shift = height * 0.5f - radius;  // centre of each hemisphere
  std::vector<Ring> rings;
  auto add = [&](float polar, float centreY) {
    const float s = std::sin(polar);
    const float c = std::cos(polar);
    const float y = centreY + c * radius;
    const float r = s < 1e-6f ? 0.f : s * radius;
    // The texture runs by height, from 0 at the bottom to 1 at the top; the test avoids dividing
    // by a zero height.
    rings.push_back({y, r, {s, c}, height > 0.f ? (y + height * 0.5f) / height : 0.5f});
  };
  const float quarter = std::numbers::pi_v<float> * 0.5f;
  // Both loops include the equator, and Lathe joins those two rings into the straight wall. One
  // cap ring thus gives 4 rings in all.
  for (int i = 0; i <= capRings; ++i) add(quarter * static_cast<float>(i) / static_cast<float>(capRings), shift);
  for (int i = 0; i <= capRings; ++i)
    add(quarter + quarter * static_cast<float>(i) / static_cast<float>(capRings), -shift);
  Builder b;
  Lathe(b, rings, longitude);
  return b.Finish("Capsule");
}

std::shared_ptr<Mesh> MeshPrimitives::Cylinder(float radius, float height, int longitude) {
  longitude = std::max(longitude, 3);
  const float h = height * 0.5f;
  Builder b;
  // Level normals on both rings keep the wall from being shaded as if it bulged.
  Lathe(b, {{h, radius, {1.f, 0.f}, 1.f}, {-h, radius, {1.f, 0.f}, 0.f}}, longitude);
  Cap(b, h, radius, longitude, true);
  Cap(b, -h, radius, longitude, false);
  return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> MeshPrimitives::Plane(const glm::vec2& size, int cells) {
  cells = std::max(cells, 1);
  // A row has one more vertex than cells: 10 cells give 121 vertices and 200 triangles.
  const auto n = static_cast<std::uint32_t>(cells + 1);
  Builder b;
  for (std::uint32_t k = 0; k < n; ++k)
    for (std::uint32_t i = 0; i < n; ++i) {
      const glm::vec2 t(static_cast<float>(i) / static_cast<float>(cells),
                        static_cast<float>(k) / static_cast<float>(cells));
      b.Add({(t.x - 0.5f) * size.x, 0.f, (t.y - 0.5f) * size.y}, {0, 1, 0}, t);
    }
  // (x, z), (x, z + 1), (x + 1, z) runs clockwise seen from above.
  for (std::uint32_t k = 0; k + 1 < n; ++k)
    for (std::uint32_t i = 0; i + 1 < n; ++i) {
      const std::uint32_t a = k * n + i;
      b.Triangle(a, a + n, a + 1);
      b.Triangle(a + n, a + n + 1, a + 1);
    }
  return b.Finish("Plane");
}

std::shared_ptr<Mesh> MeshPrimitives::Quad(const glm::vec2& size) {
  // The quad is seen from the negative Z side; from there its corners run clockwise.
  const glm::vec3 n(0.f, 0.f, -1.f);
  const float x = size.x * 0.5f;
  const float y = size.y * 0.5f;
  Builder b;
  b.Add({-x, -y, 0}, n, {0, 0});
  b.Add({-x, y, 0}, n, {0, 1});
  b.Add({x, y, 0}, n, {1, 1});
  b.Add({x, -y, 0}, n, {1, 0});
  // The literal indices hold because the builder was empty before the four corners.
  b.Triangle(0, 1, 2);
  b.Triangle(0, 2, 3);
  return b.Finish("Quad");
}

GameObject& MeshPrimitives::CreateObject(Scene& scene, PrimitiveType type, const char* shaderName) {
  auto mesh = Shared(type);
  GameObject& object = scene.CreateGameObject(mesh->Name());
  object.AddComponent<MeshFilter>().SetSharedMesh(mesh);
  // The mesh is shared between objects of a type, but each object gets its own material.
  object.AddComponent<MeshRenderer>().SetSharedMaterial(std::make_shared<Material>(shaderName));
  return object;
}

}  // namespace platform

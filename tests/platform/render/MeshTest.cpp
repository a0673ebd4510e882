// SPDX-License-Identifier: MIT
// Primitive meshes (counts, winding against normals, bounds), normal recalculation, the checks
// on triangle indices, and a mesh filter's own copy.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "platform/GameObject.h"
#include "platform/MeshFilter.h"
#include "platform/MeshPrimitives.h"
#include "platform/Scene.h"
#include "test_support/EngineFixture.h"

using namespace platform;

namespace {

// Builds primitive meshes from a table of expected shapes, plus one small hand-made mesh, and
// checks that vertices, indices, normals, UVs and bounds agree with each other. The primitive
// tests read everything through the mesh's accessors and work out each triangle's facing again
// from its corners. The hand-made mesh shows which triangle and vertex lists are refused and that
// a refusal leaves the mesh as it was. The last test needs a running engine, because mesh filters
// live on scene objects.
struct PrimitiveCase {
  const char* name;
  PrimitiveType type;
  std::size_t vertices;
  std::size_t indices;
  glm::vec3 size;
  bool closed;  // normals point away from the centre
};

// 24 x 16 sphere: 17 rings of 25; 24 x 14 quads + 2 x 24 pole triangles.
// Capsule: 2 x 9 rings of 25; 24 x 17 quads less 2 x 24 pole triangles.
// Cylinder: 2 side rings + 2 caps of 26 vertices; 24 quads + 2 x 24 cap triangles.
constexpr PrimitiveCase kPrimitives[] = {
    {"Cube", PrimitiveType::Cube, 24, 36, {1, 1, 1}, true},
    {"Sphere", PrimitiveType::Sphere, 17 * 25, (24 * 14 * 2 + 2 * 24) * 3, {1, 1, 1}, true},
    {"Capsule", PrimitiveType::Capsule, 18 * 25, (24 * 17 * 2 - 2 * 24) * 3, {1, 2, 1}, true},
    {"Cylinder", PrimitiveType::Cylinder, 2 * 25 + 2 * 26, (24 * 2 + 2 * 24) * 3, {1, 2, 1}, true},
    {"Plane", PrimitiveType::Plane, 121, 600, {10, 0, 10}, false},
    {"Quad", PrimitiveType::Quad, 4, 6, {1, 1, 0}, false},
};

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST(MeshPrimitivesTest, CountsNormalsWindingAndBoundsAgree) {
  for (const auto& c : kPrimitives) {
    SCOPED_TRACE(c.name);
    const auto mesh = MeshPrimitives::Create(c.type);
    EXPECT_EQ(mesh->Name(), c.name);
    // An assertion, because the loops below index positions and normals by triangle index. For the
    // sphere this expects 17 * 25 = 425 vertices and (672 + 48) * 3 = 2160 indices.
    ASSERT_EQ(mesh->VertexCount(), c.vertices);
    ASSERT_EQ(mesh->IndexCount(), c.indices);
    EXPECT_EQ(mesh->SubMeshCount(), 1);
    EXPECT_EQ(mesh->Normals().size(), c.vertices);
    EXPECT_EQ(mesh->GetUVs(0).size(), c.vertices);
    ExpectNear(mesh->GetBounds().center, glm::vec3(0.f));
    ExpectNear(mesh->GetBounds().Size(), c.size);

    const auto& v = mesh->Vertices();
    const auto& n = mesh->Normals();
    for (const auto& normal : n) EXPECT_NEAR(glm::length(normal), 1.f, 1e-4f);
    const auto& tris = mesh->GetTriangles(0);
    // Counted rather than asserted per corner, so a flipped shape gives one number instead of
    // hundreds of failures.
    int facingWrongWay = 0;
    for (std::size_t t = 0; t < tris.size(); t += 3) {
      // The order of the corners sets the sign: (0,0,0), (0,1,0), (1,0,0) gives (0,0,-1), so a
      // clockwise triangle seen from -Z faces -Z.
      const glm::vec3 face = glm::cross(v[tris[t + 1]] - v[tris[t]], v[tris[t + 2]] - v[tris[t]]);
      ASSERT_GT(glm::length(face), 0.f) << "degenerate triangle " << t / 3;
      for (int k = 0; k < 3; ++k) {
        const auto i = tris[t + static_cast<std::size_t>(k)];
        if (glm::dot(face, n[i]) <= 0.f) ++facingWrongWay;
        // Plane and Quad lie in a plane through the origin, where position dot normal is zero, so
        // this test is limited to closed shapes.
        if (c.closed && glm::dot(n[i], v[i]) <= 0.f) ++facingWrongWay;
      }
    }
    EXPECT_EQ(facingWrongWay, 0);
  }
}

TEST(MeshPrimitivesTest, RecalculatedNormalsOfFlatShapesMatchTheGenerated) {
  for (auto type : {PrimitiveType::Cube, PrimitiveType::Plane, PrimitiveType::Quad}) {
    auto mesh = MeshPrimitives::Create(type);
    SCOPED_TRACE(mesh->Name());
    // Held by value, since the next line empties the mesh's own normals.
    const auto generated = mesh->Normals();
    mesh->SetNormals({});
    mesh->RecalculateNormals();
    ASSERT_EQ(mesh->Normals().size(), generated.size());
    for (std::size_t i = 0; i < generated.size(); ++i) ExpectNear(mesh->Normals()[i], generated[i]);
  }
  // The quad faces a camera behind it that looks along +Z.
  ExpectNear(MeshPrimitives::Quad()->Normals()[0], {0, 0, -1});
}

TEST(MeshTest, RefusesTrianglesAndVerticesThatDoNotFit) {
  Mesh mesh("m");
  mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
  // Two indices do not make a whole triangle; below, index 3 is one past the last of three
  // vertices.
  EXPECT_THROW(mesh.SetTriangles({0, 1}), std::invalid_argument);
  EXPECT_THROW(mesh.SetTriangles({0, 1, 3}), std::invalid_argument);
  // Filling submesh 1 first also brings an empty submesh 0 into being.
  mesh.SetTriangles({0, 1, 2}, 1);
  EXPECT_EQ(mesh.SubMeshCount(), 2);
  EXPECT_TRUE(mesh.GetTriangles(0).empty());
  EXPECT_THROW(mesh.SetVertices({{0, 0, 0}}), std::invalid_argument);  // submesh 1 needs index 2
  EXPECT_THROW(mesh.SetVertices({{0, 0, 0}, {0, NAN, 0}, {1, 0, 0}}), std::invalid_argument);
  EXPECT_THROW(mesh.GetUVs(8), std::out_of_range);
  EXPECT_THROW(mesh.GetTriangles(2), std::out_of_range);
  // The refused calls above changed nothing.
  EXPECT_EQ(mesh.VertexCount(), 3u);

  // Three vertices again, so submesh 1 still fits, and the bounds follow without a separate call.
  mesh.SetVertices({{0, 0, 0}, {0, 2, 0}, {4, 0, -1}});
  ExpectNear(mesh.GetBounds().Min(), {0, 0, -1});
  ExpectNear(mesh.GetBounds().Max(), {4, 2, 0});
  mesh.Clear();
  EXPECT_EQ(mesh.VertexCount(), 0u);
  EXPECT_EQ(mesh.SubMeshCount(), 1);
  EXPECT_EQ(mesh.GetBounds(), Bounds());
}

class MeshFilterTest : public test_support::EngineTest {};

TEST_F(MeshFilterTest, OwnMeshIsACopyThatLeavesTheSharedMeshAlone) {
  auto shared = MeshPrimitives::Create(PrimitiveType::Cube);
  auto& a = engine().ActiveScene().CreateGameObject("a").AddComponent<MeshFilter>();
  auto& b = engine().ActiveScene().CreateGameObject("b").AddComponent<MeshFilter>();
  a.SetSharedMesh(shared);
  b.SetSharedMesh(shared);

  // The first call makes the copy and puts it in place of the shared mesh on this filter.
  auto own = a.GetMesh();
  EXPECT_NE(own.get(), shared.get());
  EXPECT_EQ(a.GetMesh(), own);  // one copy, handed out again
  EXPECT_EQ(a.SharedMesh().get(), own.get());
  own->SetUVs(3, std::vector<glm::vec4>(own->VertexCount(), glm::vec4(0, 0, 7, 0)));
  EXPECT_FALSE(shared->HasUVs(3));
  EXPECT_EQ(b.SharedMesh().get(), shared.get());
  EXPECT_EQ(own->VertexCount(), shared->VertexCount());
}

// SPDX-License-Identifier: MIT
#include "platform/TextMesh.h"

#include <algorithm>
#include <cmath>

#include "platform/Material.h"
#include "platform/Transform.h"

namespace platform {

// Turns laid-out text into a mesh with one quad per glyph, grouped into a submesh and a material
// per atlas texture. The const readers call EnsureBuilt before they touch the mesh or layout,
// while Refresh regenerates both from the public text settings.
const Mesh& TextMesh::GetMesh() const {
  EnsureBuilt();
  return *mesh_;
}

const TextLayout& TextMesh::Layout() const {
  EnsureBuilt();
  return layout_.Current();
}

void TextMesh::Refresh() {
  TextLayoutSettings settings;
  settings.fontSize = static_cast<float>(std::clamp(fontSize, 1, kMaxFontSize));
  settings.pixelsPerUnit = 1.f;
  settings.rectSize = glm::vec2(0.f);
  settings.wrap = false;
  settings.alignment = alignment;
  settings.richText = richText;
  settings.color = color;
  const TextLayout& layout = layout_.Get(text, settings);
  const float lineHeight = FontFamily::Default().Face(FontStyle::Regular).Metrics(settings.fontSize).LineHeight();
  // NaN, infinite, zero and negative sizes all become 0, which collapses the quads to a point. A
  // NaN let through would never equal the stored size, so the early return below would never be
  // taken.
  const float size = std::isfinite(characterSize) && characterSize > 0.f ? characterSize : 0.f;
  // Builds() is read after Get, so a layout rebuilt by that call shows as a changed count.
  if (layout_.Builds() == builtFrom_ && size == builtCharacterSize_) return;
  builtFrom_ = layout_.Builds();
  builtCharacterSize_ = size;

  // With a line height of 40 and a size of 2, the scale is 0.05 and a line stands 2 units tall.
  const float scale = lineHeight > 0.f ? size / lineHeight : 0.f;
  const std::size_t count = layout.quads.size();
  std::vector<glm::vec3> vertices;
  std::vector<glm::vec3> normals;
  std::vector<Color> colors;
  std::vector<glm::vec2> uv;
  vertices.reserve(count * 4);
  normals.assign(count * 4, glm::vec3(0.f, 0.f, -1.f));
  colors.reserve(count * 4);
  uv.reserve(count * 4);
  // Empty text still gets one submesh, though it has no materials.
  std::vector<std::vector<std::uint32_t>> submeshes(std::max<std::size_t>(layout.textures.size(), 1));
  for (const GlyphQuad& q : layout.quads) {
    const auto first = static_cast<std::uint32_t>(vertices.size());
    // Lower-left, upper-left, upper-right, lower-right: clockwise seen from -Z.
    vertices.emplace_back(q.min.x * scale, q.min.y * scale, 0.f);
    vertices.emplace_back(q.min.x * scale, q.max.y * scale, 0.f);
    vertices.emplace_back(q.max.x * scale, q.max.y * scale, 0.f);
    vertices.emplace_back(q.max.x * scale, q.min.y * scale, 0.f);
    uv.emplace_back(q.uvMin.x, q.uvMin.y);
    uv.emplace_back(q.uvMin.x, q.uvMax.y);
    uv.emplace_back(q.uvMax.x, q.uvMax.y);
    uv.emplace_back(q.uvMax.x, q.uvMin.y);
    for (int k = 0; k < 4; ++k) colors.push_back(q.color);
    auto& indices = submeshes[q.texture];
    // The third quad starts at vertex 8, giving triangles 8, 9, 10 and 8, 10, 11.
    for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(first + k);
  }
  mesh_->Clear();
  mesh_->SetVertices(std::move(vertices));
  mesh_->SetNormals(std::move(normals));
  mesh_->SetColors(std::move(colors));
  mesh_->SetUv(uv);
  mesh_->SetSubMeshCount(static_cast<int>(submeshes.size()));
  for (std::size_t i = 0; i < submeshes.size(); ++i)
    mesh_->SetTriangles(std::move(submeshes[i]), static_cast<int>(i), false);

  // One material per atlas texture, made once and kept.
  materials_.resize(layout.textures.size());
  // Materials match submeshes by index. Existing ones are reused, but their texture is set again
  // because a slot may now hold another.
  for (std::size_t i = 0; i < materials_.size(); ++i) {
    if (!materials_[i]) {
      materials_[i] = std::make_shared<Material>("Unlit");
      materials_[i]->SetName("TextMesh");
      materials_[i]->SetRenderQueue(Material::kTransparentQueue);
    }
    materials_[i]->SetMainTexture(layout.textures[i]);
  }
  SetMaterials(materials_);
}

bool TextMesh::ComputeWorldBounds(Bounds& out) const {
  EnsureBuilt();
  // Without vertices, `out` is left untouched.
  if (mesh_->VertexCount() == 0) return false;
  out = mesh_->GetBounds().Transformed(GetTransform().LocalToWorldMatrix());
  return true;
}

void TextMesh::CollectDrawItems(std::vector<DrawItem>& out) const {
  EnsureBuilt();
  if (mesh_->VertexCount() == 0) return;
  AppendMeshItems(out, *mesh_, GetTransform().LocalToWorldMatrix());
}

}  // namespace platform

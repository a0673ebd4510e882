// SPDX-License-Identifier: MIT
// A text label in the 3D world (a wall's multiplier, a score over a target): it sets its text
// in the game's faces and draws it as an ordinary mesh of glyph quads (uv set 0, vertex
// colours, normals towards -Z) with "Unlit" materials in the transparent queue whose "_MainTex"
// is a glyph atlas, one submesh per atlas texture (a <b> run uses the bold face's atlas).
//
// The text lies in the object's XY plane (+X right, +Y up) and reads, like a quad, from the
// side the object's forward points away from. `alignment` says where the object's origin sits
// on the text's box (MiddleCenter: its centre; UpperLeft: its top-left corner). One line is
// `characterSize` world units high; glyphs are rasterised at `fontSize` pixels. The mesh is made
// again only when the text or one of these values changed, when the renderer next draws or is
// asked for its mesh. Rich-text tags are read when richText is set.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/GlyphAtlas.h"
#include "platform/Mesh.h"
#include "platform/Renderer.h"
#include "platform/TextLayout.h"

namespace platform {

class TextMesh : public Renderer {
 public:
  static constexpr int kMaxFontSize = GlyphAtlas::kMaxPixelSize;

  std::string text;
  /// Pixels of the atlas an em is rasterised at (1..kMaxFontSize; others are clamped).
  int fontSize = 64;
  /// World height of one line.
  float characterSize = 1.f;
  Color color = Color::White();
  TextAlignment alignment = TextAlignment::MiddleCenter;
  bool richText = true;

  /// The mesh for the current values (made now when they changed).
  const Mesh& GetMesh() const;
  /// The layout the mesh was made from, in pixels of fontSize.
  const TextLayout& Layout() const;

 protected:
  bool ComputeWorldBounds(Bounds& out) const override;
  void CollectDrawItems(std::vector<DrawItem>& out) const override;

 private:
  void Refresh();
  void EnsureBuilt() const { const_cast<TextMesh*>(this)->Refresh(); }

  CachedTextLayout layout_;
  std::shared_ptr<Mesh> mesh_ = std::make_shared<Mesh>("TextMesh");
  std::vector<std::shared_ptr<Material>> materials_;
  std::uint64_t builtFrom_ = 0;  // the layout build the mesh was made from
  float builtCharacterSize_ = 0.f;
};

}  // namespace platform

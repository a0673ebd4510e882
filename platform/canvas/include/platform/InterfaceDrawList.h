// SPDX-License-Identifier: MIT
// The interface as triangles: what a backend draws over the 3D view each frame. Built on the
// CPU from the current engine's canvases (bottom canvas first; inside a canvas, parents before
// children, earlier siblings before later ones), so it can be checked without a GPU.
//
// Positions are screen pixels with the origin at the lower-left corner, as the canvases lay
// their elements out. Each batch draws a run of triangles with one texture (a sprite's image
// or a font's glyph atlas, or a render texture a camera draws into; null is plain white), vertex
// colours multiplied in, alpha blended. Consecutive elements that share a texture share a batch.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Color32.h"

namespace platform {

class Texture;

struct InterfaceVertex {
  glm::vec2 position{0.f};
  glm::vec2 uv{0.f};
  Color32 color{255, 255, 255, 255};
};

struct InterfaceBatch {
  /// Valid until the next build; null draws white.
  const Texture* texture = nullptr;
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
};

struct InterfaceDrawList {
  std::vector<InterfaceVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<InterfaceBatch> batches;

  /// Empties the lists and keeps their storage, so a frame's build allocates nothing once the
  /// lists have grown to the interface's size.
  void Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
  }
};

/// Fills `out` (cleared first) with every awake, enabled canvas of the current engine: images
/// (simple, sliced, filled; sprite or plain colour), raw images (a texture's uvRect over the
/// rectangle), texts (glyph quads, rich-text colours and sizes, bold and italic faces), each
/// element's colour times the alpha of the canvas groups above it; inactive objects, disabled
/// graphics and fully transparent elements add nothing.
void BuildInterfaceDrawList(InterfaceDrawList& out);

}  // namespace platform

// SPDX-License-Identifier: MIT
// The project's layer table and layer masks. A game object's Layer() (0..31) picks its row in
// the collision matrix (Physics::IgnoreLayerCollision) and is tested against the masks of ray
// casts and overlap queries; bit n of a mask stands for layer n.
//
// Layers of the project: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water",
// 5 "UI", 8 "Character", 9 "NPC", 10 "CollisionDetector"; the others are unnamed.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

class LayerMask {
 public:
  static constexpr int kLayerCount = 32;

  /// The layer with this name, or -1 when there is none.
  static int NameToLayer(std::string_view name);
  /// The layer's name; empty for an unnamed or out-of-range layer.
  static std::string LayerToName(int layer);
  /// The mask of the named layers; unknown names add nothing.
  static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
  template <class... Names>
  static std::uint32_t GetMask(const Names&... names) {
    return GetMask({std::string_view(names)...});
  }
};

}  // namespace platform

// SPDX-License-Identifier: MIT
#include "platform/LayerMask.h"

#include <array>

namespace platform {
namespace {

// The project's layers; the empty entries are free.
constexpr std::array<std::string_view, LayerMask::kLayerCount> kLayers = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "", "Character", "NPC", "CollisionDetector",
};

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Free entries are empty strings, so an empty name would otherwise match the first of them,
  // layer 3.
  if (name.empty()) return -1;
  for (std::size_t i = 0; i < kLayers.size(); ++i)
    if (kLayers[i] == name) return static_cast<int>(i);
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  // An index out of range gives the same empty string as a free layer.
  if (layer < 0 || layer >= kLayerCount) return {};
  return std::string(kLayers[static_cast<std::size_t>(layer)]);
}

// Sets one bit per known name and skips unknown ones: "Water" (4) and "UI" (5) give 16 + 32 = 48.
std::uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  std::uint32_t mask = 0;
  for (std::string_view name : names)
    if (const int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
  return mask;
}

}  // namespace platform

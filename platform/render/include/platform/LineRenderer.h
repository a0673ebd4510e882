// SPDX-License-Identifier: MIT
// A polyline through given positions, in world space or (UseWorldSpace false) in the object's
// local space.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/Color.h"
#include "platform/Renderer.h"

namespace platform {

class LineRenderer final : public Renderer {
 public:
  const std::vector<glm::vec3>& Positions() const { return positions_; }
  void SetPositions(std::vector<glm::vec3> positions) { positions_ = std::move(positions); }
  int PositionCount() const { return static_cast<int>(positions_.size()); }
  /// New positions are at the origin; dropped ones are lost.
  void SetPositionCount(int count) { positions_.resize(count > 0 ? static_cast<std::size_t>(count) : 0u); }
  /// Throws std::out_of_range for an index outside 0..PositionCount()-1.
  glm::vec3 GetPosition(int index) const;
  void SetPosition(int index, const glm::vec3& position);

  bool UseWorldSpace() const { return useWorldSpace_; }
  void SetUseWorldSpace(bool world) { useWorldSpace_ = world; }
  /// Joins the last position back to the first.
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  float StartWidth() const { return startWidth_; }
  void SetStartWidth(float width) { startWidth_ = width; }
  float EndWidth() const { return endWidth_; }
  void SetEndWidth(float width) { endWidth_ = width; }
  float WidthMultiplier() const { return widthMultiplier_; }
  void SetWidthMultiplier(float multiplier) { widthMultiplier_ = multiplier; }
  const Color& StartColor() const { return startColor_; }
  void SetStartColor(const Color& color) { startColor_ = color; }
  const Color& EndColor() const { return endColor_; }
  void SetEndColor(const Color& color) { endColor_ = color; }

 protected:
  bool ComputeWorldBounds(Bounds& out) const override;
  void CollectDrawItems(std::vector<DrawItem>& out) const override;

 private:
  std::vector<glm::vec3> positions_;
  bool useWorldSpace_ = true;
  bool loop_ = false;
  float startWidth_ = 1.f;
  float endWidth_ = 1.f;
  float widthMultiplier_ = 1.f;
  Color startColor_ = Color::White();
  Color endColor_ = Color::White();
};

}  // namespace platform

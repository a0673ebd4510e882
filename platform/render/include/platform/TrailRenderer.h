// SPDX-License-Identifier: MIT
// A ribbon behind a moving object. While emitting, each frame (after the LateUpdate phase's
// work) it records the object's world position when it has moved at least MinVertexDistance
// from the last point; points older than Time() seconds of game time drop off the end.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/Color.h"
#include "platform/Renderer.h"

namespace platform {

class TrailRenderer final : public Renderer {
 public:
  struct Point {
    glm::vec3 position;
    /// Game time it was recorded at.
    double time;
  };

  /// Seconds a point lives.
  float Time() const { return time_; }
  void SetTime(float seconds) { time_ = seconds; }
  float StartWidth() const { return startWidth_; }
  void SetStartWidth(float width) { startWidth_ = width; }
  float EndWidth() const { return endWidth_; }
  void SetEndWidth(float width) { endWidth_ = width; }
  /// Multiplies both widths.
  float WidthMultiplier() const { return widthMultiplier_; }
  void SetWidthMultiplier(float multiplier) { widthMultiplier_ = multiplier; }
  const Color& StartColor() const { return startColor_; }
  void SetStartColor(const Color& color) { startColor_ = color; }
  const Color& EndColor() const { return endColor_; }
  void SetEndColor(const Color& color) { endColor_ = color; }
  bool Emitting() const { return emitting_; }
  void SetEmitting(bool emitting) { emitting_ = emitting; }
  float MinVertexDistance() const { return minVertexDistance_; }
  void SetMinVertexDistance(float distance) { minVertexDistance_ = distance; }

  /// Removes every point.
  void Clear() { points_.clear(); }
  /// Oldest first, in world space.
  const std::vector<Point>& Points() const { return points_; }
  int PositionCount() const { return static_cast<int>(points_.size()); }

 protected:
  bool ComputeWorldBounds(Bounds& out) const override;
  void CollectDrawItems(std::vector<DrawItem>& out) const override;

 private:
  friend class RenderSystem;
  void Sample(double now);

  std::vector<Point> points_;
  float time_ = 5.f;
  float startWidth_ = 1.f;
  float endWidth_ = 1.f;
  float widthMultiplier_ = 1.f;
  Color startColor_ = Color::White();
  Color endColor_ = Color::White();
  float minVertexDistance_ = 0.1f;
  bool emitting_ = true;
};

}  // namespace platform

// SPDX-License-Identifier: MIT
// The root of an interface: a Canvas on an object turns its tree of RectTransforms into
// screen pixels. It scales a reference resolution to the screen (the geometric blend of the
// width and height ratios by matchWidthOrHeight: 0 follows the width, 1 the height), puts its
// own RectTransform at the screen's centre with that scale and gives it the screen's size in
// canvas units; it does so when it wakes and again in any frame the screen size changed.
//
// Canvases draw and take touches in sortingOrder (higher on top; equal orders in the order they
// woke); inside one canvas, later siblings and children draw over earlier ones.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/Component.h"

namespace platform {

class Canvas : public Component {
 public:
  glm::vec2 referenceResolution{1080.f, 1920.f};
  float matchWidthOrHeight = 0.5f;
  int sortingOrder = 0;

  /// Screen pixels per canvas unit.
  float ScaleFactor() const { return scaleFactor_; }
  /// The scale factor of the root canvas at or above this one (what its texts are set at); 1
  /// when that is not a usable number.
  float RootScaleFactor() const;
  /// Lays the canvas out for the current screen now (also done by itself each frame).
  void Refresh();

  /// Every awake, enabled canvas of the current engine, bottom first.
  static std::vector<Canvas*> AllInDrawOrder();
  /// The same into `out` (cleared first), allocating nothing once `out` has grown to hold them.
  static void AllInDrawOrder(std::vector<Canvas*>& out);
  /// The nearest canvas at or above `component`'s object, or null.
  static Canvas* Of(const Component& component);
  /// Not inside another canvas: it lays itself out over the screen (a canvas inside another
  /// one is placed like any element and only sorts its subtree).
  bool IsRoot() const;
  long WakeOrder() const { return wakeOrder_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class CanvasSystem;
  void RefreshIfScreenChanged();

  float scaleFactor_ = 1.f;
  glm::ivec2 laidOutFor_{0, 0};
  long wakeOrder_ = 0;
};

}  // namespace platform

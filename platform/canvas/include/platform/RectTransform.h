// SPDX-License-Identifier: MIT
// The rectangle of an interface element, laid out inside its parent's rectangle, as a phone
// engine's interface does: anchors (a fraction of the parent's rectangle, min and max corner),
// a pivot (a fraction of the element's own rectangle), a size delta (the element's size beyond
// the anchors' span) and an anchored position (the pivot's offset from the anchors' reference
// point).
//
// The element's pose is its object's Transform: its local position is the anchored position
// plus the anchor reference point, its local scale and rotation are the element's scale and
// rotation, and its world position is in screen pixels (origin bottom-left) once the element
// is under a Canvas. So code that moves an element by its world position (a coin flying to the
// counter) and code that moves it by its anchored position see the same place. Changing the
// anchors, the pivot or the size of an element keeps the anchored positions of the element and
// of every element below it, as when a parent grows; so does moving the element to another
// parent, whose rectangle may give it another size (the element itself keeps its world or local
// position, as the move asks).
//
// Hit tests are 2D: only the x and y of the world matrix count, so an element scaled to 0 on z
// still answers; one scaled to 0 on x or y covers nothing.
//
// An element whose parent has no RectTransform lays out against an empty rectangle at its
// parent's origin: its rect size is its size delta.
//
// A new element takes the x and y its object's local position has when the element is first
// used (woken, read or set; usually the origin, or a scene file's "position") as its anchored
// position. Main thread only.
#pragma once

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/Rect.h"

namespace platform {

class RectTransform : public Component {
 public:
  enum class Axis { Horizontal, Vertical };

  glm::vec2 AnchorMin() const { return anchorMin_; }
  glm::vec2 AnchorMax() const { return anchorMax_; }
  glm::vec2 Pivot() const { return pivot_; }
  glm::vec2 SizeDelta() const { return sizeDelta_; }
  /// The pivot's offset from the anchor reference point, in the parent's units.
  glm::vec2 AnchoredPosition() const;

  void SetAnchorMin(const glm::vec2& anchorMin);
  void SetAnchorMax(const glm::vec2& anchorMax);
  /// Keeps the anchored position: the rectangle moves around the new pivot.
  void SetPivot(const glm::vec2& pivot);
  void SetSizeDelta(const glm::vec2& sizeDelta);
  void SetAnchoredPosition(const glm::vec2& anchoredPosition);
  /// Sets the size along one axis to `size`, whatever the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  /// The rectangle in the element's own space: lower-left at -pivot * size.
  Rect GetRect() const;
  /// The rectangle's size: the parent's size times the anchors' span, plus the size delta.
  glm::vec2 Size() const;
  /// The four corners in world space (screen pixels under a canvas): lower-left, upper-left,
  /// upper-right, lower-right.
  std::array<glm::vec3, 4> GetWorldCorners() const;
  /// The world position of the rectangle's centre.
  glm::vec3 WorldCenter() const;
  /// Whether a screen point (pixels, origin bottom-left) falls inside the rectangle, in 2D.
  bool ContainsScreenPoint(const glm::vec2& screenPoint) const;
  /// The screen point in the element's own space (where GetRect() lies), in 2D; nullopt for an
  /// element scaled to 0 on x or y (or turned edge-on), which covers nothing.
  std::optional<glm::vec2> ScreenToLocalPoint(const glm::vec2& screenPoint) const;

  /// The RectTransform of the parent object, or null.
  RectTransform* ParentRect() const;

 protected:
  void Awake() override;
  void OnBeforeTransformParentChanged() override;
  void OnTransformParentChanged() override;

 private:
  glm::vec2 AnchorReference() const;
  // Takes the object's local position as the anchored position, once.
  void Settle() const;
  // Runs `change` with the anchored positions of every element below this one kept.
  template <class F>
  void KeepingChildren(F&& change);

  glm::vec2 anchorMin_{0.5f, 0.5f};
  glm::vec2 anchorMax_{0.5f, 0.5f};
  glm::vec2 pivot_{0.5f, 0.5f};
  glm::vec2 sizeDelta_{100.f, 100.f};
  mutable bool settled_ = false;
  // The anchored positions of the elements below, kept across a change of parent.
  std::vector<std::pair<RectTransform*, glm::vec2>> keptAcrossParentChange_;
};

}  // namespace platform

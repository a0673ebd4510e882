// SPDX-License-Identifier: MIT
// Touches on the interface. Once per frame, right after the frame's touches are made (Input
// phase), the event system hit-tests each touch that began, moved or ended against every
// raycast target of every canvas and delivers pointer down, up and click to the topmost one:
//
//   - the target under a point is the last graphic in draw order (canvases by sortingOrder,
//     then depth-first, later siblings over earlier ones) that is active and enabled, has
//     raycastTarget set, is not under a canvas group that blocks no raycasts, and whose
//     rectangle contains the point (2D, see RectTransform);
//   - a touch that begins delivers OnPointerDown to the first component at or above the target
//     that handles it, and remembers the first click handler at or above the target;
//   - a touch that ends delivers OnPointerUp to the object that took the down (the down
//     handler's object, else the click handler's: its first up handler), and
//     OnPointerClick to the remembered click handler when the click handler under the finger
//     now is the same one; a canceled touch gets no click;
//   - a touch that begins also remembers the first drag handler at or above the target; once
//     the finger has moved DragThreshold() pixels from where it went down, that handler's
//     object gets OnBeginDrag (its first begin-drag handler), then OnDrag on every move, and
//     OnEndDrag (its first end-drag handler) when the touch ends or is canceled. A touch that
//     became a drag makes no click: a swipe across a button pages what is under it without
//     pressing the button.
//
// It also answers the pointer-over-interface test of Input: a finger is over the interface when
// a raycast target lies under its position this frame, as it was when the frame's touches were
// taken (before any event of the frame was delivered); the mouse (finger -1) when one lies
// under the mouse position now. Main thread only; one per engine, made
// when the first canvas wakes.
#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace platform {

class GameObject;
class Graphic;

struct PointerEventData {
  int pointerId = 0;
  glm::vec2 position{0.f};
  glm::vec2 pressPosition{0.f};
  /// The object the touch began on (the raycast target), or null.
  GameObject* pointerEnter = nullptr;
  /// How far the finger moved since the previous event of this touch (drag events).
  glm::vec2 delta{0.f};
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& eventData) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& eventData) = 0;
};

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(const PointerEventData& eventData) = 0;
};

class EventSystem {
 public:
  /// The frame hook's order in the Input phase: after Input's own state (kFrameHookOrder) and
  /// before the other Input hooks.
  static constexpr int kFrameHookOrder = -900;

  /// The topmost raycast target under a screen point, or null.
  static Graphic* Raycast(const glm::vec2& screenPoint);
  /// Every raycast target under the point, topmost first.
  static std::vector<Graphic*> RaycastAll(const glm::vec2& screenPoint);
  /// Whether the finger of this frame's touches is over a raycast target (false for a finger
  /// not touching).
  static bool IsPointerOverGameObject(int fingerId);

  /// How far (screen pixels) a finger moves from where it went down before its touch becomes a
  /// drag: a twentieth of an inch of the screen.
  static float DragThreshold();

  /// Makes sure the current engine has its event system (the first canvas calls it).
  static void EnsureInstalled();
};

}  // namespace platform

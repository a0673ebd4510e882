// SPDX-License-Identifier: MIT
// The current engine's interface state: its canvases, and the event system's presses. Made by the
// first canvas that wakes (EventSystem::EnsureInstalled); owned by the engine's frame hook, so it
// goes with the engine. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/EventSystem.h"
#include "platform/Object.h"
#include "platform/Touch.h"

namespace platform {

class Canvas;
class Graphic;

class CanvasSystem {
 public:
  /// The current engine's state, made (with its frame hook and the pointer-over provider) on
  /// first use. There must be an engine.
  static CanvasSystem& Current();
  /// The current engine's state if it was made, else null.
  static CanvasSystem* Find();

  ~CanvasSystem();

  void Add(Canvas& canvas);
  void Remove(Canvas& canvas);
  long NextWakeOrder() { return ++wakes_; }
  /// Awake, enabled canvases, bottom first.
  std::vector<Canvas*> InDrawOrder() const;
  /// The same into `out` (cleared first) without allocating once it is large enough.
  void InDrawOrder(std::vector<Canvas*>& out) const;

  /// Every raycast target under the point, in draw order (bottom first).
  std::vector<Graphic*> Hits(const glm::vec2& screenPoint) const;
  bool IsOver(int fingerId) const;

  /// The frame hook: lays canvases out for the screen, then delivers this frame's touches.
  void Frame();

 private:
  CanvasSystem() = default;
  struct Press {
    Ref<GameObject> enter;
    Ref<Component> down;
    Ref<Component> up;
    Ref<Component> click;
    Ref<Component> drag;
    bool dragging = false;
    glm::vec2 pressPosition{0.f};
    glm::vec2 lastPosition{0.f};
  };
  // The event of a touch of `press`: where it is, where it went down, how far it moved since.
  static PointerEventData EventOf(const Touch& touch, const Press& press);
  void Began(const Touch& touch);
  void Moved(const Touch& touch);
  void Ended(const Touch& touch, bool canceled);

  std::vector<Canvas*> canvases_;
  long wakes_ = 0;
  std::map<int, Press> presses_;
  // Which fingers were over a raycast target when this frame's touches were taken.
  std::map<int, bool> over_;
  std::int64_t overFrame_ = -1;
};

}  // namespace platform

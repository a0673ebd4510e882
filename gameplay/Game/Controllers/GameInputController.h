// SPDX-License-Identifier: MIT
// Turns the frame's touches into the game's touch events: a finger went down, is held or moving,
// was lifted, and the derived tap and swipe events. One record per touch slot; a finger keeps its
// slot from the frame it goes down to the frame it is lifted or cancelled. A touch whose end fell
// in frames the component did not see (it was disabled) is finished as cancelled in the next
// frame it sees: when its finger is gone, or when the finger's id begins a new touch. Main thread
// only; events are raised from Update, in slot order.
#pragma once

#include <array>
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Touch.h"

namespace Game::Controllers {

class GameInputController : public platform::Component {
 public:
  static constexpr int MaxTouches = 10;
  /// Square pixels: a touch whose finger stayed within 10 pixels of where it began is a tap.
  static constexpr float MaxTapSqrOffset = 100.f;
  /// Seconds of game time after a touch began before its moves count as a swipe in progress.
  static constexpr float DelayBeforeSwipe = 0.05f;

  struct TouchData {
    int touchIdx = 0;
    /// Game time at which the touch in this slot began.
    float time = 0.f;
    /// Screen pixels: the last position stored for the touch.
    glm::vec2 position{0.f};
    /// Screen pixels: where the touch began.
    glm::vec2 startPosition{0.f};
    bool wasMoved = false;
    /// The touch began over an interface element, or ended over one.
    bool wasOverUI = false;

    glm::vec2 MoveDelta() const { return position - startPosition; }
    /// Restarts the record at the current game time.
    void Reset();
  };

  GameInputController();

  /// A touch began (also over an interface element; the record says so).
  platform::Event<TouchData> OnTouchStarted;
  /// A touch moved outside the interface, or stayed still.
  platform::Event<TouchData> OnTouchHeld;
  /// A touch ended or was cancelled. Raised for every touch that began, so whoever a touch
  /// drove is always released; `wasOverUI` says whether it began or ended over the interface.
  platform::Event<TouchData> OnTouchFinished;
  /// A touch that counts as a tap ended outside the interface; screen pixels, z = 0.
  platform::Event<glm::vec3> OnTap;
  /// The first moved phase of a touch: the record, the stored and the current position.
  platform::Event<TouchData, glm::vec3, glm::vec3> OnSwipeStarted;
  /// A move at least DelayBeforeSwipe after the touch began: the record, start and position.
  platform::Event<TouchData, glm::vec3, glm::vec3> OnSwipeInProgress;
  /// A touch that had moved ended: the record, the stored and the final position.
  platform::Event<TouchData, glm::vec3, glm::vec3> OnSwipeFinished;

  /// The record of a slot (0 to MaxTouches - 1); it keeps its values after its touch ends.
  const TouchData& Touch(int slot) const { return touches_.at(static_cast<std::size_t>(slot)); }
  /// The finger that holds the slot now, if any.
  std::optional<int> FingerInSlot(int slot) const;

  void ProcessTouchesForMobile();

 protected:
  void Update() override { ProcessTouchesForMobile(); }

 private:
  int SlotOf(int fingerId) const;
  int FreeSlot() const;
  void TouchStarted(const platform::Touch& touch, int id, bool isOverUI);
  void TouchMoved(const platform::Touch& touch, int id, bool isOverUI);
  void TouchStationary(const platform::Touch& touch, int id);
  void TouchEnded(const platform::Touch& touch, int id, bool isOverUI);
  void TouchCancelled(int id);

  std::array<TouchData, MaxTouches> touches_{};
  /// The finger id holding each slot; -1 when the slot is free.
  std::array<int, MaxTouches> fingers_{};
};

}  // namespace Game::Controllers
